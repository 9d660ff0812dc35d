/*
 * Turns the command line into the fields of DemoOptions, walking the arguments once from left to
 * right and stopping at the first one it can't use. An option that takes a value consumes the next
 * argument whatever it looks like, so "--screenshot --still" names a file "--still". Fields set
 * before a bad argument keep their new values, and a repeated option overwrites the earlier one.
 */
#include "DemoOptions.h"

#include <charconv>
#include <string_view>

namespace {

// The end-pointer test refuses trailing text: "2.5" passes, "2.5s" doesn't. A NaN fails the
// comparison with zero.
bool parseSeconds(std::string_view text, double& value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= 0.0;
}

}  // namespace

const char* DemoOptions::usage() {
    return "usage: quillmoor-engine-demo [--still] [--quit-after SECONDS] [--screenshot FILE]\n"
           "                             [--report-first-frame] [--assets DIR] [--renderer auto|software]\n";
}

bool DemoOptions::parse(int argc, const char* const* argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Advances the loop's own index, so the value isn't read again as an option on the next
        // round.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view text;
        if (arg == "--still") {
            still = true;
        } else if (arg == "--report-first-frame") {
            reportFirstFrame = true;
        } else if (arg == "--quit-after") {
            if (!value(text)) return false;
            if (!parseSeconds(text, quitAfterSeconds)) {
                error = "--quit-after wants a number of seconds, not \"" + std::string(text) + "\"";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(text)) return false;
            screenshotPath = text;
        } else if (arg == "--assets") {
            if (!value(text)) return false;
            assetDir = text;
        } else if (arg == "--renderer") {
            if (!value(text)) return false;
            if (text != "auto" && text != "software") {
                error = "--renderer is auto or software";
                return false;
            }
            softwareRenderer = text == "software";
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    return true;
}
