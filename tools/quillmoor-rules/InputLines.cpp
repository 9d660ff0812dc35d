#include "InputLines.h"

#include <cerrno>
#include <exception>

// The standard file buffer throws when the underlying read fails (EBADF, EISDIR, EIO), whatever
// the stream's exception mask says; that is an answer here, not an abort.
InputLines::Status InputLines::next(std::string& line) {
    errno = 0;
    try {
        return readLine(line);
    } catch (const std::exception&) {
        errorCode = errno;
        line.clear();
        return Status::ReadError;
    }
}

InputLines::Status InputLines::readLine(std::string& line) {
    line.clear();
    bool tooLong = false;
    bool sawAnything = false;
    std::streambuf* buffer = in.rdbuf();
    while (true) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            if (!sawAnything) return Status::End;
            break;
        }
        sawAnything = true;
        if (c == '\n') break;
        if (line.size() < kMaxLineBytes) {
            line += static_cast<char>(c);
        } else {
            tooLong = true;
        }
    }
    if (tooLong) {
        line.clear();
        return Status::TooLong;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return Status::Line;
}
