// What a frame sends itself to the X server: boxes clipped to the surface, up to a budget of
// pixel bytes; more is left to SDL's update. Putting them needs an X server; the end-to-end
// check runs the game on one and compares the window with the game's own frame.
#include "engine/backend/sdl/SdlX11Presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

TEST(SdlX11Presenter, SendsItselfOnlyWhatFitsOneFrameOfBoxes) {
    constexpr int kWidth = 1152;
    constexpr int kHeight = 648;
    // The budget in pixels of a square side: side * side * 4 bytes.
    const int side = 181;  // 181 * 181 * 4 = 131,044 bytes, just within 128 KiB
    struct Case {
        const char* name;
        std::vector<SDL_Rect> boxes;
        bool fits;
    };
    const std::vector<Case> cases = {
        {"five blossoms",
         {{248, 109, 42, 42}, {500, 300, 42, 42}, {10, 10, 42, 42}, {900, 80, 60, 60}, {0, 0, 1, 1}},
         true},
        {"just within the budget", {{0, 0, side, side}}, true},
        {"just over it", {{0, 0, side + 1, side}}, false},
        {"the whole window", {{0, 0, kWidth, kHeight}}, false},
        {"many small boxes add up", std::vector<SDL_Rect>(40, SDL_Rect{0, 0, 60, 60}), false},
        {"outside the surface counts only what is inside", {{kWidth - 10, kHeight - 10, 2000, 2000}}, true},
        {"empty and inverted boxes count nothing", {{0, 0, 0, 500}, {0, 0, 500, -3}}, true},
        {"nothing", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SdlX11Presenter::fitsOneFrame(c.boxes, kWidth, kHeight), c.fits);
    }
}

TEST(SdlX11Presenter, IsNotSetUpForAWindowThatIsNotOnX) {
    EXPECT_EQ(SdlX11Presenter::forWindow(nullptr), nullptr);
}
