/*
 * Takes one line from text to answer: a blank check, the parser, the choice of query kind, then
 * the writer. Every failure on the way becomes an object with an "error" member, so the caller
 * gets a line to print in each case.
 */
#include "QueryDispatcher.h"

#include <exception>

#include "JsonReader.h"
#include "JsonWriter.h"
#include "Queries.h"

JsonValue makeErrorAnswer(const std::string& message) {
    JsonValue answer = JsonValue::makeObject();
    answer.set("error", JsonValue::makeString(message));
    return answer;
}

namespace {

JsonValue dispatch(const JsonValue& query) {
    const JsonValue* analyze = query.find("analyze");
    const JsonValue* decide = query.find("decide");
    // Counting members catches extras without naming them: a query with both "analyze" and
    // "decide" has two and gets the analyze message, since that one is tested first.
    const size_t members = query.asObject().size();
    if (analyze != nullptr) {
        if (members != 1) return makeErrorAnswer("an analyze query holds nothing beside \"analyze\"");
        return answerAnalyzeQuery(*analyze);
    }
    if (decide != nullptr) {
        if (members != 1) return makeErrorAnswer("a decide query holds nothing beside \"decide\"");
        return answerDecideQuery(*decide);
    }
    // Anything without those two names counts as a selection, so a misspelt "analize" is reported
    // there as an unknown field.
    return answerSelectionQuery(query);
}

}  // namespace

std::string QueryDispatcher::answerLine(std::string_view line) {
    try {
        // The carriage return is included so that a blank line with a CRLF ending also gets this
        // message rather than a parse error.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
            return JsonWriter::write(makeErrorAnswer("empty line: expected a JSON query"));
        }
        const JsonReader::Result parsed = JsonReader::parse(line);
        if (!parsed.ok) return JsonWriter::write(makeErrorAnswer("not JSON: " + parsed.error));
        if (!parsed.value.isObject())
            return JsonWriter::write(makeErrorAnswer("a query must be a JSON object"));
        return JsonWriter::write(dispatch(parsed.value));
    } catch (const std::exception& failure) {
        // Only allocation failure can get here; answer and go on with the next line.
        return JsonWriter::write(makeErrorAnswer(std::string("internal error: ") + failure.what()));
    }
}
