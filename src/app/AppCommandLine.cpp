/*
 * Turns the program's arguments into an AppOptions, or into a one-line message saying why they
 * were refused. The argv overload copies its arguments into a vector and hands them to the other
 * parse, where a Reader walks them from left to right and fills the options as it goes. Rules that
 * involve two options wait until the walk is over, so the order of the arguments does not matter
 * to them. Nothing is printed here: the help, version and refusal texts are returned as strings.
 */
#include "app/AppCommandLine.h"

#include <charconv>
#include <cmath>
#include <optional>

#ifndef QUILLMOOR_VERSION
// Used when the build defines no version of its own.
#define QUILLMOOR_VERSION "0.0.0"
#endif

namespace {

// Both ends are allowed. The --window refusal builds its text from these three, so it follows a
// change here.
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 240;
constexpr int kMaxWindowSide = 16384;
// Longer than anyone leaves a demo running; keeps the timer arithmetic far from overflow.
constexpr double kMaxQuitAfterSeconds = 30.0 * 24 * 3600;

// Shortens what is echoed back, so a huge argument makes a readable message.
std::string quoted(std::string_view text) {
    // Counted in bytes: an argument of 61 bytes shows its first 60 and then "...".
    constexpr std::size_t kMaxEcho = 60;
    std::string shown(text.substr(0, kMaxEcho));
    if (text.size() > kMaxEcho) shown += "...";
    return "'" + shown + "'";
}

// Accepts digits only, from the first character to the last. from_chars skips no blanks and
// reports a number too large for the type; the comparison with the end refuses leftovers such as
// the "a" of "12a". Since "12a" still stores 12, value counts only when this returns true.
template <typename Number>
bool parseWhole(std::string_view text, Number& value) {
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Takes fractions and exponents, so "1.5" and "1e3" both pass. from_chars also reads "inf" and
// "nan", which isfinite turns away.
bool parseSeconds(std::string_view text, double& value) {
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// "1280x720" (or "1280X720") into its two sides.
bool parseWindowSize(std::string_view text, int& width, int& height) {
    // Splits at the first cross only: "1280x720x2" leaves "720x2" as the height, which parseWhole
    // refuses, and "x720" fails on its empty width.
    std::size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return false;
    return parseWhole(text.substr(0, cross), width) && parseWhole(text.substr(cross + 1), height);
}

// Matches the exact lower-case names; other text gives nullopt, which the caller turns into a
// message.
std::optional<PlayMode> parseRoom(std::string_view text) {
    if (text == "normal") return PlayMode::Normal;
    if (text == "huopin") return PlayMode::HuoPin;
    if (text == "qianbian") return PlayMode::QianBian;
    if (text == "jingbao") return PlayMode::JingBao;
    return std::nullopt;
}

// Walks the arguments one option at a time; each reader returns false with `error` set.
class Reader {
public:
    // Keeps a reference, so the vector must outlive the reader.
    explicit Reader(const std::vector<std::string>& arguments) : args(arguments) {}

    bool readAll(AppOptions& options, std::string& error);

private:
    bool readOne(std::string_view name, std::optional<std::string_view> inlineValue, AppOptions& options,
                 std::string& error);
    // The option's value: after '=' or the next argument.
    bool takeValue(std::string_view name, std::optional<std::string_view> inlineValue,
                   std::string_view& value, std::string& error);

    const std::vector<std::string>& args;
    // Index of the first argument not yet consumed. readAll and takeValue both advance it.
    std::size_t next = 0;
};

bool Reader::readAll(AppOptions& options, std::string& error) {
    while (next < args.size()) {
        // Steps past the option before it is read, so that takeValue finds a separate value at
        // next.
        std::string_view arg = args[next++];
        if (arg == "-h") arg = "--help";
        // Refuses plain words, single-dash options and a bare "--". "-h" has to be rewritten
        // before this test, which it would fail.
        if (arg.size() < 3 || arg.substr(0, 2) != "--") {
            error = "unexpected argument " + quoted(arg);
            return false;
        }
        std::optional<std::string_view> inlineValue;
        std::string_view name = arg;
        // Splits at the first '=' only, so "--data-dir=a=b" gives the value "a=b". "--seed=" gives
        // a value that is present but empty, which differs from no value at all.
        if (std::size_t equals = arg.find('='); equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
        }
        if (!readOne(name, inlineValue, options, error)) return false;
        // Help or version ends the walk, and later arguments are not looked at: "--help --bogus"
        // shows the help, while "--bogus --help" is refused at its first argument.
        if (options.command != AppOptions::Command::Run) return true;
    }
    return true;
}

bool Reader::takeValue(std::string_view name, std::optional<std::string_view> inlineValue,
                       std::string_view& value, std::string& error) {
    // An inline value leaves next alone. Otherwise the following argument is taken whatever it
    // looks like, even when it starts with "--".
    if (inlineValue) {
        value = *inlineValue;
    } else if (next < args.size()) {
        value = args[next++];
    } else {
        error = std::string(name) + " needs a value";
        return false;
    }
    // Catches both "--seed=" and a separate empty argument, so callers never see an empty value.
    if (value.empty()) {
        error = std::string(name) + " needs a value";
        return false;
    }
    return true;
}

// Tries the switches first, then the options that take a value. An option's field is written only
// after its value has passed its checks; on failure, options read earlier keep what they set.
bool Reader::readOne(std::string_view name, std::optional<std::string_view> inlineValue, AppOptions& options,
                     std::string& error) {
    // Switches take no value.
    struct Switch {
        std::string_view name;
        void (*apply)(AppOptions&);
    };
    // The lambdas capture nothing, so they convert to plain function pointers and the table can be
    // constexpr. A new switch needs just a row here and its line in usage().
    static constexpr Switch kSwitches[] = {
        {"--help", [](AppOptions& o) { o.command = AppOptions::Command::ShowHelp; }},
        {"--version", [](AppOptions& o) { o.command = AppOptions::Command::ShowVersion; }},
        {"--fullscreen", [](AppOptions& o) { o.fullscreen = true; }},
        {"--headless", [](AppOptions& o) { o.headless = true; }},
        {"--autoplay", [](AppOptions& o) { o.autoplay = true; }},
        {"--fast", [](AppOptions& o) { o.fast = true; }},
        {"--my-turns", [](AppOptions& o) { o.myTurns = true; }},
        {"--report-first-frame", [](AppOptions& o) { o.reportFirstFrame = true; }},
    };
    for (const Switch& option : kSwitches) {
        if (name != option.name) continue;
        // Tests for presence, not content, so "--fullscreen=" is refused like "--fullscreen=yes".
        if (inlineValue) {
            error = std::string(name) + " takes no value";
            return false;
        }
        option.apply(options);
        return true;
    }

    std::string_view value;
    if (name == "--data-dir" || name == "--assets" || name == "--screenshot") {
        if (!takeValue(name, inlineValue, value, error)) return false;
        // The last branch catches whatever is left: a name added to the test above needs its own
        // branch here, or its value lands in screenshotPath.
        std::string& target = name == "--data-dir" ? options.dataDir
                              : name == "--assets" ? options.assetDir
                                                   : options.screenshotPath;
        // Copies the text, so the options do not depend on the argument list afterwards.
        target = value;
        return true;
    }
    if (name == "--window") {
        if (!takeValue(name, inlineValue, value, error)) return false;
        int width = 0, height = 0;
        if (!parseWindowSize(value, width, height)) {
            error = "--window wants WIDTHxHEIGHT in pixels, like 1280x720, not " + quoted(value);
            return false;
        }
        // Checks both sides before storing either: 320x240 passes, 319x240 does not.
        if (width < kMinWindowWidth || height < kMinWindowHeight || width > kMaxWindowSide ||
            height > kMaxWindowSide) {
            error = "--window must be from " + std::to_string(kMinWindowWidth) + "x" +
                    std::to_string(kMinWindowHeight) + " to " + std::to_string(kMaxWindowSide) + "x" +
                    std::to_string(kMaxWindowSide) + " pixels, not " + quoted(value);
            return false;
        }
        options.windowWidth = width;
        options.windowHeight = height;
        // Needed because 1280x720 is also the default, so the size alone cannot tell whether the
        // user asked for it.
        options.windowGiven = true;
        return true;
    }
    if (name == "--room") {
        if (!takeValue(name, inlineValue, value, error)) return false;
        std::optional<PlayMode> room = parseRoom(value);
        if (!room) {
            error = "--room is normal, huopin, qianbian or jingbao, not " + quoted(value);
            return false;
        }
        options.room = *room;
        // Lets checkCombination refuse "--room normal" without --autoplay, although the room then
        // equals the default.
        options.roomGiven = true;
        return true;
    }
    if (name == "--autoplay-level") {
        if (!takeValue(name, inlineValue, value, error)) return false;
        std::optional<PlayerLevel> level = parsePlayerLevel(value);
        if (!level) {
            error = "--autoplay-level is classic or expert, not " + quoted(value);
            return false;
        }
        options.autoplayLevel = *level;
        options.autoplayLevelGiven = true;
        return true;
    }
    if (name == "--renderer") {
        if (!takeValue(name, inlineValue, value, error)) return false;
        if (value != "auto" && value != "software") {
            error = "--renderer is auto or software, not " + quoted(value);
            return false;
        }
        // Assigned either way, so a later "--renderer auto" undoes an earlier "--renderer
        // software".
        options.softwareRenderer = value == "software";
        return true;
    }
    if (name == "--seed") {
        if (!takeValue(name, inlineValue, value, error)) return false;
        std::uint64_t seed = 0;
        // The type of seed sets the range: 18446744073709551615 fits in 64 bits, and one more is
        // reported as out of range.
        if (!parseWhole(value, seed)) {
            error = "--seed wants a whole number from 0 to 18446744073709551615, not " + quoted(value);
            return false;
        }
        // Stored in an optional, so seed 0 stays distinct from no seed.
        options.seed = seed;
        return true;
    }
    if (name == "--quit-after") {
        if (!takeValue(name, inlineValue, value, error)) return false;
        double seconds = 0;
        // The limit is 30 * 24 * 3600 = 2592000 seconds, itself allowed. The message spells the
        // number out, so it must change together with the constant.
        if (!parseSeconds(value, seconds) || seconds > kMaxQuitAfterSeconds) {
            error = "--quit-after wants a number of seconds from 0 to 2592000, not " + quoted(value);
            return false;
        }
        options.quitAfterSeconds = seconds;
        return true;
    }
    error = "unknown option " + quoted(name);
    return false;
}

// Combinations that cannot work together.
bool checkCombination(const AppOptions& options, std::string& error) {
    // Reports the first rule that is broken, so a command line with two conflicts names one of
    // them.
    if (options.headless && options.fullscreen) {
        error = "--fullscreen needs a window; it cannot go with --headless";
        return false;
    }
    // "--renderer auto" leaves this flag false and is therefore accepted with --headless.
    if (options.headless && options.softwareRenderer) {
        error = "--renderer needs a window; it cannot go with --headless";
        return false;
    }
    // A non-empty path means the option was given, since takeValue refuses empty values.
    if (options.headless && !options.screenshotPath.empty()) {
        error = "--screenshot needs a window; it cannot go with --headless";
        return false;
    }
    if (options.myTurns && !options.autoplay) {
        error = "--my-turns changes what --autoplay does; give --autoplay too";
        return false;
    }
    if (options.roomGiven && !options.autoplay) {
        error = "--room chooses the room that --autoplay enters; give --autoplay too";
        return false;
    }
    if (options.autoplayLevelGiven && !options.autoplay) {
        error = "--autoplay-level chooses how --autoplay plays your seat; give --autoplay too";
        return false;
    }
    return true;
}

}  // namespace

// ok starts false and is set only at the end, so each early return is a refusal with error filled
// in. The options may then be partly filled.
AppCommandLine::Result AppCommandLine::parse(const std::vector<std::string>& args) {
    Result result;
    Reader reader(args);
    if (!reader.readAll(result.options, result.error)) return result;
    // Help and version skip this check: "--headless --fullscreen --help" still shows the help.
    if (result.options.command == AppOptions::Command::Run && !checkCombination(result.options, result.error))
        return result;
    result.ok = true;
    return result;
}

AppCommandLine::Result AppCommandLine::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name. A null entry becomes an empty string, which the
    // reader refuses as an argument and as a value alike.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
    return parse(args);
}

// Written by hand, apart from the tables and constants above: a new option, room name, default or
// exit status has to be entered here as well.
std::string AppCommandLine::usage() {
    return "Usage: quillmoor [OPTION]...\n"
           "A partnership climbing card game: you and three computer players, two decks.\n"
           "\n"
           "  -h, --help              show this text and exit\n"
           "      --version           show the version and exit\n"
           "      --data-dir DIR      keep the save file in DIR (default: $QUILLMOOR_DATA_DIR,\n"
           "                          else $XDG_DATA_HOME/quillmoor, else ~/.local/share/quillmoor)\n"
           "      --assets DIR        load pictures and sounds from DIR (default: $QUILLMOOR_ASSET_DIR,\n"
           "                          else the installed assets, else the source tree's)\n"
           "      --fullscreen        fill the screen (F11 or Alt+Enter switches while playing)\n"
           "      --window WxH        window size in pixels (default: the size it had last time,\n"
           "                          or 16:9 within the screen, at most 1280x720)\n"
           "      --renderer KIND     auto (the default: the graphics card when there is one) or\n"
           "                          software (drawn by the processor; cheaper without a card)\n"
           "\n"
           "For demos, bug reports and tests:\n"
           "      --headless          run without a window or sound\n"
           "      --autoplay          accept the notices, enter --room, press ready and let your\n"
           "                          seat play itself, deal after deal; prints one line per\n"
           "                          settled deal\n"
           "      --my-turns          with --autoplay: stop after pressing ready, the deal is yours\n"
           "      --room ROOM         normal (classic, the default), huopin, qianbian or jingbao\n"
           "      --autoplay-level L  with --autoplay: your seat plays as a classic (the default)\n"
           "                          or an expert computer player\n"
           "      --fast              shorten the pauses between turns to a tenth\n"
           "      --seed N            replayable deals: the same N deals the same cards\n"
           "      --quit-after SECS   end cleanly after SECS seconds\n"
           "      --screenshot FILE   write the last frame to FILE (PNG) when the program ends\n"
           "      --report-first-frame  print \"first-frame\" once the first frame is on screen\n"
           "\n"
           "Exit status: 0 when the game ends normally, 1 when it cannot start,\n"
           "2 for a bad command line.\n";
}

std::string AppCommandLine::versionLine() {
    // The std::string comes first because two string literals cannot be joined with +.
    return std::string("quillmoor ") + QUILLMOOR_VERSION;
}

std::string AppCommandLine::refusalText(std::string_view error) {
    // Adds the line break that the error text itself does not carry, and ends the second line too,
    // so the caller can print it as it is.
    return "quillmoor: " + std::string(error) + "\nTry 'quillmoor --help' for more information.\n";
}
