#pragma once

#include <string>
#include <vector>

// Asks a line-query tool (one JSON query per input line, one answer per output line) the way its
// tests do: every answer comes back from a single run that must end with status 0.
class ToolAnswers {
public:
    explicit ToolAnswers(std::string program);

    std::vector<std::string> answersTo(const std::vector<std::string>& lines) const;

    // The answer to one query, or "<n answers>" when the tool did not give exactly one.
    std::string answerTo(const std::string& line) const;

    // The message of an error answer (an object holding only "error"), or "" for any other answer.
    static std::string errorOf(const std::string& answer);

private:
    std::string program_;
};
