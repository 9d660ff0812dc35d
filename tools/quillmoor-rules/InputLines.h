#pragma once

#include <cstddef>
#include <istream>
#include <string>

// Reads input one line at a time without ever holding more than a bounded line in memory.
class InputLines {
public:
    static constexpr size_t kMaxLineBytes = 1 << 20;

    enum class Status { Line, TooLong, End };

    explicit InputLines(std::istream& stream) : in(stream) {}

    // The next line without its "\n" (and a "\r" before it). A line longer than the limit is
    // skipped to its end and reported as TooLong.
    Status next(std::string& line);

private:
    std::istream& in;
};
