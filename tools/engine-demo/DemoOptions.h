#pragma once

#include <string>

// What the demo does, from its command line:
//   --still               nothing moves (to measure an idle window)
//   --quit-after SECONDS  ends the program after that long
//   --screenshot FILE     writes the window to FILE (PNG) just before quitting
//   --report-first-frame  prints "first-frame" on standard output when the first frame shows
//   --assets DIR          the asset folder (default: the repository's assets/)
//   --renderer auto|software
class DemoOptions {
public:
    bool still = false;
    double quitAfterSeconds = -1.0;  // < 0: run until the window is closed
    std::string screenshotPath;
    bool reportFirstFrame = false;
    std::string assetDir;
    bool softwareRenderer = false;

    // Fills the options from argv; false (and a message in error) on a bad command line.
    bool parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();
};
