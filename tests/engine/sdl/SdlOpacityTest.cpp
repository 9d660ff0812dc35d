// Opaque pictures: which texels are opaque, which batches hide an area, and that drawing them
// unblended and skipping what they hide leaves exactly the pixels of drawing everything blended.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/backend/sdl/SdlBatchPainter.h"
#include "engine/backend/sdl/SdlOpacityMap.h"

namespace {

// A 32 x 32 picture: opaque throughout but for a clear column at x = 20 and a half-clear texel
// at (5, 28).
SDL_Surface* makeColumnPicture() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < 32; ++y) {
        // Rows lie pitch bytes apart, which may be more than the texels need, so the row is found
        // in bytes before it is read as 32-bit texels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < 32; ++x) {
            // The half-clear texel sits in row 28, so columns 0 to 19 are opaque in rows 0 to 27.
            // The tests below cut their opaque parts from that block.
            const Uint8 alpha = x == 20 ? 0 : (x == 5 && y == 28 ? 128 : 255);
            // Red grows with x and green with y, so a picture drawn one texel off or at a slightly
            // different scale gives different pixels.
            row[x] =
                SDL_MapRGBA(surface->format, static_cast<Uint8>(x * 8), static_cast<Uint8>(y * 8), 90, alpha);
        }
    }
    // The caller frees the surface.
    return surface;
}

// A 40 x 40 panel with soft edges: clear in its outer three texels, half clear in the next two,
// opaque inside.
SDL_Surface* makeSoftPanelPicture() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < 40; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < 40; ++x) {
            // The distance to the nearest border, 0 on the rim and 19 in the middle. Texel (3, 20)
            // gives 3 and is half clear, (5, 20) gives 5 and is opaque, so the opaque part is the
            // 30 x 30 block starting at (5, 5).
            const int edge = std::min({x, y, 39 - x, 39 - y});
            const Uint8 alpha = edge < 3 ? 0 : (edge < 5 ? 128 : 255);
            row[x] = SDL_MapRGBA(surface->format, 200, static_cast<Uint8>(x * 6), static_cast<Uint8>(y * 6),
                                 alpha);
        }
    }
    return surface;
}

// As a vertex colour this leaves the texels as they are, since colours multiply.
const Color4 kWhite(255, 255, 255, 255);

// The quad as the engine writes a sprite: texels (u0, v0)-(u1, v1) onto (x, y, w, h).
void addSprite(DrawBatch& batch, float x, float y, float w, float h, Color4 c = kWhite, float u0 = 0,
               float v0 = 0, float u1 = 1, float v1 = 1) {
    // The first two vertices written are the bottom corners. A test below swaps their x values to
    // spoil the rectangle, so it depends on this order.
    DrawVertex bl = corner(x, y + h, u0, v1, c), br = corner(x + w, y + h, u1, v1, c);
    DrawVertex tl = corner(x, y, u0, v0, c), tr = corner(x + w, y, u1, v0, c);
    batch.vertices.insert(batch.vertices.end(), {bl, br, tl, tl, br, tr});
}

}  // namespace

