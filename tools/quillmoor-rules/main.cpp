// quillmoor-rules: asks the game's rules about selections, one JSON query per input line.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "InputLines.h"
#include "QueryDispatcher.h"

namespace {

// Printed to standard output for --help and to standard error after a bad argument.
const char* const kUsage =
    "usage: quillmoor-rules [--help]\n"
    "\n"
    "Reads JSON Lines on standard input, one query per line, and writes one JSON answer per line.\n"
    "  {\"mode\": \"huopin\", \"cards\": [\"3\",\"3\",\"4\",\"BJ\",\"5\",\"5\"]}          a lead\n"
    "  {\"mode\": \"normal\", \"cards\": [\"9\",\"9\"], \"last\": [\"8\",\"8\"]}      an answer to last\n"
    "  {\"analyze\": {\"mode\": ..., \"hand\": [...]}}                        a computer seat's analysis\n"
    "  {\"decide\": {\"mode\": ..., \"seat\": 0, \"hands\": [...], ...}}         a computer seat's choice\n"
    "Modes: normal, huopin, qianbian, jingbao. Cards: 3 4 5 6 7 8 9 10 J Q K A 2 SJ BJ.\n"
    "Exit status: 0 at the end of input, 1 when standard input cannot be read or standard\n"
    "output cannot be written, 2 for bad usage.\n";

constexpr int kExitStreamFailure = 1;

// An error code of 0 means the failing call left no reason, so the text says "unknown error"
// instead of describing a success.
void reportStreamFailure(const char* what, int errorCode) {
    std::fprintf(stderr, "quillmoor-rules: cannot %s: %s\n", what,
                 errorCode != 0 ? std::strerror(errorCode) : "unknown error");
}

// Writes one answer line and flushes it, so a caller reading line by line sees it at once. False
// when standard output refuses it (a full disk, a closed descriptor).
bool writeAnswer(const std::string& answer) {
    // Cleared first so that a failure which sets no errno is not reported with a stale reason from
    // an earlier call.
    errno = 0;
    // The steps stop at the first failure. The flush belongs to the check because stdout may be
    // buffered, and a full disk can show only when the bytes leave the buffer.
    const bool written = std::fwrite(answer.data(), 1, answer.size(), stdout) == answer.size() &&
                         std::fputc('\n', stdout) != EOF && std::fflush(stdout) == 0;
    if (!written) reportStreamFailure("write standard output", errno);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    bool help = false;
    // All arguments are looked at before help is printed, so "--help extra" still ends with status
    // 2.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            help = true;
            continue;
        }
        std::fprintf(stderr, "quillmoor-rules: unknown argument \"%s\"\n%s", argv[i], kUsage);
        return 2;
    }
    if (help) {
        errno = 0;
        if (std::fputs(kUsage, stdout) == EOF || std::fflush(stdout) != 0) {
            reportStreamFailure("write standard output", errno);
            return kExitStreamFailure;
        }
        return 0;
    }
    // Has to come before the first read from std::cin. Answers go out through stdout alone, so no
    // output from two unsynchronised streams can mix.
    std::ios::sync_with_stdio(false);
    InputLines input(std::cin);
    std::string line;
    // Each line read gets one answer, in input order, before the next is read. A bad query does
    // not end the loop; only the end of input or a stream failure does.
    while (true) {
        const InputLines::Status status = input.next(line);
        if (status == InputLines::Status::End) break;
        if (status == InputLines::Status::ReadError) {
            reportStreamFailure("read standard input", input.readErrorCode());
            return kExitStreamFailure;
        }
        // An overlong line never reaches the parser; its fixed answer keeps answers and input
        // lines in step.
        const std::string answer = status == InputLines::Status::TooLong
                                       ? "{\"error\": \"line longer than 1 MiB\"}"
                                       : QueryDispatcher::answerLine(line);
        // With standard output gone no later answer could be delivered, so the rest of the input
        // is left unread.
        if (!writeAnswer(answer)) return kExitStreamFailure;
    }
    return 0;
}
