/*
 * Turns the command line into a TableDriverOptions object. parse() walks the arguments once, hands
 * values to small helpers that accept or refuse a whole word, and stops at the first mistake with
 * a message in error. Options read before the mistake keep their new values, so the object is only
 * fit for use when parse() returns true.
 */
#include "TableDriverOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "rules/PlayModeNames.h"

namespace {

bool parseRoom(std::string_view text, PlayMode& room) {
    const std::optional<PlayMode> mode = parsePlayMode(text);
    if (!mode) return false;
    room = *mode;
    return true;
}

// Matches the exact lower-case words. There is no word for Moment::None, which stands only as long
// as the option is not given.
bool parseMoment(std::string_view text, TableDriverOptions::Moment& moment) {
    using Moment = TableDriverOptions::Moment;
    if (text == "dealt")
        moment = Moment::Dealt;
    else if (text == "middle")
        moment = Moment::Middle;
    else if (text == "bomb")
        moment = Moment::Bomb;
    else if (text == "result")
        moment = Moment::Result;
    else
        return false;
    return true;
}

// The whole word must be a number: "5s" leaves text behind, an empty word converts nothing, and
// "1e999" sets errno. The isfinite test is needed because strtod also accepts "inf" and "nan". The
// value is written even on failure, so callers pass a scratch variable.
bool parseNumber(const char* text, double& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text, &end);
    return errno == 0 && end != text && *end == '\0' && std::isfinite(value);
}

bool parseSeed(const char* text, std::uint64_t& value) {
    // strtoull would accept "-1" and wrap it to 18446744073709551615. An empty word would pass the
    // test below as 0, since end would already point at the terminator.
    if (*text == '-' || *text == '\0') return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(text, &end, 10);
    return errno == 0 && *end == '\0';
}

}  // namespace

bool TableDriverOptions::parse(int argc, const char* const* argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Moves i on to the value, so the loop's own step then skips it: for "--seed 7" at index 1
        // it reads index 2, and the loop goes on at 3. The next word is taken whatever it looks
        // like, so "--seed --autoplay" ends as a bad seed.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = std::string(option) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* text = nullptr;
        double number = 0.0;
        if (option == "--help" || option == "-h") {
            help = true;
        } else if (option == "--autoplay") {
            autoplay = true;
        } else if (option == "--headless") {
            headless = true;
        } else if (option == "--no-pause") {
            noPause = true;
        } else if (option == "--room") {
            if (!value(text)) return false;
            if (!parseRoom(text, room)) {
                error = "unknown room: " + std::string(text);
                return false;
            }
        } else if (option == "--seed") {
            if (!value(text)) return false;
            std::uint64_t parsed = 0;
            if (!parseSeed(text, parsed)) {
                error = "bad seed: " + std::string(text);
                return false;
            }
            seed = parsed;
        } else if (option == "--screenshot") {
            if (!value(text)) return false;
            screenshotPath = text;
        } else if (option == "--screenshot-when") {
            if (!value(text)) return false;
            if (!parseMoment(text, screenshotWhen)) {
                error = "unknown moment: " + std::string(text);
                return false;
            }
        } else if (option == "--quit-after") {
            if (!value(text)) return false;
            // Negative numbers are refused because a value below zero is the driver's mark for no
            // time limit.
            if (!parseNumber(text, number) || number < 0.0) {
                error = "bad number of seconds: " + std::string(text);
                return false;
            }
            quitAfterSeconds = number;
        } else if (option == "--speed") {
            if (!value(text)) return false;
            if (!parseNumber(text, number) || number < 0.0 || number > 1.0) {
                error = "speed must be 0 .. 1: " + std::string(text);
                return false;
            }
            speed = static_cast<float>(number);
        } else if (option == "--assets") {
            if (!value(text)) return false;
            assetDir = text;
        } else if (option == "--data-dir") {
            if (!value(text)) return false;
            dataDir = text;
        } else {
            error = "unknown option: " + std::string(option);
            return false;
        }
    }
    // The headless engine draws no pixels, so there is nothing a screenshot could show.
    if (headless && !screenshotPath.empty() && !help) {
        // Tested after the loop, so the order of the two options does not matter.
        error = "--screenshot needs a window; it cannot go with --headless";
        return false;
    }
    return true;
}

// Ends with a newline because main() prints it as it stands. An option added to parse() has to be
// added here by hand.
const char* TableDriverOptions::usage() {
    return "usage: quillmoor-table-driver [--room normal|huopin|qianbian|jingbao] [--seed N] [--autoplay]\n"
           "       [--headless] [--screenshot FILE] [--screenshot-when dealt|middle|bomb|result]\n"
           "       [--quit-after SECONDS] [--speed 0..1] [--no-pause] [--assets DIR] [--data-dir DIR] "
           "[--help]\n";
}
