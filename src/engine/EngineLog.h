#pragma once

#include <string_view>

// One-line diagnostics of the engine, on standard error: "[engine/<subsystem>] <message>".
// Any thread (each line is written whole).
class EngineLog {
public:
    // Writes one warning line naming the subsystem (e.g. "texture", "plist", "scheduler").
    static void warn(std::string_view subsystem, std::string_view message);
    // Main thread. Counts the warnings written so far (tests check that a failure was reported).
    static int getWarningCount();
    // Any thread. Silences (true) or restores (false) the output; warnings are still counted.
    static void setQuiet(bool quiet);
};