TEST(SdlOpacityMap, OpaqueRectanglesAreThoseWithoutAClearTexel) {
    SDL_Surface* picture = makeColumnPicture();
    // The surface is freed right after this, so the map must hold what it needs and not point into
    // the pixels.
    const SdlOpacityMap map = SdlOpacityMap::of(picture);
    SDL_FreeSurface(picture);
    struct Case {
        const char* name;
        int x, y, w, h;
        bool opaque;
    };
    // The rectangles stop exactly at the limits. Columns 21 to 31 end at the picture's edge and
    // are opaque, but one column more reaches outside and is not. An empty rectangle does not
    // count as opaque either.
    const Case cases[] = {
        {"left of the column", 0, 0, 20, 28, true}, {"right of the column", 21, 0, 11, 32, true},
        {"across the column", 15, 0, 10, 5, false}, {"on the half-clear texel", 5, 28, 1, 1, false},
        {"beside it", 6, 28, 14, 4, true},          {"past the right edge", 21, 0, 12, 32, false},
        {"above the top", 0, -1, 4, 4, false},      {"empty", 0, 0, 0, 4, false},
    };
    for (const Case& c : cases) EXPECT_EQ(map.isOpaque(c.x, c.y, c.w, c.h), c.opaque) << c.name;

    SDL_Surface* panel = makeSoftPanelPicture();
    const SdlOpacityMap soft = SdlOpacityMap::of(panel);
    SDL_FreeSurface(panel);
    struct InsetCase {
        const char* name;
        int x, y, w, h;
        int inset;
    };
    // The inset is how many texels to drop on all four sides so that only opaque ones remain, or
    // -1 if nothing would remain. The whole panel needs 5, its middle 0. The strip is only 4 rows
    // high and those rows hold no opaque texel, so no inset helps.
    const InsetCase insets[] = {
        {"the whole panel", 0, 0, 40, 40, 5},   {"its opaque middle", 5, 5, 30, 30, 0},
        {"a corner piece", 0, 0, 20, 20, 5},    {"a strip along the edge", 0, 0, 40, 4, -1},
        {"past the picture", 0, 0, 41, 40, -1},
    };
    for (const InsetCase& c : insets) EXPECT_EQ(soft.opaqueInset(c.x, c.y, c.w, c.h), c.inset) << c.name;
    // Dropping 12 leaves columns and rows 12 to 19, just short of the clear column. Dropping 11
    // would still include column 20.
    EXPECT_EQ(map.opaqueInset(0, 0, 32, 32), 12) << "the clear column at x = 20 is left out from 12 in";
    // Columns 12 to 27 have the clear column in their middle. Dropping 7 still leaves 19 and 20,
    // and dropping 8 leaves nothing.
    EXPECT_EQ(map.opaqueInset(12, 0, 16, 32), -1) << "a clear column through the middle";

    SDL_Surface* solid = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
    EXPECT_TRUE(SdlOpacityMap::of(solid).isOpaque(0, 0, 8, 8)) << "no alpha channel";
    // A map describes the surface as it was when of ran, so it is built again after the key is
    // set.
    SDL_SetColorKey(solid, SDL_TRUE, 0);
    EXPECT_FALSE(SdlOpacityMap::of(solid).isOpaque(0, 0, 8, 8)) << "a colour key may clear any texel";
    SDL_FreeSurface(solid);
    // A palette picture, like the null surface below, yields a map that vouches for nothing, so a
    // caller keeps blending.
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 8, SDL_PIXELFORMAT_INDEX8);
    EXPECT_FALSE(SdlOpacityMap::of(indexed).isOpaque(0, 0, 8, 8));
    SDL_FreeSurface(indexed);
    EXPECT_FALSE(SdlOpacityMap::of(nullptr).isOpaque(0, 0, 1, 1));
}

// Draws with an SDL software renderer into a surface in memory, whose pixels draw can read
// directly. The backend is never drawn to: opening it starts SDL. The texture and the opacity map
// come from the same picture, since the map must describe the texels that are really drawn. SetUp
// makes the SDL objects and TearDown frees them.
class SdlOpaqueDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(backend, nullptr);  // SDL started
        // 32 bits a pixel without alpha. The top byte has no meaning, and draw masks it away.
        target = SDL_CreateRGBSurfaceWithFormat(0, 120, 80, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(target, nullptr);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
        SDL_Surface* picture = makeColumnPicture();
        texture = SDL_CreateTextureFromSurface(renderer, picture);
        opacity = SdlOpacityMap::of(picture);
        SDL_FreeSurface(picture);
        ASSERT_NE(texture, nullptr);
    }
    void TearDown() override {
        // Freed in the reverse order of their making, because the texture belongs to the renderer
        // and the renderer draws into target. The null checks matter because googletest runs
        // TearDown even when an assertion stopped SetUp halfway.
        if (texture != nullptr) SDL_DestroyTexture(texture);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (target != nullptr) SDL_FreeSurface(target);
    }
    // Pixels after drawing a striped ground and then batch over it, inside limit (twice, so
    // scaled copies are made and used), with or without the opaque shortcuts.
    std::vector<Uint32> draw(const DrawBatch& batch, const PixelClip& limit, bool useOpacity) {
        // A new painter for each call, so scaled copies made with the shortcuts on cannot slip
        // into the run with them off.
        SdlBatchPainter painter(renderer);
        painter.setBakeScaledCopies(true);
        painter.setFrameSize(120, 80);
        painter.setOpacity(texture, opacity);
        painter.setUseOpacity(useOpacity);
        painter.setWindowFormat(target->format->format);
        for (int frame = 0; frame < 2; ++frame) {
            // Lifts the clip left by the previous frame, or the second frame's stripes would be
            // cut to limit.
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            // Twelve stripes of 10 pixels fill the width of 120, each in its own shade. Ground
            // that shows through where it should not, or is missing where it should show,
            // therefore changes pixels.
            for (int stripe = 0; stripe < 12; ++stripe) {
                SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(stripe * 20), 40, 200, 255);
                SDL_Rect rect{stripe * 10, 0, 10, 80};
                SDL_RenderFillRect(renderer, &rect);
            }
            // The texture and renderer outlive the painter, so blending is set again before each
            // paint and does not depend on how the last one left it.
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            // The limit goes both to the renderer as its clip and to paint as an argument. A limit
            // that is not enabled must become a null clip, not an empty rectangle.
            SDL_Rect clip{limit.x, limit.y, limit.width, limit.height};
            SDL_RenderSetClipRect(renderer, limit.isEnabled() ? &clip : nullptr);
            painter.paint(batch, texture, limit);
            painter.finishFrame();
        }
        // SDL may hold drawing commands back in a queue, so they are flushed before the surface is
        // read.
        SDL_RenderFlush(renderer);
        std::vector<Uint32> pixels;
        // pitch is in bytes and a pixel takes four, hence the division to step from row to row.
        for (int y = 0; y < target->h; ++y)
            for (int x = 0; x < target->w; ++x)
                pixels.push_back(static_cast<Uint32*>(target->pixels)[y * (target->pitch / 4) + x] &
                                 0xffffffu);
        return pixels;
    }

    std::unique_ptr<SdlBackend> backend = openTestBackend();
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SdlOpacityMap opacity;
};

