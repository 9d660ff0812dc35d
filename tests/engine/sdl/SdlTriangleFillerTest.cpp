// Turned sprites filled straight into the window's surface: two triangles of a quad meet without
// a gap or a doubly blended seam, texels land where the mapping puts them, and a clipped fill
// gives exactly the pixels of the whole fill.
#include "engine/backend/sdl/SdlTriangleFiller.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

DrawVertex corner(float x, float y, float u, float v, Uint8 alpha = 255) {
    DrawVertex out;
    out.x = x;
    out.y = y;
    out.u = u;
    out.v = v;
    out.r = 200;
    out.g = 100;
    out.b = 50;
    out.a = alpha;
    return out;
}

// A square of side 40 around (50, 50) turned by degrees, as two triangles (a, b, c), (c, b, d).
std::vector<DrawVertex> turnedSquare(float degrees, Uint8 alpha) {
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a) * 20.0f, s = std::sin(a) * 20.0f;
    auto at = [&](float x, float y, float u, float v) {
        return corner(50 + x * c - y * s, 50 + x * s + y * c, u, v, alpha);
    };
    DrawVertex tl = at(-1, -1, 0, 0), tr = at(1, -1, 1, 0), bl = at(-1, 1, 0, 1), br = at(1, 1, 1, 1);
    return {tl, tr, bl, bl, tr, br};
}

class SdlTriangleFillerTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(surface, nullptr);
        ASSERT_TRUE(SdlTriangleFiller::canFillInto(surface));
    }
    void TearDown() override { SDL_FreeSurface(surface); }
    void clear() { SDL_FillRect(surface, nullptr, 0); }
    Uint32 at(int x, int y) const {
        return static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xffffffu;
    }
    std::vector<Uint32> all() const {
        std::vector<Uint32> out;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) out.push_back(at(x, y));
        return out;
    }
    void fill(const std::vector<DrawVertex>& corners, const PixelClip& area,
              const std::vector<Uint32>* texels = nullptr, int size = 0) {
        for (std::size_t i = 0; i + 3 <= corners.size(); i += 3)
            SdlTriangleFiller::fill(surface, area, &corners[i], texels ? texels->data() : nullptr, size,
                                    size);
    }
    SDL_Surface* surface = nullptr;
};

}  // namespace

TEST_F(SdlTriangleFillerTest, HalfClearQuadIsBlendedOnceEverywhereItCovers) {
    for (float degrees : {0.0f, 17.0f, 45.0f, 90.0f, 133.5f}) {
        clear();
        fill(turnedSquare(degrees, 128), PixelClip{});
        const Uint32 once = at(50, 50);
        EXPECT_NE(once, 0u) << degrees;
        int covered = 0;
        for (Uint32 pixel : all()) {
            if (pixel == 0) continue;
            ++covered;
            EXPECT_EQ(pixel, once) << degrees << ": a seam blended twice";
        }
        EXPECT_NEAR(covered, 1600, 80) << degrees << ": the square's area, no gap";
    }
    clear();
    fill({corner(10, 10, 0, 0), corner(10, 10, 0, 0), corner(50, 50, 0, 0)}, PixelClip{});  // flat
    EXPECT_EQ(at(30, 30), 0u);
}

