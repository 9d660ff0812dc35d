#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/AppOptions.h"

// Reads the quillmoor program's command line. Options take their value as the next argument or
// after '=' ("--seed 7", "--seed=7"); a repeated option keeps its last value. Bad input never
// crashes: it comes back as a message for the user.
class AppCommandLine {
public:
    // Exit status of a program whose command line was refused.
    static constexpr int kUsageExitStatus = 2;

    struct Result {
        bool ok = false;
        AppOptions options;
        // Why the command line was refused (one line, no trailing newline) when !ok.
        std::string error;
    };

    // Reads args without the program name.
    static Result parse(const std::vector<std::string>& args);
    // Reads argv as main() receives it (argv[0] is the program name).
    static Result parse(int argc, const char* const* argv);

    // The text printed by --help.
    static std::string usage();
    // The line printed by --version.
    static std::string versionLine();
    // What a refused command line prints on standard error: the message and where to look.
    static std::string refusalText(std::string_view error);
};