TEST_F(SdlOpaqueDrawing, UnblendedOpaquePartsLookAsBlendedOnes) {
    struct Case {
        const char* name;
        float x, y, w, h;
        Color4 colour;
        float u0, v0, u1, v1;
        PixelClip limit;
    };
    // 20 / 32 = 0.625 is the left edge of the clear column, so u from 0 to column takes in opaque
    // texels only.
    const float column = 20.0f / 32.0f;
    // Pairs opaque parts with the things that could upset a shortcut. The scaled case stretches 20
    // x 28 texels to 50 x 60 pixels, which is 2.5 times across and about 2.14 times down. The
    // flipped one runs u backwards, and the half-clear colour makes opaque texels need blending
    // after all.
    const Case cases[] = {
        {"opaque part, 1:1", 10, 10, 20, 28, kWhite, 0, 0, column, 28.0f / 32.0f, PixelClip{}},
        {"opaque part, scaled", 10, 5, 50, 60, kWhite, 0, 0, column, 28.0f / 32.0f, PixelClip{}},
        {"opaque part, scaled and cut", 10, 5, 50, 60, kWhite, 0, 0, column, 28.0f / 32.0f,
         PixelClip{20, 10, 30, 30}},
        {"opaque part, tinted", 10, 10, 40, 40, Color4(200, 120, 255, 255), 0, 0, column, 0.5f, PixelClip{}},
        {"opaque part, half clear", 10, 10, 40, 40, Color4(255, 255, 255, 128), 0, 0, column, 0.5f,
         PixelClip{}},
        {"opaque part, flipped", 10, 10, 40, 40, kWhite, column, 0, 0, 0.5f, PixelClip{}},
        {"whole picture with its clear texels", 5, 5, 64, 64, kWhite, 0, 0, 1, 1, PixelClip{}},
        {"whole picture, cut", 5, 5, 64, 64, kWhite, 0, 0, 1, 1, PixelClip{30, 30, 40, 40}},
    };
    for (const Case& c : cases) {
        DrawBatch batch;
        // Marks the batch as textured. The texture really drawn is the one that draw passes to
        // paint.
        batch.texture = 1;
        addSprite(batch, c.x, c.y, c.w, c.h, c.colour, c.u0, c.v0, c.u1, c.v1);
        const std::vector<Uint32> shortcut = draw(batch, c.limit, true);
        // The same batch with the shortcuts off is the reference, so no expected colours need to
        // be written down.
        const std::vector<Uint32> blended = draw(batch, c.limit, false);
        ASSERT_EQ(shortcut.size(), 120u * 80u) << c.name;
        EXPECT_TRUE(shortcut == blended) << c.name;
    }
}

