#include "Queries.h"

JsonValue answerAnalyzeQuery(const JsonValue& body) {
    return makeErrorAnswer("analyze needs the computer players, which are not built yet");
}
