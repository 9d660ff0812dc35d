/*
 * Draws the same scene in two ways and requires identical pixels: a quad in the engine's corner
 * order against the same quad in another order, and a window updated over several frames against
 * one drawn once. Pixels travel from a generated PNG through texture, batch, present and
 * screenshot to a second PNG that is read back. The last test skips the window and feeds batches
 * straight to the damage tracker, which needs one frame before it can report changes from it.
 */
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/backend/sdl/SdlDamageTracker.h"

namespace {

// Texture coordinates of a quad's corners: left, right, top, bottom edges (a flip swaps a pair).
struct Mapping {
    float left = 0, right = 1, top = 0, bottom = 1;
};

// The quad as the engine's renderer writes it: (bottom-left, bottom-right, top-left) and
// (top-left, bottom-right, top-right); the backend may draw it as one rectangle copy.
void addEngineQuad(DrawBatch& batch, float x, float y, float w, float h, Mapping m, Color4 c) {
    DrawVertex bl = corner(x, y + h, m.left, m.bottom, c), br = corner(x + w, y + h, m.right, m.bottom, c);
    DrawVertex tl = corner(x, y, m.left, m.top, c), tr = corner(x + w, y, m.right, m.top, c);
    // Corners are appended, so one batch can hold several quads.
    batch.vertices.insert(batch.vertices.end(), {bl, br, tl, tl, br, tr});
}

// The same quad in another corner order, which the backend always fills as two triangles.
void addTriangleQuad(DrawBatch& batch, float x, float y, float w, float h, Mapping m, Color4 c) {
    DrawVertex bl = corner(x, y + h, m.left, m.bottom, c), br = corner(x + w, y + h, m.right, m.bottom, c);
    DrawVertex tl = corner(x, y, m.left, m.top, c), tr = corner(x + w, y, m.right, m.top, c);
    // Both orders split the quad along the same diagonal, top-left to bottom-right; only the
    // sequence of corners differs.
    batch.vertices.insert(batch.vertices.end(), {tl, tr, br, tl, br, bl});
}

using QuadAdder = void (*)(DrawBatch&, float, float, float, float, Mapping, Color4);

// Each call opens its own backend, so nothing from an earlier frame can affect the result. An
// empty vector means that opening or saving failed.
std::vector<Uint32> drawnPixels(QuadAdder add, Mapping mapping, Color4 colour, const TempPath& picture) {
    auto backend = openTestBackend(100, 100);
    if (!backend) return {};
    Size size;
    DrawBatch batch;
    batch.texture = backend->loadTexture(picture.str(), size);
    // At 64 x 64 the picture is drawn unscaled, one texel per pixel, over columns and rows 18 to
    // 81.
    add(batch, 18, 18, 64, 64, mapping, colour);
    DrawBatch plain;  // an untextured bar beside it
    add(plain, 2, 2, 10, 90, Mapping{}, Color4(200, 100, 50, 255));
    backend->beginFrame(Color4(0, 0, 0, 255));
    backend->drawBatch(batch);
    backend->drawBatch(plain);
    backend->present();
    TempPath shot("upright.png");
    if (!backend->saveScreenshot(shot.str())) return {};
    return pixelsOfPng(shot.str());
}

}  // namespace

TEST(SdlUprightQuad, RectangleCopyLooksAsItsTrianglesDo) {
    TempPath picture("quarters.png");
    writeQuartersPng(picture);
    struct Case {
        const char* name;
        Mapping mapping;
        Color4 colour;
    };
    // Alpha 128 lets the last case show a doubled seam: a pixel on the diagonal blended twice
    // would differ from the copied one.
    const Case cases[] = {
        {"upright", Mapping{}, Color4(255, 255, 255, 255)},
        {"flipped left to right", Mapping{1, 0, 0, 1}, Color4(255, 255, 255, 255)},
        {"flipped top to bottom", Mapping{0, 1, 1, 0}, Color4(255, 255, 255, 255)},
        {"tinted and half clear", Mapping{}, Color4(255, 0, 255, 128)},
    };
    for (const Case& c : cases) {
        auto asRectangle = drawnPixels(addEngineQuad, c.mapping, c.colour, picture);
        auto asTriangles = drawnPixels(addTriangleQuad, c.mapping, c.colour, picture);
        // Checked first because two failed runs would both be empty and compare equal.
        ASSERT_EQ(asRectangle.size(), 100u * 100u) << c.name;
        EXPECT_TRUE(asRectangle == asTriangles) << c.name;
    }
    // The flip shows: red (the picture's top-left) lands top-right.
    auto flipped = drawnPixels(addEngineQuad, Mapping{1, 0, 0, 1}, Color4(255, 255, 255, 255), picture);
    ASSERT_EQ(flipped.size(), 100u * 100u);
    // Row 25, column 70 is 52 pixels into the quad, which mirrored is texel column 63 - 52 = 11,
    // in the red half. Column 30 below is 12 in, giving texel column 51, in the green half.
    EXPECT_EQ(flipped[25 * 100 + 70] & 0xffffffu, 0xff0000u);
    EXPECT_EQ(flipped[25 * 100 + 30] & 0xffffffu, 0x00ff00u);
}

