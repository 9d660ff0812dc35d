#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rules/PlayMode.h"

// What the table driver does, from its command line:
//   --room normal|huopin|qianbian|jingbao   the room's rules (default normal)
//   --seed N               seeds the deals (default: from the clock)
//   --autoplay             the human seat plays itself; the ready and OK buttons press themselves
//   --headless             no window: the headless engine on a virtual clock
//   --screenshot FILE      writes the window to FILE (PNG) just before quitting (not with --headless;
//                          a screenshot that cannot be written makes the exit status 1)
//   --screenshot-when WHAT quits (and writes the screenshot) at the first moment of WHAT:
//                          dealt (hand dealt), middle (cards from three seats on the table),
//                          bomb (a bomb explodes beside the cards of another seat), result (the result dialog
//                          has settled in)
//   --quit-after SECONDS   ends the program after that long
//   --speed X              play speed 0 (slow) .. 1 (fast); default 0.5
//   --no-pause             the game thread does not pause between turns
//   --assets DIR           the asset folder (default: the repository's assets/)
//   --data-dir DIR         where the stored keys live (default: a folder of the driver's own)
//   -h, --help             prints the usage and exits
class TableDriverOptions {
public:
    enum class Moment { None, Dealt, Middle, Bomb, Result };

    PlayMode room = PlayMode::Normal;
    std::optional<std::uint64_t> seed;
    bool autoplay = false;
    bool headless = false;
    std::string screenshotPath;
    Moment screenshotWhen = Moment::None;
    double quitAfterSeconds = -1.0;  // < 0: run until the window is closed
    float speed = 0.5f;
    bool noPause = false;
    std::string assetDir;
    std::string dataDir;
    bool help = false;

    // Fills the options from argv; false (and a message in error) on a bad command line.
    bool parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();
};
