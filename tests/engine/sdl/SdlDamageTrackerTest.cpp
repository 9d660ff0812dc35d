/*
 * Feeds hand-built frames of square batches to one damage tracker and checks which window
 * rectangle it reports as changed. A frame goes through beginFrame, addBatch in drawing order and
 * finishFrame, and its result is relative to the frame the same tracker saw before, so the order
 * of the frames within a test matters. The later tests also install a cover finder, which names
 * the rectangles a batch hides, and check that changes beneath them are dropped and that found
 * covers are reused. Expected rectangles carry one pixel of margin on each side.
 */
#include "engine/backend/sdl/SdlDamageTracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// A batch holding one axis-aligned square per entry (two triangles each).
DrawBatch squares(TextureId texture, std::initializer_list<std::pair<float, float>> corners,
                  float side = 10) {
    DrawBatch batch;
    batch.texture = texture;
    for (auto [x, y] : corners) {
        DrawVertex tl, tr, br, bl;
        tl.x = x, tl.y = y;
        tr.x = x + side, tr.y = y;
        br.x = x + side, br.y = y + side;
        bl.x = x, bl.y = y + side;
        // Six vertices per square, in this order: tests index into them, so vertex 7 of a batch is
        // the second square's top right corner and vertex 8 its bottom right one.
        batch.vertices.insert(batch.vertices.end(), {tl, tr, br, tl, br, bl});
    }
    return batch;
}

const Color4 kGreen(0, 128, 0, 255);
const Size kWindow(200, 100);

// Runs one complete frame. The tracker keeps state between calls, so a test's first call usually
// just sets the frame to compare with and its result is ignored.
SdlDamageTracker::Damage frame(SdlDamageTracker& tracker, std::initializer_list<DrawBatch> batches,
                               Color4 clear = kGreen, Size window = kWindow) {
    tracker.beginFrame(clear, window);
    for (const auto& batch : batches) tracker.addBatch(batch);
    return tracker.finishFrame();
}

}  // namespace

TEST(SdlDamageTracker, FirstFrameAndInvalidatedFramesAreWhole) {
    SdlDamageTracker tracker;
    EXPECT_TRUE(frame(tracker, {squares(1, {{0, 0}})}).whole);
    // The same content again is empty damage, which shows that the first frame was remembered and
    // that the whole-frame result does not repeat by itself.
    EXPECT_TRUE(frame(tracker, {squares(1, {{0, 0}})}).isEmpty());
    tracker.invalidate();
    EXPECT_TRUE(frame(tracker, {squares(1, {{0, 0}})}).whole);
    EXPECT_TRUE(frame(tracker, {squares(1, {{0, 0}})}, Color4(0, 0, 0, 255)).whole) << "new clear colour";
    // Keeps the black clear colour of the call before, so the window size is the one thing that
    // differs.
    EXPECT_TRUE(frame(tracker, {squares(1, {{0, 0}})}, Color4(0, 0, 0, 255), Size(300, 100)).whole)
        << "new window size";
}

TEST(SdlDamageTracker, MovedSquareDamagesItsOldAndNewPlaceOnly) {
    SdlDamageTracker tracker;
    frame(tracker, {squares(1, {{0, 0}, {50, 50}, {100, 20}})});
    auto damage = frame(tracker, {squares(1, {{0, 0}, {60, 50}, {100, 20}})});
    ASSERT_FALSE(damage.whole);
    // Old square 50..60, new one 60..70, one pixel of margin each side.
    EXPECT_EQ(damage.x, 49);
    // The move is purely sideways, so the height is one square plus its margins, 10 + 2 = 12. The
    // still squares at (0, 0) and (100, 20) share the batch and must not widen the box.
    EXPECT_EQ(damage.y, 49);
    EXPECT_EQ(damage.width, 22);
    EXPECT_EQ(damage.height, 12);
}

TEST(SdlDamageTracker, NewPictureOrNewBatchDamagesTheBatch) {
    SdlDamageTracker tracker;
    frame(tracker, {squares(1, {{0, 0}}), squares(2, {{100, 50}})});
    // The vertices are equal in both frames; the texture id alone makes the batch at (100, 50)
    // count as changed, giving x = 100 - 1 and width = 10 + 2.
    auto changedTexture = frame(tracker, {squares(1, {{0, 0}}), squares(3, {{100, 50}})});
    EXPECT_EQ(changedTexture.x, 99);
    EXPECT_EQ(changedTexture.width, 12);

    auto added = frame(tracker, {squares(1, {{0, 0}}), squares(3, {{100, 50}}), squares(4, {{150, 10}})});
    EXPECT_EQ(added.x, 149);
    EXPECT_EQ(added.y, 9);

    // Two batches vanish at once and one rectangle spans both: x runs from 100 - 1 to 160 + 1, so
    // the width is 62, and y starts at 10 - 1 for the higher one.
    auto removed = frame(tracker, {squares(1, {{0, 0}})});
    EXPECT_EQ(removed.x, 99);
    EXPECT_EQ(removed.y, 9);
    EXPECT_EQ(removed.width, 62);
}

