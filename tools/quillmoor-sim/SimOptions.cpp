/*
 * Turns the command line into a SimOptions, stopping at the first argument it cannot accept. The
 * parser walks argv once from left to right, and options that take a value consume the following
 * argument through a local lambda. Number and player texts go through strict helpers that accept
 * the whole text or nothing. Fields are written as they are read, so a repeated option keeps its
 * last value, and after a failure the options may be partly filled.
 */
#include "SimOptions.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

#include "rules/PlayModeNames.h"

namespace {
// Shortens what is echoed back, so a huge argument still makes a readable message.
std::string quoted(std::string_view text) {
    // An argument of 60 characters is echoed whole; one of 61 shows its first 60 followed by
    // "...".
    constexpr std::size_t kMaxEcho = 60;
    std::string shown(text.substr(0, kMaxEcho));
    if (text.size() > kMaxEcho) shown += "...";
    return "'" + shown + "'";
}

// Succeeds only if from_chars consumes the whole text, so "10x" is refused although 10 was read.
// Leading spaces and a plus sign are refused too, as is a number too large for the type. The value
// may have been overwritten even on failure, so use it only after true.
template <class Number>
bool parseNumber(std::string_view text, Number& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "classic,expert,classic,expert": exactly one level for each of the four seats.
// A refused list leaves `players` as it was.
bool parsePlayers(std::string_view text, std::array<PlayerLevel, 4>& players) {
    std::array<PlayerLevel, 4> parsed{};
    std::size_t seat = 0;
    for (;;) {
        const std::size_t comma = text.find(',');
        // Without a comma the count is npos, and substr then takes all the remaining text, which
        // is the last name.
        const std::optional<PlayerLevel> level = parsePlayerLevel(text.substr(0, comma));
        // The seat test must come before the write below: a fifth name would otherwise land past
        // the end of the array.
        if (!level || seat == parsed.size()) return false;
        parsed[seat++] = *level;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    // Catches lists that are too short: "classic,expert" leaves the loop with seat at 2.
    if (seat != parsed.size()) return false;
    players = parsed;
    return true;
}
}  // namespace

const char* SimOptions::usage() {
    return "usage: quillmoor-sim [--mode normal|huopin|qianbian|jingbao] [--deals N] [--seed S] [--json]\n"
           "                     [--players P0,P1,P2,P3] [--duplicate] [--show-illegal]\n"
           "\n"
           "Plays N deals (default 1000) through the game's judge, turn loop, scoring and computer\n"
           "players, the human seat played automatically, and prints a summary (one JSON object\n"
           "with --json). The same seed (default 7) plays the same deals.\n"
           "--players names who plays seats 0 to 3, classic or expert each (seat 3 is the human\n"
           "seat; default classic,classic,classic,classic). --duplicate plays every deal twice, the\n"
           "second time with every hand and the first lead moved one seat on; N then counts pairs.\n"
           "--show-illegal writes every play the human's rules refuse to standard error, the\n"
           "computer seats' and the autopilot's.\n"
           "Exit status: 0 when every deal finished with all cards accounted for, 1 otherwise,\n"
           "2 for bad usage.\n";
}

bool SimOptions::parse(int argc, const char* const* argv, SimOptions& options, std::string& error) {
    // Starts at 1 because argv[0] is the program's name. A help option does not end the loop, so a
    // bad argument after it still fails.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            // Advancing i keeps the loop from reading the value as an option. Whatever comes next
            // is taken, even another option: "--mode --json" is refused as an unknown mode.
            out = argv[++i];
            return true;
        };
        std::string_view text;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--show-illegal") {
            options.showIllegal = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--duplicate") {
            options.duplicate = true;
        } else if (arg == "--players") {
            if (!value(text)) return false;
            if (!parsePlayers(text, options.players)) {
                error =
                    "--players takes four of classic or expert separated by commas "
                    "(classic,expert,classic,expert), not " +
                    quoted(text);
                return false;
            }
            options.playersGiven = true;
        } else if (arg == "--mode") {
            if (!value(text)) return false;
            const auto mode = parsePlayMode(text);
            if (!mode) {
                error = "unknown mode (normal, huopin, qianbian or jingbao)";
                return false;
            }
            options.mode = *mode;
        } else if (arg == "--deals") {
            if (!value(text)) return false;
            // The range is tested only after a successful parse; 0 and negative counts parse as
            // numbers and are refused here.
            if (!parseNumber(text, options.deals) || options.deals < 1 || options.deals > kMostDeals) {
                error = "--deals takes a whole number from 1 to 100000000";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(text)) return false;
            if (!parseNumber(text, options.seed)) {
                error = "--seed takes a whole number from 0 to 18446744073709551615";
                return false;
            }
        } else {
            error = "unknown argument " + quoted(arg);
            return false;
        }
    }
    return true;
}
