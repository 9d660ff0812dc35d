#pragma once

#include <memory>
#include <string>

#include "app/AppOptions.h"

class Backend;
class Engine;

// The quillmoor program from its command line to its exit status: the save folder, the asset
// folder, the seed of the deals, the window (or none), the desktop host, the game, the autoplay
// demo, the quit timer and the last frame's screenshot. Main thread.
class GameProgram {
public:
    // Exit status when the game cannot start (no window, no assets, no home screen).
    static constexpr int kStartFailureExitStatus = 1;
    // The share of every game-thread pause that --fast keeps.
    static constexpr double kFastPaceShare = 0.1;

    // Reads the command line, runs the program and gives main() its exit status.
    static int main(int argc, const char* const* argv);

    // Ends the run as closing the window does. Any thread (main() calls it from the thread that
    // waits for SIGINT and SIGTERM); before the game runs, it ends at its first frame.
    static void quitFromSignal();

    explicit GameProgram(AppOptions options);
    // Runs the game until the player, the host or --quit-after ends it; the exit status.
    int run();

private:
    bool findAssetFolder(std::string& folder, int& failureStatus) const;
    void seedDeals() const;
    std::unique_ptr<Backend> openBackend();
    void installPace() const;
    bool writeScreenshot(Engine& engine) const;
    static void stopDealBeforeExit();

    AppOptions options;
};