TEST_F(SdlOpaqueDrawing, OnlyUprightOpaqueRectanglesAtFullAlphaHideAnArea) {
    SdlBatchPainter painter(renderer);
    painter.setOpacity(texture, opacity);
    const float column = 20.0f / 32.0f;
    // Covers x and y from 20 to 30. A sprite made below spans y from 10 to 50, so only its x range
    // decides whether it reaches across.
    const PixelClip area{20, 20, 10, 10};
    // Uses rows 0 to 15 of the picture, which keeps the half-clear texel in row 28 out of these
    // cases. With u1 at column it is opaque throughout, with u1 at 1 it takes in the clear column.
    auto sprite = [&](float x, float w, Color4 colour, float u1) {
        DrawBatch batch;
        batch.texture = 1;
        addSprite(batch, x, 10, w, 40, colour, 0, 0, u1, 0.5f);
        return batch;
    };
    struct Case {
        const char* name;
        DrawBatch batch;
        SDL_Texture* texture;
        bool hides;
    };
    DrawBatch clipped = sprite(10, 40, kWhite, column);
    // The sprite covers the area, but its clip ends at x = 25 while the area goes on to 30.
    clipped.clip = PixelClip{0, 0, 25, 80};
    DrawBatch additive = sprite(10, 40, kWhite, column);
    additive.blend = BlendMode::Additive;
    DrawBatch turned = sprite(10, 40, kWhite, column);
    std::swap(turned.vertices[0].x, turned.vertices[1].x);  // no longer a rectangle
    DrawBatch plain;
    addSprite(plain, 0, 0, 60, 60, Color4(10, 20, 30, 255));
    // The first quad spans x from 50 to 60 and misses the area, the second spans 15 to 35 and
    // covers it, so looking at the first quad alone would give the wrong answer.
    DrawBatch secondCovers = sprite(50, 10, kWhite, column);  // far away, then over the area
    addSprite(secondCovers, 15, 15, 20, 20, kWhite, 0, 0, column, 0.5f);
    // Some answers turn on little: alpha 254 is one short of full, and a sprite starting at x = 22
    // leaves two columns of the area bare. With u1 = 1 the clear column lands at x = 35, outside
    // the area, and the sprite still hides nothing. Leaving out that column would take 12 texels
    // on every side, more than the 16 rows allow.
    const Case cases[] = {
        {"opaque part over the area", sprite(10, 40, kWhite, column), texture, true},
        {"tinted opaque part", sprite(10, 40, Color4(90, 90, 90, 255), column), texture, true},
        {"the area reaches past it", sprite(22, 40, kWhite, column), texture, false},
        {"half clear", sprite(10, 40, Color4(255, 255, 255, 254), column), texture, false},
        {"a clear texel inside", sprite(10, 40, kWhite, 1.0f), texture, false},
        {"its clip cuts the area", clipped, texture, false},
        {"additive", additive, texture, false},
        {"not upright", turned, texture, false},
        {"plain colour", plain, nullptr, true},
        {"second quad of the batch", secondCovers, texture, true},
    };
    for (const Case& c : cases) EXPECT_EQ(painter.hidesArea(c.batch, c.texture, area), c.hides) << c.name;
    painter.setUseOpacity(false);
    // The plain quad hid the area a moment ago and needs no opacity map, so this answer comes from
    // the switch alone.
    EXPECT_FALSE(painter.hidesArea(plain, nullptr, area));
    painter.setUseOpacity(true);
    // Maps are kept by SDL texture. Once this one is dropped, the very sprite that hid the area in
    // the first case no longer does.
    painter.forgetTexture(texture);
    EXPECT_FALSE(painter.hidesArea(sprite(10, 40, kWhite, column), texture, area)) << "no map, no cover";
}

