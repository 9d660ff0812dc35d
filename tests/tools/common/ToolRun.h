#pragma once

#include <string>
#include <vector>

// Runs a program as a user would: arguments, a standard input, its output and exit status.
struct ToolRun {
    int exitStatus = -1;
    std::string out;
    std::string err;

    std::vector<std::string> outLines() const;

    static ToolRun run(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& input = "");

    // Writes one line to the program and reads its first answer line while standard input is
    // still open (so an answer stuck in an output buffer fails). Gives up after timeoutMs.
    static bool answerWhileInputOpen(const std::string& program, const std::string& line, std::string& answer,
                                     int timeoutMs);
};
