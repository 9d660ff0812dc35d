#pragma once

#include <string>
#include <vector>

// Runs a program as a user would: arguments, a standard input, its output and its exit status.
struct ToolProcess {
    int exitStatus = -1;
    std::string out;
    std::string err;

    std::vector<std::string> outLines() const;

    static ToolProcess run(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& input = "");
};
