// The software renderer's scaled copies of pictures cut by a redrawn area are bounded by what a
// frame of the window's size draws, however many pictures ask for one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/backend/sdl/SdlBatchPainter.h"

namespace {

// A quad as the engine writes it, drawn at (x, y) in w x h pixels from the whole texture.
DrawBatch quadAt(float x, float y, float w, float h) {
    auto corner = [](float cx, float cy, float u, float v) {
        DrawVertex out;
        out.x = cx;
        out.y = cy;
        out.u = u;
        out.v = v;
        out.r = out.g = out.b = out.a = 255;
        return out;
    };
    DrawBatch batch;
    DrawVertex bl = corner(x, y + h, 0, 1), br = corner(x + w, y + h, 1, 1);
    DrawVertex tl = corner(x, y, 0, 0), tr = corner(x + w, y, 1, 0);
    batch.vertices = {bl, br, tl, tl, br, tr};
    return batch;
}

class SdlScaledCopies : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(backend, nullptr);  // SDL started
        target = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (target != nullptr) SDL_FreeSurface(target);
    }
    SDL_Texture* makeTexture() {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 10, 10);
        std::vector<Uint32> pixels(100, 0xff336699u);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 40);
        textures.push_back(texture);
        return texture;
    }

    std::unique_ptr<SdlBackend> backend = openTestBackend();
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
};

TEST_F(SdlScaledCopies, TheBoundFollowsTheWindowUpToTwelveMebibytes) {
    SdlBatchPainter painter(renderer);
    painter.setFrameSize(200, 100);
    EXPECT_EQ(painter.getMostBakedBytes(), 200u * 100u * 4u * 5u / 2u);
    painter.setFrameSize(1280, 720);
    EXPECT_EQ(painter.getMostBakedBytes(), 1280u * 720u * 4u * 5u / 2u);
    painter.setFrameSize(3840, 2160);
    EXPECT_EQ(painter.getMostBakedBytes(), 12u * 1024u * 1024u);
    painter.setFrameSize(0, -5);  // nonsense leaves it as it was
    EXPECT_EQ(painter.getMostBakedBytes(), 12u * 1024u * 1024u);
}

TEST_F(SdlScaledCopies, ManyCutPicturesNeverHoldMoreThanTheBound) {
    SdlBatchPainter painter(renderer);
    painter.setBakeScaledCopies(true);
    painter.setFrameSize(200, 100);  // 200 000 bytes: thirteen copies of 60 x 60
    for (int i = 0; i < 30; ++i) makeTexture();
    const PixelClip limit{0, 0, 100, 50};
    for (int frame = 0; frame < 4; ++frame) {
        for (int i = 0; i < 30; ++i) {
            // Scaled six times and cut by the limit's edge: each asks for a copy of 60 x 60.
            const DrawBatch batch = quadAt(static_cast<float>(i % 5) * 10.0f + 60.0f, 20.0f, 60.0f, 60.0f);
            painter.paint(batch, textures[static_cast<std::size_t>(i)], limit);
        }
        painter.finishFrame();
        EXPECT_LE(painter.getBakedBytes(), painter.getMostBakedBytes()) << "frame " << frame;
    }
    EXPECT_GT(painter.getBakedBytes(), 0u) << "copies are still made up to the bound";
    for (SDL_Texture* texture : textures) painter.forgetTexture(texture);
    EXPECT_EQ(painter.getBakedBytes(), 0u);
}

// A soft-edged picture of 40 x 30 whose every texel differs from its neighbours.
std::vector<Uint32> busyTexels() {
    std::vector<Uint32> texels(40 * 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const Uint32 edge = static_cast<Uint32>(std::min(std::min(x, 39 - x), std::min(y, 29 - y)) * 50);
            texels[static_cast<std::size_t>(y * 40 + x)] =
                (std::min(edge, 255u) << 24) | (static_cast<Uint32>(x * 6) << 16) |
                (static_cast<Uint32>(y * 8) << 8) | ((static_cast<Uint32>(x * y) * 37u) & 0xffu);
        }
    return texels;
}

// Pictures scaled up and down, flipped and turned, drawn into the window surface in parts cut on
// every side, give exactly the pixels of the whole drawn at once, and no scaled copy is made: the
// texels of a streaming texture are read in place, those of a small static one from one copy.
TEST_F(SdlScaledCopies, ScaledPicturesDrawnInPartsAreTheWholeWithoutCopies) {
    for (const int access : {SDL_TEXTUREACCESS_STREAMING, SDL_TEXTUREACCESS_STATIC}) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, 40, 30);
        ASSERT_NE(texture, nullptr);
        const std::vector<Uint32> texels = busyTexels();
        SDL_UpdateTexture(texture, nullptr, texels.data(), 40 * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        textures.push_back(texture);
        DrawBatch batch = quadAt(13.0f, 7.0f, 54.0f, 40.0f);  // 1.349 times
        DrawBatch flipped = quadAt(150.0f, 90.0f, -32.0f, -24.0f);
        for (DrawVertex& corner : flipped.vertices) corner.a = 180;
        DrawBatch wide = quadAt(60.0f, 20.0f, 130.0f, 70.0f);
        for (DrawVertex& corner : wide.vertices) corner.g = 90;
        DrawBatch turned = quadAt(0.0f, 0.0f, 1.0f, 1.0f);  // a quarter turn off upright, then scaled
        for (DrawVertex& corner : turned.vertices) {
            const float x = corner.u * 60.0f - 30.0f, y = corner.v * 44.0f - 22.0f;
            corner.x = 100.0f + x * 0.8f - y * 0.6f;
            corner.y = 50.0f + x * 0.6f + y * 0.8f;
        }
        const DrawBatch* batches[] = {&batch, &flipped, &wide, &turned};
        auto drawIn = [&](SdlBatchPainter& painter, const PixelClip& area) {
            for (const DrawBatch* each : batches) painter.paint(*each, texture, area);
            SDL_RenderFlush(renderer);
        };
        auto pixels = [&] {
            std::vector<Uint32> out;
            for (int y = 0; y < target->h; ++y)
                for (int x = 0; x < target->w; ++x)
                    out.push_back(static_cast<Uint32*>(target->pixels)[y * (target->pitch / 4) + x] &
                                  0xffffffu);
            return out;
        };
        SdlBatchPainter painter(renderer);
        painter.setBakeScaledCopies(true);
        painter.setFrameSize(target->w, target->h);
        painter.setDirectTarget(target);
        SDL_FillRect(target, nullptr, 0x00204060u);
        drawIn(painter, PixelClip{0, 0, target->w, target->h});
        const std::vector<Uint32> whole = pixels();
        for (int frame = 0; frame < 3; ++frame) {
            SDL_FillRect(target, nullptr, 0x00204060u);
            for (int y = 0; y < target->h; y += 17)
                for (int x = 0; x < target->w; x += 23)
                    drawIn(painter,
                           PixelClip{x, y, std::min(23, target->w - x), std::min(17, target->h - y)});
            painter.finishFrame();
        }
        EXPECT_EQ(pixels(), whole) << (access == SDL_TEXTUREACCESS_STREAMING ? "streaming" : "static");
        EXPECT_EQ(painter.getBakedBytes(), 0u);
        painter.forgetTexture(texture);
    }
}

}  // namespace
