#include "Queries.h"

JsonValue answerDecideQuery(const JsonValue& body) {
    return makeErrorAnswer("decide needs the computer players, which are not built yet");
}
