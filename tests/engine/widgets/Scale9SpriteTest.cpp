/*
 * Checks a sprite that is drawn as nine stretched patches, made from a picture file, a sprite
 * frame or a frame's name. Most tests size and place a panel, draw one frame in the headless
 * backend and read the textured vertices back: their number tells which patches were drawn, their
 * positions whether patches meet, and their coordinates which texels are used. Others call
 * pictureToUv directly, with no drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>

#include "WidgetTestBench.h"
#include "engine/widgets/Scale9Sprite.h"

namespace {

// Writes the start of a PNG file of width x height: enough for a picture's size to be read.
std::string writePngHeader(const std::string& name, std::uint32_t width, std::uint32_t height) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream out(path, std::ios::binary);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                       0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    out.write(reinterpret_cast<const char*>(signature), sizeof signature);
    // Width comes before height, each with its most significant byte first, as PNG stores numbers:
    // 200 becomes 0, 0, 0, 200.
    for (std::uint32_t value : {width, height}) {
        const unsigned char bytes[] = {
            static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
            static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
        out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    const unsigned char rest[] = {8, 6, 0, 0, 0, 0, 0, 0, 0};
    out.write(reinterpret_cast<const char*>(rest), sizeof rest);
    // The stream is closed as the function returns, so the bytes are in the file before the caller
    // opens it.
    return path;
}

class Scale9SpriteTest : public WidgetTestBench {
protected:
    // The textured triangles of the last frame.
    std::vector<DrawVertex> texturedVertices() const {
        std::vector<DrawVertex> vertices;
        for (const DrawBatch& batch : backend_->batches) {
            if (batch.texture != 0)
                vertices.insert(vertices.end(), batch.vertices.begin(), batch.vertices.end());
        }
        return vertices;
    }

    void drawFrame() {
        // The redraw has to be asked for before advancing, so that the batches show the scene as
        // it stands now.
        engine_->getDirector().requestRedraw();
        engine_->advance();
    }
};

TEST_F(Scale9SpriteTest, CutOfAFileStretchedInNinePatches) {
    const std::string file = writePngHeader("dialog_bg.png", 200, 100);
    // The cut is the left 110 x 100 of a 200 x 100 picture. The centre ends at 70 on both axes,
    // which leaves a right border of 40 but a bottom one of only 30.
    RefPtr<Scale9Sprite> panel =
        Scale9Sprite::createWithFile(file, Rect(0, 0, 110, 110 - 10), Rect(30, 30, 40, 40));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getOriginalSize(), Size(110, 100));
    EXPECT_EQ(panel->getContentSize(), Size(110, 100)) << "starts at the picture's size";
    panel->setPreferredSize(Size(600, 375));
    EXPECT_EQ(panel->getContentSize(), Size(600, 375));
    const auto patches = panel->getPatches();
    EXPECT_EQ(patches[0].target, Rect(0, 345, 30, 30));
    EXPECT_EQ(patches[8].target, Rect(560, 0, 40, 30));

    panel->setPosition(427, 240);
    scene_->addChild(panel);
    drawFrame();
    const std::vector<DrawVertex> vertices = texturedVertices();
    EXPECT_EQ(vertices.size(), 9u * 6u) << "two triangles per patch";
    // The maxima of u and v start at 0, their lowest value, while the x limits start far outside
    // the window so that the first vertex replaces them.
    float maxU = 0.0f, maxV = 0.0f, minX = 1e9f, maxX = -1e9f;
    for (const DrawVertex& v : vertices) {
        maxU = std::max(maxU, v.u);
        maxV = std::max(maxV, v.v);
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    // The cut ends at pixel 110 of 200 across but takes the full height, so u stops at 0.55 while
    // v reaches 1.
    EXPECT_FLOAT_EQ(maxU, 110.0f / 200.0f) << "nothing outside the cut is drawn";
    EXPECT_FLOAT_EQ(maxV, 1.0f);
    // The position marks the middle of the panel, so it reaches half its width, 300, to each side.
    EXPECT_FLOAT_EQ(minX, 427.0f - 300.0f);
    EXPECT_FLOAT_EQ(maxX, 427.0f + 300.0f);
}

TEST_F(Scale9SpriteTest, UnreadableFileOrMissingFrameGivesNothing) {
    // Each way of making a sprite reports failure with a null reference, which callers have to
    // test before use.
    EXPECT_FALSE(Scale9Sprite::createWithFile("/no/such/picture.png"));
    EXPECT_FALSE(Scale9Sprite::createWithSpriteFrameName("absent.png"));
    EXPECT_FALSE(Scale9Sprite::createWithSpriteFrame(nullptr));
}

TEST_F(Scale9SpriteTest, TextureCoordinatesFollowTheSheetCell) {
    // Only the size counts here, because the coordinates are divided by it; this sheet is never
    // drawn.
    RefPtr<Texture> sheet = makeRef<Texture>(nullptr, 0, Size(100, 200), "sheet.png");
    struct Case {
        bool rotated;
        Vec2 picturePoint;
        Vec2 expectedUv;
    };
    // The cell's picture is 30 x 40; rotated, it is stored 40 wide and 30 high at (10, 20).
    const Case cases[] = {
        {false, {0, 0}, {0.10f, 0.10f}}, {false, {30, 40}, {0.40f, 0.30f}},
        {true, {0, 0}, {0.50f, 0.10f}},   // top-left of the picture: top-right of the cell
        {true, {30, 0}, {0.50f, 0.25f}},  // top-right: bottom-right of the cell
        {true, {0, 40}, {0.10f, 0.10f}},  // bottom-left: top-left of the cell
    };
    for (const Case& c : cases) {
        // The rect gives the picture's upright size, 30 x 40, even when the cell is stored turned.
        RefPtr<SpriteFrame> frame =
            SpriteFrame::createWithTexture(sheet.get(), Rect(10, 20, 30, 40), c.rotated);
        RefPtr<Scale9Sprite> sprite = Scale9Sprite::createWithSpriteFrame(frame.get());
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->getOriginalSize(), Size(30, 40));
        // For a turned cell the picture's y runs leftwards from the cell's right edge and its x
        // runs down. Point (30, 0) is thus at sheet pixel (10 + 40, 20 + 30) = (50, 50), which
        // over 100 x 200 gives (0.50, 0.25).
        const Vec2 uv = sprite->pictureToUv(c.picturePoint);
        EXPECT_NEAR(uv.x, c.expectedUv.x, 1e-6)
            << c.rotated << " " << c.picturePoint.x << "," << c.picturePoint.y;
        EXPECT_NEAR(uv.y, c.expectedUv.y, 1e-6)
            << c.rotated << " " << c.picturePoint.x << "," << c.picturePoint.y;
    }
}

TEST_F(Scale9SpriteTest, TintAndOpacityReachEveryPatch) {
    addFrame("all_dialog2.png", Size(123, 123));
    RefPtr<Scale9Sprite> panel =
        Scale9Sprite::createWithSpriteFrameName("all_dialog2.png", Rect(30, 30, 63, 63));
    ASSERT_TRUE(panel);
    // The centre of 63 leaves borders of 30 all round in a 123-pixel picture, so at this size all
    // nine patches have an area and give 54 vertices.
    panel->setContentSize(Size(834, 400));
    panel->setColor(Color3(200, 100, 50));
    panel->setOpacity(128);
    panel->setPosition(427, 240);
    scene_->addChild(panel);
    drawFrame();
    const std::vector<DrawVertex> vertices = texturedVertices();
    ASSERT_EQ(vertices.size(), 54u);
    for (const DrawVertex& v : vertices) {
        // The colour arrives as it was set, not multiplied by the opacity, which travels in alpha
        // alone.
        EXPECT_EQ(v.r, 200);
        EXPECT_EQ(v.g, 100);
        EXPECT_EQ(v.b, 50);
        EXPECT_EQ(v.a, 128);
    }
}

TEST_F(Scale9SpriteTest, ShrunkBelowItsBordersDrawsOnlyTheCorners) {
    addFrame("btn.png", Size(90, 60));
    RefPtr<Scale9Sprite> sprite = Scale9Sprite::createWithSpriteFrameName("btn.png", Rect(30, 20, 30, 20));
    // The borders need 30 + 30 across and 20 + 20 down, twice what is given, so they halve to 15
    // and 10. The middle row and column are left with nothing, and those five patches are skipped.
    sprite->setPreferredSize(Size(30, 20));
    sprite->setPosition(100, 100);
    scene_->addChild(sprite);
    drawFrame();
    EXPECT_EQ(texturedVertices().size(), 4u * 6u);
}

// The nine patches of a dialog as the game scales them, at window sizes whose pixels do not
// line up with design points: every patch edge lands on a whole pixel, and the patches tile
// the panel's box (the distinct edges are exactly the four grid lines of each axis).
TEST_F(Scale9SpriteTest, PatchesMeetOnWholePixelsWithoutGaps) {
    const Size windows[] = {{1280, 720}, {1366, 768}, {1000, 563}, {854, 480}};
    for (const Size window : windows) {
        // The resize is injected first and taken in by the advance after it, so the panel is built
        // and drawn at the new window size.
        backend_->injectResize(static_cast<int>(window.width), static_cast<int>(window.height));
        engine_->advance();
        addFrame("orange_dialog_bg.png", Size(110, 110));
        RefPtr<Scale9Sprite> panel =
            Scale9Sprite::createWithSpriteFrameName("orange_dialog_bg.png", Rect(30, 30, 40, 40));
        ASSERT_TRUE(panel);
        panel->setPreferredSize(Size(600, 375));
        // The odd scale and position keep edges off whole pixels by themselves: at 854 x 480 the
        // left edge would fall at 427.3 - 600 * 0.71 / 2 = 214.3.
        panel->setScaleX(0.71f);
        panel->setScaleY(0.66f);
        panel->setPosition(427.3f, 240.7f);
        scene_->addChild(panel);
        drawFrame();
        const std::vector<DrawVertex> vertices = texturedVertices();
        ASSERT_EQ(vertices.size(), 9u * 6u) << window.width;
        std::set<float> xs, ys;
        for (const DrawVertex& v : vertices) {
            // Exact comparison is meant: a rounded edge is a whole number with no remainder.
            EXPECT_EQ(v.x, std::round(v.x)) << window.width;
            EXPECT_EQ(v.y, std::round(v.y)) << window.width;
            // Two neighbours that rounded their common edge differently would add a fifth value to
            // the set.
            xs.insert(v.x);
            ys.insert(v.y);
        }
        EXPECT_EQ(xs.size(), 4u) << "shared vertical edges at " << window.width;
        EXPECT_EQ(ys.size(), 4u) << "shared horizontal edges at " << window.width;
        // Without this the next window size would draw two panels and the vertex count would
        // double.
        panel->removeFromParent();
    }
}

// Turned, the patches cannot sit on whole pixels, but neighbours still share their corners
// exactly: a 4 x 4 grid has 16 distinct corners.
TEST_F(Scale9SpriteTest, TurnedPatchesShareTheirCorners) {
    addFrame("panel.png", Size(110, 110));
    RefPtr<Scale9Sprite> panel = Scale9Sprite::createWithSpriteFrameName("panel.png", Rect(30, 30, 40, 40));
    panel->setPreferredSize(Size(300, 200));
    panel->setRotation(17.0f);
    panel->setScale(0.83f);
    panel->setPosition(400.2f, 230.6f);
    scene_->addChild(panel);
    drawFrame();
    const std::vector<DrawVertex> vertices = texturedVertices();
    ASSERT_EQ(vertices.size(), 9u * 6u);
    std::set<std::pair<float, float>> corners;
    for (const DrawVertex& v : vertices) corners.insert({v.x, v.y});
    // The pairs are compared bit for bit, so a corner worked out separately for two patches, with
    // a different last digit, would count twice and push the number past 16.
    EXPECT_EQ(corners.size(), 16u);
}

// A renderer that turns texture coordinates back into whole texels by truncation must find
// the texel a patch starts at, not the one before it.
TEST_F(Scale9SpriteTest, TexelEdgesSurviveTruncation) {
    for (const float width : {110.0f, 123.0f, 1000.0f, 1024.0f, 2048.0f, 637.0f}) {
        RefPtr<Texture> sheet = makeRef<Texture>(nullptr, 0, Size(width, width), "sheet.png");
        RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(sheet.get(), Rect(0, 0, width, width));
        RefPtr<Scale9Sprite> sprite = Scale9Sprite::createWithSpriteFrame(frame.get());
        // The end value is included, because the far edge of the last texel is a coordinate that
        // patches use too.
        for (int texel = 0; texel <= static_cast<int>(width); ++texel) {
            const Vec2 uv = sprite->pictureToUv(Vec2(static_cast<float>(texel), static_cast<float>(texel)));
            // A quotient a hair too low, multiplied back, might give 36.99999 and truncate to 36
            // instead of 37. The coordinate may therefore err upwards, but the last check holds it
            // within a millionth of the true value.
            ASSERT_EQ(static_cast<int>(uv.x * width), texel) << width;
            ASSERT_EQ(static_cast<int>(uv.y * width), texel) << width;
            ASSERT_NEAR(uv.x, texel / width, 1e-6) << width;
        }
    }
}

}  // namespace
