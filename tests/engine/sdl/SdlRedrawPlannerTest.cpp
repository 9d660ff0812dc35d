// Cutting a redrawn area into pieces that start at their own last opaque cover: the pieces make
// the area exactly, and every pixel of a piece lies under a cover of the batch it starts at.
#include "engine/backend/sdl/SdlRedrawPlanner.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Cover = SdlDamageTracker::Cover;

struct Case {
    const char* name;
    PixelClip area;
    std::vector<Cover> covers;
    std::size_t batchCount;
    int tile;
};

// Batch 0: a ground over the window; batch 2: a panel; batch 4: a badge on the panel; batch 7:
// a cover past the end of a frame of 5 batches (it must be ignored there).
const std::vector<Cover> kScreen = {
    {0, PixelClip{0, 0, 300, 200}, true},
    {2, PixelClip{40, 20, 150, 130}, true},
    {4, PixelClip{64, 48, 32, 32}, false},
    {7, PixelClip{0, 0, 300, 200}, false},
};

const Case kCases[] = {
    {"whole window, ground and panel", PixelClip{0, 0, 300, 200}, kScreen, 5, 16},
    {"uneven area and tiles", PixelClip{3, 7, 251, 133}, kScreen, 5, 13},
    {"one tile", PixelClip{45, 25, 10, 10}, kScreen, 5, 64},
    {"not cut", PixelClip{0, 0, 300, 200}, kScreen, 5, 0},
    {"nothing covers it", PixelClip{10, 10, 100, 60}, {}, 5, 16},
    {"covers past the frame's batches only", PixelClip{0, 0, 120, 90}, kScreen, 0, 16},
    {"the later batch wins", PixelClip{0, 0, 300, 200}, kScreen, 8, 16},
};

// The batch a pixel's drawing may start at: its last cover, as far as the frame has batches.
std::size_t lastCoverAt(const Case& c, int x, int y) {
    std::size_t last = c.batchCount;
    for (const Cover& cover : c.covers) {
        const PixelClip& r = cover.rect;
        if (cover.batch < c.batchCount && x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height)
            last = cover.batch;
    }
    return last;
}

}  // namespace

TEST(SdlRedrawPlanner, PiecesMakeTheAreaAndStartUnderTheirCovers) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SdlRedrawPlanner planner(c.tile);
        std::vector<SdlRedrawPlanner::Piece> pieces;
        planner.plan(c.area, c.covers, c.batchCount, pieces);
        std::vector<int> timesDrawn(300 * 200, 0);
        for (const SdlRedrawPlanner::Piece& piece : pieces) {
            ASSERT_GT(piece.area.width, 0);
            ASSERT_GT(piece.area.height, 0);
            for (int y = piece.area.y; y < piece.area.y + piece.area.height; ++y) {
                for (int x = piece.area.x; x < piece.area.x + piece.area.width; ++x) {
                    ASSERT_TRUE(x >= 0 && y >= 0 && x < 300 && y < 200);
                    ++timesDrawn[y * 300 + x];
                    // Starting later than a pixel's last cover would leave batches under it undrawn.
                    ASSERT_LE(piece.first, lastCoverAt(c, x, y)) << x << "," << y;
                    if (piece.first < c.batchCount) {
                        bool underItsCover = false;
                        for (const Cover& cover : c.covers) {
                            const PixelClip& r = cover.rect;
                            underItsCover |= cover.batch == piece.first && x >= r.x && y >= r.y &&
                                             x < r.x + r.width && y < r.y + r.height;
                        }
                        ASSERT_TRUE(underItsCover) << x << "," << y;
                    }
                }
            }
        }
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 300; ++x) {
                const bool inArea = x >= c.area.x && y >= c.area.y && x < c.area.x + c.area.width &&
                                    y < c.area.y + c.area.height;
                ASSERT_EQ(timesDrawn[y * 300 + x], inArea ? 1 : 0) << x << "," << y;
            }
        }
    }
}

TEST(SdlRedrawPlanner, TilesUnderALaterCoverSkipWhatItHides) {
    SdlRedrawPlanner planner(16);
    std::vector<SdlRedrawPlanner::Piece> pieces;
    planner.plan(PixelClip{0, 0, 300, 200}, kScreen, 5, pieces);
    // The panel's inside (40..190 x 20..150) holds whole tiles from 48..176 x 32..144.
    std::size_t pixelsFrom[5] = {};
    for (const SdlRedrawPlanner::Piece& piece : pieces) {
        ASSERT_LT(piece.first, 5u) << "the ground covers every tile";
        pixelsFrom[piece.first] += static_cast<std::size_t>(piece.area.width) * piece.area.height;
    }
    EXPECT_EQ(pixelsFrom[4], 32u * 32u) << "the badge's four tiles";
    EXPECT_EQ(pixelsFrom[2], (176u - 48u) * (144u - 32u) - 32u * 32u) << "the panel's other tiles";
    EXPECT_EQ(pixelsFrom[0], 300u * 200u - (176u - 48u) * (144u - 32u));
    // Tiles with the same first batch are joined: far fewer pieces than tiles.
    EXPECT_LT(pieces.size(), 20u);
}

TEST(SdlRedrawPlanner, LastCoverHoldsTheWholeArea) {
    EXPECT_EQ(SdlRedrawPlanner::lastCoverOf(kScreen, PixelClip{50, 30, 10, 10}, 5), 2u);
    EXPECT_EQ(SdlRedrawPlanner::lastCoverOf(kScreen, PixelClip{35, 30, 10, 10}, 5), 0u)
        << "across the panel's edge";
    EXPECT_EQ(SdlRedrawPlanner::lastCoverOf(kScreen, PixelClip{72, 52, 10, 10}, 5), 4u);
    EXPECT_EQ(SdlRedrawPlanner::lastCoverOf(kScreen, PixelClip{72, 52, 10, 10}, 4), 2u)
        << "batch 4 is not drawn";
    EXPECT_EQ(SdlRedrawPlanner::lastCoverOf(kScreen, PixelClip{72, 52, 10, 10}, 8), 7u);
    EXPECT_EQ(SdlRedrawPlanner::lastCoverOf({}, PixelClip{0, 0, 1, 1}, 5), 5u);
}
