/*
 * Checks the arithmetic that cuts a picture into nine cells and spreads them over a target box;
 * nothing is drawn. Source rects count y down from the top of the picture, while targets count y
 * up from the bottom of the box, so one patch has a different y in each. The tests go from exact
 * rects at a roomy size to the limits: the picture's own size, a box narrower than the borders, an
 * odd centre and a negative size.
 */
#include "engine/widgets/NinePatchLayout.h"

#include <gtest/gtest.h>

namespace {

// A 110 x 110 picture with the centre (30, 30, 40, 40): borders of 30 on every side except the
// right and bottom ones, which are 40.
constexpr Size kPicture{110.0f, 110.0f};
constexpr Rect kCentre{30.0f, 30.0f, 40.0f, 40.0f};

// The order is that of the array computePatches returns, row by row from the top, because the
// enumerators are used directly as subscripts.
enum Patch { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

TEST(NinePatchLayout, SourceRectsCutThePictureIntoNineCells) {
    const auto patches = NinePatchLayout::computePatches(kPicture, kCentre, Size(600.0f, 375.0f));
    EXPECT_EQ(patches[TopLeft].source, Rect(0, 0, 30, 30));
    EXPECT_EQ(patches[Top].source, Rect(30, 0, 40, 30));
    EXPECT_EQ(patches[TopRight].source, Rect(70, 0, 40, 30));
    EXPECT_EQ(patches[Centre].source, Rect(30, 30, 40, 40));
    EXPECT_EQ(patches[BottomRight].source, Rect(70, 70, 40, 40));
}

TEST(NinePatchLayout, CornersKeepTheirSizeAndTheCentreTakesTheRest) {
    const auto patches = NinePatchLayout::computePatches(kPicture, kCentre, Size(600.0f, 375.0f));
    // Node y points up: the top row sits at the top of the 375-high box.
    EXPECT_EQ(patches[TopLeft].target, Rect(0, 345, 30, 30));
    // The middle column gets 600 - 30 - 40 = 530, and the top row starts at 375 - 30 = 345.
    EXPECT_EQ(patches[Top].target, Rect(30, 345, 530, 30));
    EXPECT_EQ(patches[TopRight].target, Rect(560, 345, 40, 30));
    EXPECT_EQ(patches[Left].target, Rect(0, 40, 30, 305));
    EXPECT_EQ(patches[Centre].target, Rect(30, 40, 530, 305));
    EXPECT_EQ(patches[Right].target, Rect(560, 40, 40, 305));
    EXPECT_EQ(patches[BottomLeft].target, Rect(0, 0, 30, 40));
    EXPECT_EQ(patches[Bottom].target, Rect(30, 0, 530, 40));
    EXPECT_EQ(patches[BottomRight].target, Rect(560, 0, 40, 40));
}

TEST(NinePatchLayout, PatchesTileTheTargetWithoutGapsOrOverlap) {
    const Size target(900.0f, 560.0f);
    const auto patches = NinePatchLayout::computePatches(kPicture, kCentre, target);
    float area = 0.0f;
    for (const NinePatch& p : patches) area += p.target.size.width * p.target.size.height;
    // The sum alone would miss a gap made up for by an equal overlap; the exact positions are
    // pinned by the test before.
    EXPECT_FLOAT_EQ(area, target.width * target.height);
}

TEST(NinePatchLayout, AtThePictureSizeEveryPatchMatchesItsSource) {
    const auto patches = NinePatchLayout::computePatches(kPicture, kCentre, kPicture);
    for (const NinePatch& p : patches) EXPECT_EQ(p.target.size, p.source.size);
}

TEST(NinePatchLayout, TooSmallTargetShrinksTheBordersInProportion) {
    // Fixed width 30 + 40 = 70 squeezed into 35: both borders halve, no centre.
    const auto patches = NinePatchLayout::computePatches(kPicture, kCentre, Size(35.0f, 110.0f));
    // The factor is 35 / 70 = 0.5, so the left border is 30 * 0.5 = 15 and the right one 40 * 0.5
    // = 20, which together fill the box.
    EXPECT_FLOAT_EQ(patches[TopLeft].target.size.width, 15.0f);
    EXPECT_FLOAT_EQ(patches[Top].target.size.width, 0.0f);
    EXPECT_FLOAT_EQ(patches[TopRight].target.size.width, 20.0f);
    EXPECT_FLOAT_EQ(patches[TopRight].target.origin.x, 15.0f);
    // The height of 110 still leaves the centre 40 high, so a zero width is enough to make a patch
    // empty.
    EXPECT_TRUE(patches[Centre].isEmpty());
}

TEST(NinePatchLayout, CentreIsDefaultedAndClipped) {
    struct Case {
        Rect given;
        Rect expected;
    };
    // The picture is 90 x 60. In the third case the centre ends at -10 + 30 = 20, so clipping at 0
    // leaves 20, not the given 30.
    const Case cases[] = {
        {Rect(), Rect(30, 20, 30, 20)},                // empty: the middle third
        {Rect(80, 50, 40, 40), Rect(80, 50, 10, 10)},  // reaching past the right and bottom
        {Rect(-10, -10, 30, 30), Rect(0, 0, 20, 20)},  // starting before the picture
        {Rect(30, 30, 63, 63), Rect(30, 30, 60, 30)},  // larger than what remains
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NinePatchLayout::normaliseCentre(Size(90.0f, 60.0f), c.given), c.expected)
            << c.given.origin.x << "," << c.given.origin.y;
    }
}

TEST(NinePatchLayout, NegativeTargetGivesEmptyPatches) {
    const auto patches = NinePatchLayout::computePatches(kPicture, kCentre, Size(-5.0f, -5.0f));
    for (const NinePatch& p : patches) EXPECT_TRUE(p.isEmpty());
}

}  // namespace
