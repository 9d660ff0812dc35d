// quillmoor-rules: asks the game's rules about selections, one JSON query per input line.

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "InputLines.h"
#include "QueryDispatcher.h"

namespace {

const char* const kUsage =
    "usage: quillmoor-rules [--help]\n"
    "\n"
    "Reads JSON Lines on standard input, one query per line, and writes one JSON answer per line.\n"
    "  {\"mode\": \"huopin\", \"cards\": [\"3\",\"3\",\"4\",\"BJ\",\"5\",\"5\"]}          a lead\n"
    "  {\"mode\": \"normal\", \"cards\": [\"9\",\"9\"], \"last\": [\"8\",\"8\"]}      an answer to last\n"
    "  {\"analyze\": {\"mode\": ..., \"hand\": [...]}}                        a computer seat's analysis\n"
    "  {\"decide\": {\"mode\": ..., \"seat\": 0, \"hands\": [...], ...}}         a computer seat's choice\n"
    "Modes: normal, huopin, qianbian, jingbao. Cards: 3 4 5 6 7 8 9 10 J Q K A 2 SJ BJ.\n"
    "Exit status: 0 at the end of input, 2 for bad usage.\n";

void writeAnswer(const std::string& answer) {
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    bool help = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            help = true;
            continue;
        }
        std::fprintf(stderr, "quillmoor-rules: unknown argument\n%s", kUsage);
        return 2;
    }
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::ios::sync_with_stdio(false);
    InputLines input(std::cin);
    std::string line;
    while (true) {
        const InputLines::Status status = input.next(line);
        if (status == InputLines::Status::End) break;
        if (status == InputLines::Status::TooLong) {
            writeAnswer("{\"error\": \"line longer than 1 MiB\"}");
            continue;
        }
        writeAnswer(QueryDispatcher::answerLine(line));
    }
    return 0;
}
