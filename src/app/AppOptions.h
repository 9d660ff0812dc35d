#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "players/PlayerLevel.h"
#include "rules/PlayMode.h"

// What the quillmoor program was asked to do, as its command line said it.
struct AppOptions {
    // What the program does with the options.
    enum class Command {
        Run,          // start the game
        ShowHelp,     // print the usage text and end
        ShowVersion,  // print the version and end
    };

    Command command = Command::Run;

    // --data-dir DIR: where the save file lives (empty: the usual data folder).
    std::string dataDir;
    // --assets DIR: the asset folder, ahead of every other place searched (empty: search).
    std::string assetDir;

    // --fullscreen, --window WxH (pixels; 320x240 to 16384x16384). Without --window the window
    // opens at the size it had last time, or fits the screen (see WindowSettings); the headless
    // backend's window is 1280x720.
    bool fullscreen = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowGiven = false;

    // --renderer auto|software: how the window is drawn (auto: the system's choice, usually the
    // graphics card; software: on the processor, the cheaper choice where there is no card).
    bool softwareRenderer = false;

    // --headless: no window, no sound device; the same game on a clock of its own.
    bool headless = false;
    // --autoplay: the game plays itself from the notices on, deal after deal, in --room.
    bool autoplay = false;
    PlayMode room = PlayMode::Normal;
    bool roomGiven = false;
    // --my-turns: with --autoplay, it enters the room and presses ready, then leaves the deal to
    // the player.
    bool myTurns = false;
    // --fast: the pauses of a deal's game thread last a tenth of their time.
    bool fast = false;
    // --autoplay-level classic|expert: how --autoplay plays the human seat.
    PlayerLevel autoplayLevel = PlayerLevel::Classic;
    bool autoplayLevelGiven = false;

    // --seed N: the deals replay from N (none: seeded from the clock).
    std::optional<std::uint64_t> seed;
    // --quit-after SECONDS: the program ends cleanly after that long (none: when the player ends it).
    std::optional<double> quitAfterSeconds;
    // --screenshot FILE: the last frame is written there as PNG when the program ends.
    std::string screenshotPath;
    // --report-first-frame: prints "first-frame" on standard output once the first frame shows.
    bool reportFirstFrame = false;
};
