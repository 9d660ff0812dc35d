#pragma once

#include <functional>
#include <string_view>

// Where the players' diagnostic lines go ("reviewKing4 find king4!", ...). By default each line
// is written to standard output; tools whose standard output is a data stream, and benchmarks,
// install their own sink (or a silent one). Thread-safe.
class PlayerDiagnostics {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Writes one line (without its line break) through the current sink.
    static void writeLine(std::string_view line);
    // Replaces the sink; an empty function silences the lines. Returns the previous sink.
    static Sink setSink(Sink sink);
    // The default sink again: standard output.
    static void resetSink();
};
