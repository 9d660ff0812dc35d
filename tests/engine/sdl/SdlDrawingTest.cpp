/*
 * Draws small scenes through a backend from openTestBackend and checks the pixels that end up in
 * the window. A drawing test runs beginFrame, drawBatch in paint order and present, then saves a
 * screenshot as a PNG and reads single pixels or the whole picture back from it. Textures are
 * known by the ids that loadTexture returns, with 0 standing for a load that failed. The last test
 * compares two backends: one that went through several frames and one that drew only the final
 * frame.
 */
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/EngineLog.h"

namespace {

// Two triangles covering the quad with the given corners (top-left, top-right, bottom-right,
// bottom-left), texture mapped upright.
void addQuad(DrawBatch& batch, DrawVertex tl, DrawVertex tr, DrawVertex br, DrawVertex bl) {
    // The quad is split along the tl-br diagonal, so those two corners are written twice.
    // Appending rather than assigning lets one batch hold several quads.
    batch.vertices.insert(batch.vertices.end(), {tl, tr, br, tl, br, bl});
}

}  // namespace

TEST(SdlDrawing, WindowOpensAtTheRequestedPixelSize) {
    auto backend = openTestBackend(320, 200);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->getWindowPixelSize(), Size(320, 200));
    EXPECT_FALSE(backend->getRendererName().empty());
    // These defaults are read from fresh options objects, not from the 320 x 200 window opened
    // above.
    EXPECT_EQ(SdlWindowOptions().width, 1280);
    EXPECT_EQ(SdlWindowOptions().height, 720);
    EXPECT_TRUE(SdlWindowOptions().resizable);
}

TEST(SdlDrawing, ColouredTrianglesFillWhatTheyCoverOnly) {
    auto backend = openTestBackend(100, 100);
    ASSERT_NE(backend, nullptr);
    backend->beginFrame(Color4(0, 0, 255, 255));
    DrawBatch batch;
    Color4 red(255, 0, 0, 255);
    // The slanted edge runs from (100, 0) to (0, 100), so points with x + y below 100 are covered.
    // (10, 10) sums to 20 and turns red, while (90, 90) sums to 180 and keeps the blue of
    // beginFrame.
    batch.vertices = {corner(0, 0, 0, 0, red), corner(100, 0, 0, 0, red), corner(0, 100, 0, 0, red)};
    backend->drawBatch(batch);
    backend->present();
    TempPath shot("triangle.png");
    ASSERT_TRUE(backend->saveScreenshot(shot.str()));
    EXPECT_EQ(pixelOfPng(shot.str(), 10, 10), 0xff0000u);
    EXPECT_EQ(pixelOfPng(shot.str(), 90, 90), 0x0000ffu);
    // Read after the screenshot on purpose: one present counts as one frame, and saving the window
    // adds none.
    EXPECT_EQ(backend->getPresentedFrameCount(), 1);
}

TEST(SdlDrawing, TexturedQuadFollowsAnyAffineMapping) {
    auto backend = openTestBackend(100, 100);
    ASSERT_NE(backend, nullptr);
    TempPath picture("four.png");
    Size size;
    TextureId texture = backend->loadTexture(writeQuartersPng(picture), size);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(size, Size(64, 64));

    // Turned a quarter to the right: the picture's top-left (red) lands top-right.
    DrawBatch batch;
    batch.texture = texture;
    // Corners are given in the picture's order, not the window's: its top-left goes to (100, 0),
    // its top-right to (100, 100), its bottom-right to (0, 100) and its bottom-left to (0, 0).
    addQuad(batch, corner(100, 0, 0, 0), corner(100, 100, 1, 0), corner(0, 100, 1, 1), corner(0, 0, 0, 1));
    backend->beginFrame(Color4(0, 0, 0, 255));
    backend->drawBatch(batch);
    backend->present();
    TempPath shot("rotated.png");
    ASSERT_TRUE(backend->saveScreenshot(shot.str()));
    // The samples lie 15 pixels in from the window's edges, well inside a quarter, so blending
    // between neighbouring quarters cannot reach them.
    EXPECT_EQ(pixelOfPng(shot.str(), 85, 15), 0xff0000u);
    EXPECT_EQ(pixelOfPng(shot.str(), 85, 85), 0x00ff00u);
    EXPECT_EQ(pixelOfPng(shot.str(), 15, 15), 0x0000ffu);
    EXPECT_EQ(pixelOfPng(shot.str(), 15, 85), 0xffffffu);

    // Vertex colour multiplies the texels.
    for (auto& v : batch.vertices) v.g = v.b = 0;
    backend->beginFrame(Color4(0, 0, 0, 255));
    backend->drawBatch(batch);
    backend->present();
    ASSERT_TRUE(backend->saveScreenshot(shot.str()));
    // This pixel was white in the frame before. White texels times a vertex colour with only red
    // left give pure red.
    EXPECT_EQ(pixelOfPng(shot.str(), 15, 85), 0xff0000u);
    backend->unloadTexture(texture);
}

