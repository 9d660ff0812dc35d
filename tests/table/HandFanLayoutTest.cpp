/*
 * Checks how a hand of cards is spread in a fan. getSpacing gives the distance between neighbours,
 * and getCardPosition uses it to place each card, counting from the right end to the left.
 */
#include "table/HandFanLayout.h"

#include <gtest/gtest.h>

namespace {

// The hand area of an 854-wide screen.
const Rect kHandArea(5.0f, 5.0f, 844.0f, 174.0f);
constexpr float kWidth = 854.0f;
// Halfway between the left edge of the hand area and the right edge of the screen, 5 + 424.5 =
// 429.5, which is not the middle of the area itself (427).
constexpr float kCentre = 5.0f + (854.0f - 5.0f) * 0.5f;

TEST(HandFanLayoutTest, SpacingFitsTheHandAreaAndNeverExceedsACardWidth) {
    struct Case {
        int count;
        float spacing;
    };
    // The first and last cards take up one card width of 96 together, and the rest is split over
    // count - 1 gaps: 748 / 8 = 93.5 for nine cards. Three cards would get 374 and are held at 96;
    // counts of one and zero have no gap to divide by.
    const Case cases[] = {{27, (844.0f - 96.0f) / 26.0f},
                          {9, (844.0f - 96.0f) / 8.0f},
                          {3, 96.0f},
                          {2, 96.0f},
                          {1, 96.0f},
                          {0, 96.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(HandFanLayout::getSpacing(kHandArea, c.count), c.spacing) << c.count;
    EXPECT_NEAR(HandFanLayout::getSpacing(kHandArea, 27), 28.77f, 0.01f);
}

TEST(HandFanLayoutTest, FanIsCentredWithCardZeroOnTheRight) {
    for (int count : {27, 3, 1}) {
        const float spacing = HandFanLayout::getSpacing(kHandArea, count);
        const Vec2 right = HandFanLayout::getCardPosition(kHandArea, kWidth, 96, 116, spacing, 0, count);
        const Vec2 left =
            HandFanLayout::getCardPosition(kHandArea, kWidth, 96, 116, spacing, count - 1, count);
        EXPECT_FLOAT_EQ((right.x + left.x) * 0.5f, kCentre) << count;
        // The bottom of the area plus half the card height of 116, as positions are card centres.
        EXPECT_FLOAT_EQ(right.y, 5.0f + 58.0f);
        for (int i = 1; i < count; ++i) {
            const Vec2 a = HandFanLayout::getCardPosition(kHandArea, kWidth, 96, 116, spacing, i - 1, count);
            const Vec2 b = HandFanLayout::getCardPosition(kHandArea, kWidth, 96, 116, spacing, i, count);
            EXPECT_NEAR(a.x - b.x, spacing, 0.001f);
        }
    }
    // One card stands at the centre.
    EXPECT_FLOAT_EQ(HandFanLayout::getCardPosition(kHandArea, kWidth, 96, 116, 96, 0, 1).x, kCentre);
}

TEST(HandFanLayoutTest, FullHandSpansTheHandArea) {
    const float spacing = HandFanLayout::getSpacing(kHandArea, 27);
    const Vec2 right = HandFanLayout::getCardPosition(kHandArea, kWidth, 96, 116, spacing, 0, 27);
    const Vec2 left = HandFanLayout::getCardPosition(kHandArea, kWidth, 96, 116, spacing, 26, 27);
    // Half a card, 48, is added on each side of the outer centres: 26 gaps of about 28.77 make
    // 748, plus 96 gives the full 844.
    EXPECT_NEAR((right.x + 48.0f) - (left.x - 48.0f), 844.0f, 0.01f);
}

}  // namespace