// A mesh of triangles with corners off the grid, tiling the square 10..90. Corners sit on pixel
// centres in one direction (so edges run exactly through centres: along columns or rows, and
// slanted), never in both: each pixel of the square is filled by exactly one triangle, none
// outside, whichever way the triangles are wound.
TEST_F(SdlTriangleFillerTest, AMeshOfTrianglesFillsEachPixelOfItsSquareOnce) {
    const float onCentres[] = {0.5f, -0.5f, 0.0f, 0.25f, 1.5f, -2.5f, 0.37f};
    const float offCentres[] = {0.0f, 0.25f, -0.37f, 1.0f, -0.75f, 0.125f, 2.0f};
    for (const bool rows : {false, true})
        for (const bool clockwise : {true, false}) {
            auto vertexAt = [&](int i, int j) {
                const bool border = i == 0 || j == 0 || i == 8 || j == 8;
                float dx = border ? 0.0f : onCentres[(i * 3 + j) % 7];
                float dy = border ? 0.0f : offCentres[(i + j * 5) % 7];
                if (rows) std::swap(dx, dy);
                return corner(10.0f + 10.0f * static_cast<float>(i) + dx,
                              10.0f + 10.0f * static_cast<float>(j) + dy, 0, 0, 128);
            };
            clear();
            std::vector<DrawVertex> mesh;
            for (int j = 0; j < 8; ++j)
                for (int i = 0; i < 8; ++i) {
                    const DrawVertex a = vertexAt(i, j), b = vertexAt(i + 1, j), c = vertexAt(i, j + 1),
                                     d = vertexAt(i + 1, j + 1);
                    if (clockwise)
                        mesh.insert(mesh.end(), {a, b, c, c, b, d});
                    else
                        mesh.insert(mesh.end(), {a, c, b, c, d, b});
                }
            fill(mesh, PixelClip{});
            const Uint32 once = at(50, 50);
            ASSERT_NE(once, 0u);
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x) {
                    const bool inside = x >= 10 && x < 90 && y >= 10 && y < 90;
                    ASSERT_EQ(at(x, y), inside ? once : 0u)
                        << x << "," << y << (rows ? " rows" : " columns") << (clockwise ? " clockwise" : "");
                }
        }
}

TEST_F(SdlTriangleFillerTest, TexelsFollowTheMappingAndAClippedFillMatchesTheWhole) {
    // A 2 x 2 picture: red, green on top; blue, white below; the quad turned a quarter.
    const std::vector<Uint32> texels = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu};
    auto quad = turnedSquare(90.0f, 255);
    for (DrawVertex& v : quad) v.r = v.g = v.b = 255;
    clear();
    fill(quad, PixelClip{}, &texels, 2);
    EXPECT_EQ(at(60, 40), 0xff0000u) << "the top-left texel lands top-right";
    EXPECT_EQ(at(40, 40), 0x0000ffu);
    EXPECT_EQ(at(60, 60), 0x00ff00u);
    EXPECT_EQ(at(40, 60), 0xffffffu);
    const std::vector<Uint32> whole = all();
    clear();
    for (int y = 0; y < 100; y += 23)
        for (int x = 0; x < 100; x += 31) fill(quad, PixelClip{x, y, 31, 23}, &texels, 2);
    EXPECT_TRUE(all() == whole);
}

TEST_F(SdlTriangleFillerTest, CoordinatesOutsideThePictureTakeItsNearestEdgeTexel) {
    // A 3 x 3 picture of distinct colours over the whole surface, its coordinates running from -1
    // to 4 texels on both axes (20 pixels a texel, no pixel centre near a texel's edge): the
    // pixels before the picture take its first texel, those past it its last.
    std::vector<Uint32> texels;
    for (Uint32 i = 0; i < 9; ++i) texels.push_back(0xff000000u | (i * 0x1c0000u) | ((8 - i) * 0x1c00u) | i);
    const float low = -1.0f / 3.0f, high = 4.0f / 3.0f;
    DrawVertex tl = corner(0, 0, low, low), tr = corner(100, 0, high, low);
    DrawVertex bl = corner(0, 100, low, high), br = corner(100, 100, high, high);
    std::vector<DrawVertex> quad = {tl, tr, bl, bl, tr, br};
    for (DrawVertex& v : quad) v.r = v.g = v.b = 255;
    clear();
    fill(quad, PixelClip{}, &texels, 3);
    auto texelOf = [](int pixel) {
        return std::clamp(static_cast<int>(std::floor(-1.0 + (pixel + 0.5) / 20.0)), 0, 2);
    };
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(at(x, y), texels[static_cast<std::size_t>(texelOf(y) * 3 + texelOf(x))] & 0xffffffu)
                << "pixel " << x << ", " << y;
}
