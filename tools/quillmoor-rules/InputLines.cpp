#include "InputLines.h"

InputLines::Status InputLines::next(std::string& line) {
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