namespace {

// The pictures of the scene below, written once per test.
struct CoverScenePictures {
    TempPath ground{"ground.png"};
    TempPath sprites{"column.png"};
    TempPath softPanel{"soft-panel.png"};
    CoverScenePictures() {
        writeQuartersPng(ground);
        // Saved with its alpha. The scene hands the backend only files, so whatever it knows about
        // opaque texels has to come from the loaded pictures.
        SDL_Surface* picture = makeColumnPicture();
        IMG_SavePNG(picture, sprites.str().c_str());
        SDL_FreeSurface(picture);
        SDL_Surface* soft = makeSoftPanelPicture();
        IMG_SavePNG(soft, softPanel.str().c_str());
        SDL_FreeSurface(soft);
    }
};

// Ids of one loading into one backend, which mean nothing to another backend.
struct CoverSceneTextures {
    TextureId ground = 0, sprites = 0, soft = 0;
};

// Each call loads the pictures anew. A second call on the same backend is used below to make a
// scene whose textures have all changed.
CoverSceneTextures loadCoverScene(SdlBackend& backend, const CoverScenePictures& pictures) {
    Size size;
    CoverSceneTextures ids;
    ids.ground = backend.loadTexture(pictures.ground.str(), size);
    ids.sprites = backend.loadTexture(pictures.sprites.str(), size);
    ids.soft = backend.loadTexture(pictures.softPanel.str(), size);
    return ids;
}

// A 300 x 200 scene over an opaque ground, partly under an opaque panel and a soft-edged one:
// scaled, tinted, half-clear, turned and clipped sprites, some moving with shift.
void drawCoverScene(SdlBackend& backend, const CoverSceneTextures& ids, float shift) {
    const float column = 20.0f / 32.0f;
    backend.beginFrame(Color4(10, 60, 30, 255));
    DrawBatch back;
    back.texture = ids.ground;
    addSprite(back, 0, 0, 300, 200);  // scaled up, opaque throughout
    backend.drawBatch(back);
    DrawBatch movers;
    movers.texture = ids.sprites;
    addSprite(movers, 20 + shift, 30, 48, 48);                               // partly clear
    addSprite(movers, 200 - shift, 120, 40, 40, Color4(255, 160, 90, 200));  // tinted, half clear
    // With shift from 0 to 22 this covers x from 60 to 98 and y from 40 to 56, inside the panel
    // drawn later at x 40 to 130 and y 20 to 120.
    addSprite(movers, 60 + shift, 40, 16, 16);  // wholly under the panel: damages nothing
    backend.drawBatch(movers);
    DrawBatch turned;
    turned.texture = ids.sprites;
    // Turns a square of 40 x 40 about (cx, cy) by shift * 0.1 radians. At shift 0 it stands
    // upright with its top-left at (130, 40); at 22 it has turned 2.2 radians.
    const float c = std::cos(shift * 0.1f) * 20, s = std::sin(shift * 0.1f) * 20;
    const float cx = 150, cy = 60;
    DrawVertex tl = corner(cx - c + s, cy - s - c, 0, 0, kWhite),
               tr = corner(cx + c + s, cy + s - c, 1, 0, kWhite);
    DrawVertex br = corner(cx + c - s, cy + s + c, 1, 1, kWhite),
               bl = corner(cx - c - s, cy - s + c, 0, 1, kWhite);
    turned.vertices = {bl, br, tl, tl, br, tr};
    backend.drawBatch(turned);
    DrawBatch panel;  // opaque, over part of the movers' paths
    panel.texture = ids.sprites;
    // Columns 0 to 19 and rows 0 to 15 are opaque, and with the white colour the panel hides what
    // lies under it.
    addSprite(panel, 40, 20, 90, 100, kWhite, 0, 0, column, 0.5f);
    backend.drawBatch(panel);
    DrawBatch clipped;  // a clipped mover over the panel
    clipped.texture = ids.sprites;
    clipped.clip = PixelClip{50, 40, 60, 50};
    // At shift 0 the sprite spans x from 30 to 60 and only its part from 50 on passes the clip. At
    // 22 it spans 74 to 104 and shows whole.
    addSprite(clipped, 30 + shift * 2, 50, 30, 30);
    backend.drawBatch(clipped);
    DrawBatch under;  // movers under the soft panel's middle and across its soft edge
    under.texture = ids.sprites;
    addSprite(under, 215, 45, 20, 20, kWhite, 0, 0, column, 0.5f);
    addSprite(under, 180 + shift * 2, 75, 24, 24);
    // The sprite spans x from 196 to 204. The panel's opaque middle begins at 197.5, so the first
    // pixels show through the rim and must be redrawn as the sprite moves.
    addSprite(under, 196, 40 + shift, 8, 8, kWhite, 0, 0, column, 0.5f);  // under the half-clear rim
    backend.drawBatch(under);
    DrawBatch softEdged;  // scaled 1.5 times: its middle hides what lies under it
    softEdged.texture = ids.soft;
    // Spans x from 190 to 250 and y from 30 to 90. The inset of 5 texels becomes 7.5 pixels, so
    // only x from 197.5 to 242.5 and y from 37.5 to 82.5 are opaque. The tint keeps alpha at 255,
    // without which nothing would be hidden.
    addSprite(softEdged, 190, 30, 60, 60, Color4(200, 220, 255, 255));
    backend.drawBatch(softEdged);
    DrawBatch overAll;  // a tinted, half-clear sprite over both panels
    overAll.texture = ids.sprites;
    addSprite(overAll, 110 + shift, 90, 100, 40, Color4(120, 255, 200, 160));
    backend.drawBatch(overAll);
    backend.present();
}

std::vector<Uint32> screenOf(SdlBackend& backend, const char* name) {
    TempPath shot(name);
    // A failed screenshot gives an empty list, which the callers' size checks or comparisons turn
    // into a test failure.
    if (!backend.saveScreenshot(shot.str())) return {};
    return pixelsOfPng(shot.str());
}

}  // namespace

