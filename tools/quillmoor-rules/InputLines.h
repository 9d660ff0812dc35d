#pragma once

#include <cstddef>
#include <istream>
#include <string>

// Reads input one line at a time without ever holding more than a bounded line in memory.
class InputLines {
public:
    static constexpr size_t kMaxLineBytes = 1 << 20;

    enum class Status { Line, TooLong, End, ReadError };

    explicit InputLines(std::istream& stream) : in(stream) {}

    // The next line without its "\n" (and a "\r" before it). A line longer than the limit is
    // skipped to its end and reported as TooLong. A stream that cannot be read (closed, a
    // directory, an I/O error) gives ReadError with readErrorCode() set, and never throws.
    Status next(std::string& line);

    // The errno of the failed read after ReadError (0 when the stream gave no reason).
    int readErrorCode() const { return errorCode; }

private:
    Status readLine(std::string& line);

    std::istream& in;
    int errorCode = 0;
};
