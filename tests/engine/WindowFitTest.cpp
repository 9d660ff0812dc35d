// The size a window opens at: 16:9 within the display, never larger than asked; a remembered
// size kept on the display.
#include <gtest/gtest.h>

#include "engine/WindowFit.h"

namespace {

TEST(WindowFitTest, ADefaultWindowIsSixteenByNineWithinTheDisplay) {
    struct Case {
        Size usable;
        Size largest;
        Size expected;
    };
    const Case cases[] = {
        {{1920, 1050}, {1280, 720}, {1280, 720}},  // room enough: the largest
        {{800, 570}, {1280, 720}, {720, 405}},     // 90 % of 800 across
        {{1280, 690}, {1280, 720}, {1104, 621}},   // 90 % of 690 high decides
        {{640, 1100}, {1280, 720}, {576, 324}},    // a portrait display
        {{300, 200}, {1280, 720}, {320, 240}},     // never below the least window
        {{0, 0}, {1280, 720}, {1280, 720}},        // display unknown
        {{3840, 2100}, {2560, 1440}, {2560, 1440}},
    };
    for (const Case& c : cases) {
        const Size chosen = WindowFit::chooseDefault(c.usable, c.largest);
        EXPECT_EQ(chosen, c.expected) << c.usable.width << "x" << c.usable.height;
    }
}

TEST(WindowFitTest, ARememberedSizeIsKeptOnTheDisplay) {
    EXPECT_EQ(WindowFit::keepOnDisplay({1600, 1000}, {1920, 1050}), Size(1600, 1000));
    EXPECT_EQ(WindowFit::keepOnDisplay({1600, 1000}, {1280, 690}), Size(1280, 690));
    EXPECT_EQ(WindowFit::keepOnDisplay({100, 50}, {1280, 690}), Size(320, 240));
    EXPECT_EQ(WindowFit::keepOnDisplay({1600, 1000}, {0, 0}), Size(1600, 1000));
}

}  // namespace