// Redrawing only what changed, starting at each area's last cover, leaves exactly the pixels
// of a full redraw.
TEST(SdlOpaqueCovers, PartialRedrawOverCoversMatchesAFullRedraw) {
    CoverScenePictures pictures;
    auto moved = openTestBackend(300, 200);
    ASSERT_NE(moved, nullptr);
    const CoverSceneTextures movedIds = loadCoverScene(*moved, pictures);
    // Five frames on one backend, so those after the first can reuse what is already on screen.
    // The last shift, 22, is the one the fresh backend draws, and 9.5 puts sprites between whole
    // pixels.
    for (float shift : {0.0f, 4.0f, 9.5f, 15.0f, 22.0f}) drawCoverScene(*moved, movedIds, shift);
    const std::vector<Uint32> partial = screenOf(*moved, "covers-partial.png");
    moved.reset();

    auto fresh = openTestBackend(300, 200);
    ASSERT_NE(fresh, nullptr);
    fresh->setRedrawTileSize(0);  // the whole window in one pass, as drawn before any cutting
    drawCoverScene(*fresh, loadCoverScene(*fresh, pictures), 22.0f);
    ASSERT_EQ(partial.size(), 300u * 200u);
    EXPECT_TRUE(partial == screenOf(*fresh, "covers-full.png"));
}

// A whole redraw cut into tiles, each drawn from its own last cover, is exactly the whole drawn
// in one pass; so are later partial redraws over the cut ones.
TEST(SdlOpaqueCovers, WholeRedrawsCutIntoTilesMatchOnePass) {
    CoverScenePictures pictures;
    auto whole = openTestBackend(300, 200);
    ASSERT_NE(whole, nullptr);
    whole->setRedrawTileSize(0);
    // The pictures of this backend, drawn with no tiles, are what every tile size below is
    // measured against.
    drawCoverScene(*whole, loadCoverScene(*whole, pictures), 9.5f);
    const std::vector<Uint32> expected = screenOf(*whole, "tiles-whole.png");
    drawCoverScene(*whole, loadCoverScene(*whole, pictures), 22.0f);  // new textures: all changed
    const std::vector<Uint32> expectedLater = screenOf(*whole, "tiles-whole-later.png");
    whole.reset();
    ASSERT_EQ(expected.size(), 300u * 200u);
    // If both pictures were alike, a backend that left the first frame standing would pass the
    // later check as well.
    ASSERT_FALSE(expected == expectedLater);

    // 5 cuts the window into many small tiles that fit it evenly. 16, 37 and 64 leave narrower
    // tiles at the right and lower tiles at the bottom: 300 is eight times 37 with 4 left over.
    // 512 is larger than the window, so a single tile covers it.
    for (int tile : {5, 16, 37, 64, 512}) {
        // Adds the tile size to the message of a failing check.
        SCOPED_TRACE(tile);
        auto cut = openTestBackend(300, 200);
        ASSERT_NE(cut, nullptr);
        cut->setRedrawTileSize(tile);
        const CoverSceneTextures ids = loadCoverScene(*cut, pictures);
        drawCoverScene(*cut, ids, 9.5f);
        EXPECT_TRUE(screenOf(*cut, "tiles-first.png") == expected) << "the first frame";
        // Keeps the same textures, so only the moved sprites differ and the redraw is a partial
        // one over the tiled first frame. Its result is not compared itself, but anything it
        // spoils has to be put right by the next frame.
        drawCoverScene(*cut, ids, 15.0f);
        // New ids change every textured batch, which forces another whole redraw, cut into tiles
        // again, on a window that already holds a picture.
        drawCoverScene(*cut, loadCoverScene(*cut, pictures), 22.0f);
        EXPECT_TRUE(screenOf(*cut, "tiles-later.png") == expectedLater) << "after partial and whole redraws";
    }
}