TEST(SdlDamageTracker, ClippedChangesStayInsideTheClipAndTheWindow) {
    SdlDamageTracker tracker;
    // The square is larger than the 200 x 100 window, so without the clip its change would reach
    // far beyond the 30 x 30 area expected below.
    DrawBatch before = squares(1, {{0, 0}}, 300);
    before.clip = PixelClip{20, 20, 30, 30};
    frame(tracker, {before});
    DrawBatch after = before;
    after.vertices[0].r = 10;  // a colour change in the first triangle
    auto damage = frame(tracker, {after});
    // The clip's 20..50 grown by one pixel each way is 19..51, hence 32 across and down.
    EXPECT_EQ(damage.x, 19);
    EXPECT_EQ(damage.y, 19);
    EXPECT_EQ(damage.width, 32);
    EXPECT_EQ(damage.height, 32);

    DrawBatch outside = squares(1, {{-50, -50}}, 20);
    frame(tracker, {outside});
    // The square spans -50..-30, and the moved corner at -40 is still left of 0 by more than the
    // margin.
    outside.vertices[0].x = -40;
    EXPECT_TRUE(frame(tracker, {outside}).isEmpty()) << "changes left of the window damage nothing";
}

// A stand-in cover finder: batches of texture 9 cover their bounding box.
void coveredByNine(const DrawBatch& batch, std::vector<PixelClip>& rects) {
    if (batch.texture != 9 || batch.vertices.empty()) return;
    float x0 = batch.vertices[0].x, y0 = batch.vertices[0].y, x1 = x0, y1 = y0;
    for (const DrawVertex& v : batch.vertices) {
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    // The casts cut off fractions, which is harmless here because the panels lie on whole pixels.
    rects.push_back(PixelClip{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                              static_cast<int>(y1 - y0)});
}

// The mover goes from x 50 to 60 at y 40, so with margins it touches 49..71 by 39..51. The panel
// at 40..100 by 20..80 hides all of that, while the one starting at 55 leaves 49..55 in view. A
// panel that itself moves is a visible change, and one drawn first hides nothing drawn after it.
TEST(SdlDamageTracker, ChangesHiddenUnderALaterUnchangedCoverDamageNothing) {
    struct Case {
        const char* name;
        DrawBatch coverBefore, coverAfter;
        bool coverFirst;  // drawn before the mover instead of after it
        bool damaged;
    };
    const DrawBatch panel = squares(9, {{40, 20}}, 60);
    const DrawBatch moved = squares(9, {{42, 20}}, 60);
    const Case cases[] = {
        {"under a still cover", panel, panel, false, false},
        {"the cover drawn first", panel, panel, true, true},
        {"the cover moved", panel, moved, false, true},
        {"partly outside the cover", squares(9, {{55, 20}}, 60), squares(9, {{55, 20}}, 60), false, true},
    };
    for (const Case& c : cases) {
        // A new tracker per case, so that no case is compared with the last frame of the one
        // before.
        SdlDamageTracker tracker;
        tracker.setCoverFinder(coveredByNine);
        auto draw = [&](float moverX, const DrawBatch& cover) {
            const DrawBatch mover = squares(1, {{moverX, 40}});
            return c.coverFirst ? frame(tracker, {cover, mover}) : frame(tracker, {mover, cover});
        };
        draw(50, c.coverBefore);
        const auto damage = draw(60, c.coverAfter);
        EXPECT_EQ(!damage.isEmpty(), c.damaged) << c.name;
        ASSERT_EQ(tracker.getCovers().size(), 1u) << c.name;
        // A cover carries its batch's position in the frame, counted from 0, and batches without
        // covers count too.
        EXPECT_EQ(tracker.getCovers()[0].batch, c.coverFirst ? 0u : 1u) << c.name;
    }
}

TEST(SdlDamageTracker, ASpriteAddedAtTheEndOfABatchDamagesItsOwnPlaceOnly) {
    SdlDamageTracker tracker;
    frame(tracker, {squares(1, {{0, 0}, {150, 80}})});
    // The first twelve vertices match the frame before, so just the six appended ones are damaged:
    // 100 - 1 and 10 - 1, with 10 + 2 each way.
    auto damage = frame(tracker, {squares(1, {{0, 0}, {150, 80}, {100, 10}})});
    EXPECT_EQ(damage.x, 99);
    EXPECT_EQ(damage.y, 9);
    EXPECT_EQ(damage.width, 12);
    EXPECT_EQ(damage.height, 12);
}

// Covers of a batch the same as in the frame before are kept from then; every other batch is
// asked about again, and the covers are always what asking about every batch would give.
TEST(SdlDamageTracker, CoversOfUnchangedBatchesAreKeptOthersAreFoundAgain) {
    SdlDamageTracker tracker;
    std::vector<TextureId> asked;
    SdlDamageTracker::CoverFinder finder = [&](const DrawBatch& batch, std::vector<PixelClip>& rects) {
        asked.push_back(batch.texture);
        coveredByNine(batch, rects);
    };
    tracker.setCoverFinder(finder);
    // Draws one more frame on the shared tracker, then compares both the batches asked about and
    // the covers held. The calls below build on each other, so moving or removing one changes what
    // the next should ask.
    auto expectCovers = [&](std::initializer_list<DrawBatch> batches, std::vector<TextureId> expectAsked,
                            const char* name) {
        asked.clear();
        frame(tracker, batches);
        EXPECT_EQ(asked, expectAsked) << name;
        std::vector<std::pair<std::size_t, PixelClip>> expected;
        std::size_t index = 0;
        for (const DrawBatch& batch : batches) {
            std::vector<PixelClip> rects;
            // Calls the rule directly rather than through finder, so working out the expected
            // covers does not add to asked.
            coveredByNine(batch, rects);
            for (const PixelClip& rect : rects) expected.emplace_back(index, rect);
            ++index;
        }
        std::vector<std::pair<std::size_t, PixelClip>> found;
        for (const auto& cover : tracker.getCovers()) found.emplace_back(cover.batch, cover.rect);
        EXPECT_EQ(found, expected) << name;
    };
    DrawBatch left = squares(9, {{10, 10}}, 30), right = squares(9, {{120, 10}}, 40);
    DrawBatch rightMoved = squares(9, {{125, 12}}, 40), extra = squares(9, {{60, 60}}, 20);
    left.texture = 9, right.texture = 9;
    auto mover = [](float x) { return squares(1, {{x, 40}}); };
    expectCovers({left, mover(50), right}, {9, 1, 9}, "the first frame");
    expectCovers({left, mover(60), right}, {1}, "only the mover changed");
    expectCovers({left, mover(60), rightMoved}, {9}, "the right panel moved");
    // Batches are matched by position: extra now meets left, left meets the mover and so on, so
    // all four are asked about although three of them have not changed themselves.
    expectCovers({extra, left, mover(60), rightMoved}, {9, 9, 1, 9}, "a batch added in front shifts all");
    tracker.invalidate();
    expectCovers({extra, left, mover(60), rightMoved}, {9, 9, 1, 9}, "a whole frame");
    // Setting a finder drops the kept covers even when it is the same one, since they may no
    // longer agree with its answers.
    tracker.setCoverFinder(finder);
    expectCovers({extra, left, mover(60), rightMoved}, {9, 9, 1, 9}, "a new finder");
    // The three remaining batches keep their positions and contents, so nothing is asked, yet the
    // cover of the batch that is gone must disappear from the list.
    expectCovers({extra, left, mover(60)}, {}, "the last batch gone");
}

// Whether a batch changed is decided by value, as vertex by vertex: zero and negative zero are
// the same coordinate, a coordinate that is not a number is never the same as itself.
TEST(SdlDamageTracker, BatchesCompareByValueNotByBits) {
    struct Case {
        const char* name;
        float before;
        float after;
        bool changed;
    };
    // A bitwise comparison would get two cases wrong: 0 and -0 differ in their bits, and this one
    // value has the same bits in both frames.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"same", 20.0f, 20.0f, false},
        {"zero and negative zero", 0.0f, -0.0f, false},
        {"not a number in both frames", nan, nan, true},
        {"moved", 20.0f, 21.0f, true},
    };
    for (const Case& c : cases) {
        SdlDamageTracker tracker;
        DrawBatch before = squares(1, {{0, 0}, {50, 50}});
        DrawBatch after = before;
        // One texture coordinate and one position are changed, both in the second square, so the
        // difference lies past the start of the batch.
        before.vertices[7].u = c.before;
        after.vertices[7].u = c.after;
        before.vertices[8].x = c.before;
        after.vertices[8].x = c.after;
        frame(tracker, {before});
        const auto damage = frame(tracker, {after});
        EXPECT_EQ(!damage.isEmpty(), c.changed) << c.name;
    }
}
