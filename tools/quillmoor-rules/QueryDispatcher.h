#pragma once

#include <string>
#include <string_view>

// Turns one input line into one answer line (without the newline). Never throws; whatever the
// line holds, the answer is a JSON object.
class QueryDispatcher {
public:
    static std::string answerLine(std::string_view line);
};