TEST(SdlUprightQuad, FarApartMoversAreRedrawnApartAndMatchAFullRedraw) {
    TempPath picture("quarters.png");
    writeQuartersPng(picture);
    auto drawScene = [](SdlBackend& backend, TextureId texture, float shift) {
        backend.beginFrame(Color4(10, 60, 30, 255));
        DrawBatch background;
        background.texture = texture;
        // Fills the window, so each redrawn part must pick the same texels from the stretched
        // picture as a full draw does.
        addEngineQuad(background, 0, 0, 300, 200, Mapping{}, Color4(255, 255, 255, 255));  // scaled up
        backend.drawBatch(background);
        DrawBatch movers;
        movers.texture = texture;
        addEngineQuad(movers, 10 + shift, 10, 20, 20, Mapping{}, Color4(255, 255, 255, 255));
        addEngineQuad(movers, 250 - shift, 150, 20, 20, Mapping{1, 0, 0, 1}, Color4(255, 255, 255, 255));
        backend.drawBatch(movers);
        backend.present();
    };
    auto moved = openTestBackend(300, 200);
    ASSERT_NE(moved, nullptr);
    Size size;
    TextureId texture = moved->loadTexture(picture.str(), size);
    // The small quads approach each other, and 7.5 puts them at half-pixel positions. The last
    // frame equals the one drawn below; only the frames before it differ.
    for (float shift : {0.0f, 3.0f, 7.5f, 12.0f}) drawScene(*moved, texture, shift);
    TempPath partialShot("partial.png");
    ASSERT_TRUE(moved->saveScreenshot(partialShot.str()));
    moved.reset();

    auto fresh = openTestBackend(300, 200);
    ASSERT_NE(fresh, nullptr);
    // Loaded again because the texture has to exist in this backend, not the closed one.
    texture = fresh->loadTexture(picture.str(), size);
    drawScene(*fresh, texture, 12.0f);
    TempPath fullShot("full.png");
    ASSERT_TRUE(fresh->saveScreenshot(fullShot.str()));
    auto partial = pixelsOfPng(partialShot.str());
    ASSERT_EQ(partial.size(), 300u * 200u);
    EXPECT_TRUE(partial == pixelsOfPng(fullShot.str()));
}

TEST(SdlUprightQuad, DamageOfFarApartChangesIsTwoAreasInsideTheirBounds) {
    SdlDamageTracker tracker;
    auto frame = [&](float shift) {
        DrawBatch batch;
        batch.texture = 1;
        addEngineQuad(batch, 10 + shift, 10, 10, 10, Mapping{}, Color4(255, 255, 255, 255));
        addEngineQuad(batch, 150 - shift, 70, 10, 10, Mapping{}, Color4(255, 255, 255, 255));
        tracker.beginFrame(Color4(0, 0, 0, 255), Size(200, 100));
        tracker.addBatch(batch);
        return tracker.finishFrame();
    };
    // Gives the tracker a previous frame to compare with; its own damage is of no interest.
    frame(0);
    SdlDamageTracker::Damage damage = frame(2);
    ASSERT_FALSE(damage.whole);
    ASSERT_EQ(damage.areas.size(), 2u);
    long covered = 0;
    for (const PixelClip& area : damage.areas) {
        covered += static_cast<long>(area.width) * area.height;
        EXPECT_GE(area.x, damage.x);
        EXPECT_LE(area.x + area.width, damage.x + damage.width);
    }
    // The areas together must cover less than a tenth of the bounding rectangle.
    EXPECT_LT(covered * 10, static_cast<long>(damage.width) * damage.height) << "the gap is not redrawn";
    // The left quad goes from 10..20 to 12..22 and the right one from 150..160 to 148..158. Old
    // and new places together span 10 to 160, and one pixel of margin on each side gives 9 and
    // 161.
    EXPECT_EQ(damage.x, 9);
    EXPECT_EQ(damage.x + damage.width, 161);
}