TEST(SdlDrawing, ClipLimitsTheBatchAndFreedTexturesDrawNothing) {
    auto backend = openTestBackend(100, 100);
    ASSERT_NE(backend, nullptr);
    DrawBatch batch;
    batch.clip = PixelClip{0, 0, 50, 100};
    Color4 green(0, 255, 0, 255);
    addQuad(batch, corner(0, 0, 0, 0, green), corner(100, 0, 0, 0, green), corner(100, 100, 0, 0, green),
            corner(0, 100, 0, 0, green));
    backend->beginFrame(Color4(0, 0, 0, 255));
    backend->drawBatch(batch);
    DrawBatch stale = batch;
    // A default clip lifts the limit, so if this batch were drawn at all, its green would reach
    // (75, 50), which must stay black.
    stale.clip = PixelClip{};
    stale.texture = 12345;  // never made
    backend->drawBatch(stale);
    backend->present();
    TempPath shot("clip.png");
    ASSERT_TRUE(backend->saveScreenshot(shot.str()));
    EXPECT_EQ(pixelOfPng(shot.str(), 25, 50), 0x00ff00u);
    EXPECT_EQ(pixelOfPng(shot.str(), 75, 50), 0x000000u);
}

TEST(SdlDrawing, MissingOrBrokenPictureIsLoggedNotFatal) {
    auto backend = openTestBackend();
    ASSERT_NE(backend, nullptr);
    // Silences the two warnings the test provokes. They are still counted while quiet, which the
    // before + 2 check relies on.
    EngineLog::setQuiet(true);
    int before = EngineLog::getWarningCount();
    Size size(7, 7);
    EXPECT_EQ(backend->loadTexture("/nonexistent/picture.png", size), 0u);
    TempPath broken("broken.png");
    FILE* file = std::fopen(broken.str().c_str(), "wb");
    // The first four bytes match a real PNG signature and the rest does not, so a look at the
    // opening bytes alone would take it for a picture.
    std::fputs("\x89PNG not really", file);
    std::fclose(file);
    EXPECT_EQ(backend->loadTexture(broken.str(), size), 0u);
    EngineLog::setQuiet(false);
    EXPECT_EQ(EngineLog::getWarningCount(), before + 2);
    // Neither id belongs to a texture made here. Nothing is checked afterwards: the test passes if
    // both calls simply return.
    backend->unloadTexture(0);
    backend->unloadTexture(999);
}

// Redrawing only what changed must leave exactly the pixels a full redraw gives.
TEST(SdlDrawing, PartialRedrawMatchesAFullRedraw) {
    TempPath picture("quarters.png");
    auto drawScene = [&](SdlBackend& backend, TextureId texture, float offset) {
        backend.beginFrame(Color4(10, 60, 30, 255));
        for (int i = 0; i < 4; ++i) {
            DrawBatch batch;
            batch.texture = texture;
            // The squares are 30 wide and start at 10, 50, 90 and 130, and only the third moves.
            // At offset 25 it spans 115 to 145 and overlaps the fourth; at 12 it spans 102 to 132,
            // so ground painted by the earlier frames has to come back.
            float x = 10.0f + i * 40.0f + (i == 2 ? offset : 0.0f);
            addQuad(batch, corner(x, 10, 0, 0), corner(x + 30, 10, 1, 0), corner(x + 30, 60, 1, 1),
                    corner(x, 60, 0, 1));
            backend.drawBatch(batch);
        }
        backend.present();
    };
    auto moved = openTestBackend(200, 100);
    ASSERT_NE(moved, nullptr);
    Size size;
    TextureId texture = moved->loadTexture(writeQuartersPng(picture), size);
    drawScene(*moved, texture, 0);
    drawScene(*moved, texture, 25);  // third square slides over the fourth
    drawScene(*moved, texture, 12);
    TempPath partialShot("partial.png");
    ASSERT_TRUE(moved->saveScreenshot(partialShot.str()));
    moved.reset();

    auto fresh = openTestBackend(200, 100);
    ASSERT_NE(fresh, nullptr);
    // Ids belong to the backend that made them, so the picture is loaded again here.
    texture = fresh->loadTexture(picture.str(), size);
    drawScene(*fresh, texture, 12);
    TempPath fullShot("full.png");
    ASSERT_TRUE(fresh->saveScreenshot(fullShot.str()));
    auto partial = pixelsOfPng(partialShot.str());
    // Settles the size first, so that two empty results cannot pass as a match.
    ASSERT_EQ(partial.size(), 200u * 100u);
    EXPECT_TRUE(partial == pixelsOfPng(fullShot.str()));
}
