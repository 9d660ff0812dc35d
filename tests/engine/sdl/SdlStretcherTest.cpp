// Pictures scaled and flipped straight into a surface: a part drawn inside any area is exactly
// that part of the whole drawn at once, 1:1 copies are the texels themselves, and the look stays
// that of SDL's own scaling within a small measured bound.
#include "engine/backend/sdl/SdlStretcher.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Filter = SdlStretcher::Filter;
using Blend = SdlStretcher::Blend;

// A texel of a busy picture: every channel changes from one texel to the next, and with soft
// edges the alpha runs from clear at the border to opaque in the middle.
Uint32 texelAt(int x, int y, int width, int height, bool softEdges) {
    // Unsigned multiplication wraps, so the hash is the same on each run. Red takes bits 3 to 10
    // of it and jumps about, while green and blue are ramps: at width 40, green goes from 0 at x =
    // 0 to 6 at x = 1 and 255 at x = 39. The max keeps a picture one texel wide or high from
    // dividing by zero.
    const Uint32 hash = static_cast<Uint32>(x) * 73856093u ^ static_cast<Uint32>(y) * 19349663u;
    const Uint32 r = (hash >> 3) & 0xffu, g = static_cast<Uint32>(x * 255 / std::max(1, width - 1));
    const Uint32 b = static_cast<Uint32>(y * 255 / std::max(1, height - 1));
    Uint32 a = 255;
    if (softEdges) {
        // Distance to the nearest edge, 0 on the border itself. Alpha goes 0, 60, 120, 180, 240
        // inwards and stays at 255 from distance 5, where 300 is capped.
        const int border = std::min({x, y, width - 1 - x, height - 1 - y});
        a = static_cast<Uint32>(std::min(255, border * 60));
    }
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// A picture as SDL holds it (ARGB8888), and the same texels for the stretcher.
struct Picture {
    int width, height;
    std::vector<Uint32> texels;
    Picture(int w, int h, bool softEdges) : width(w), height(h), texels(static_cast<std::size_t>(w * h)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                texels[static_cast<std::size_t>(y * w + x)] = texelAt(x, y, w, h, softEdges);
    }
    // Points into texels without copying, so the Picture must outlive the view. The last value
    // tells the channel order: false for these ARGB8888 texels, true for the red-first ones tested
    // further down.
    SdlStretcher::Texels view() const {
        return SdlStretcher::Texels{texels.data(), width, width, height, false};
    }
};

// One copy to draw: source is in texels of the 40 x 30 picture, target in pixels of the surface,
// and flip holds SDL_FLIP bits. r, g, b and a scale the channels, with 255 leaving them as they
// are.
struct Case {
    std::string name;
    PixelClip source, target;
    int flip;
    Uint8 r, g, b, a;
    Filter filter;
    Blend blend;
    bool softEdges;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case;
// otherwise it would dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Up and down, by odd factors (1.349 as the default window draws pictures, 0.8), flipped,
// modulated, soft-edged and opaque, linear and nearest; some targets run off the surface.
const std::vector<Case>& cases() {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<Case> all = {
        {"up1349",
         {0, 0, 40, 30},
         {7, 5, 54, 40},
         SDL_FLIP_NONE,
         255,
         255,
         255,
         255,
         Filter::Linear,
         Blend::None,
         false},
        {"up1349Soft",
         {0, 0, 40, 30},
         {7, 5, 54, 40},
         SDL_FLIP_NONE,
         255,
         255,
         255,
         255,
         Filter::Linear,
         Blend::Alpha,
         true},
        {"down08Part",
         {5, 3, 30, 25},
         {20, 10, 24, 20},
         SDL_FLIP_NONE,
         255,
         255,
         255,
         255,
         Filter::Linear,
         Blend::Alpha,
         true},
        {"flippedBoth",
         {2, 2, 33, 21},
         {3, 9, 71, 37},
         SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL,
         255,
         255,
         255,
         255,
         Filter::Linear,
         Blend::Alpha,
         true},
        {"flippedOneToOne",
         {0, 0, 40, 30},
         {10, 10, 40, 30},
         SDL_FLIP_HORIZONTAL,
         255,
         255,
         255,
         255,
         Filter::Linear,
         Blend::Alpha,
         false},
        {"modulated",
         {0, 0, 40, 30},
         {1, 2, 77, 33},
         SDL_FLIP_VERTICAL,
         200,
         120,
         30,
         170,
         Filter::Linear,
         Blend::Alpha,
         true},
        {"nearestUp",
         {0, 0, 40, 30},
         {4, 6, 61, 47},
         SDL_FLIP_NONE,
         255,
         255,
         255,
         128,
         Filter::Nearest,
         Blend::Alpha,
         true},
        {"nearestDownFlipped",
         {0, 0, 40, 30},
         {4, 6, 27, 19},
         SDL_FLIP_HORIZONTAL,
         90,
         255,
         255,
         255,
         Filter::Nearest,
         Blend::None,
         false},
        {"offTheSurface",
         {0, 0, 40, 30},
         {-13, -7, 110, 80},
         SDL_FLIP_NONE,
         255,
         255,
         255,
         255,
         Filter::Linear,
         Blend::Alpha,
         true},
    };
    return all;
}

// Gives each case surfaces with one and the same background and compares their colours.
// makeSurface records what it creates and TearDown frees it, so a test that an assertion ends
// early needs no cleanup of its own.
class SdlStretcherTest : public ::testing::TestWithParam<Case> {
protected:
    // The case offTheSurface covers x from -13 to 97 and y from -7 to 73, so at this size it is
    // clipped on the left, top and right.
    static constexpr int kSize = 90;
    SDL_Surface* makeSurface() {
        // RGB888 takes 32 bits a pixel but its top byte carries no alpha, so the target counts as
        // opaque when blending.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888);
        // A background with its own pattern, so blending shows.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                pixel(surface, x, y) =
                    0xff000000u | static_cast<Uint32>((x * 3) << 16 | (y * 2) << 8 | (x ^ y));
        surfaces.push_back(surface);
        return surface;
    }
    // pitch is in bytes, so it is divided by 4 to step by rows of 32-bit pixels. The coordinates
    // are not checked.
    static Uint32& pixel(SDL_Surface* surface, int x, int y) {
        return static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }
    // Drops the unused top byte, so whatever drawing leaves there cannot make two surfaces differ.
    static std::vector<Uint32> rgbOf(SDL_Surface* surface) {
        std::vector<Uint32> out;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) out.push_back(pixel(surface, x, y) & 0xffffffu);
        return out;
    }
    static SdlStretcher::Copy copyOf(const Case& c) {
        SdlStretcher::Copy copy;
        copy.source = c.source;
        copy.target = c.target;
        copy.flip = c.flip;
        copy.r = c.r;
        copy.g = c.g;
        copy.b = c.b;
        copy.a = c.a;
        copy.filter = c.filter;
        copy.blend = c.blend;
        return copy;
    }
    void TearDown() override {
        for (SDL_Surface* surface : surfaces) SDL_FreeSurface(surface);
    }
    std::vector<SDL_Surface*> surfaces;
};

// Holds only if the texel for a pixel is worked out from the picture's target and not from the
// edge of the area. If scaling started afresh at each area, seams would show along the cuts.
TEST_P(SdlStretcherTest, PartsDrawnInAnyAreasMakeExactlyTheWhole) {
    const Case& c = GetParam();
    const Picture picture(40, 30, c.softEdges);
    SdlStretcher stretcher;
    SDL_Surface* whole = makeSurface();
    // An empty clip sets no limit: the whole surface may be drawn on.
    ASSERT_TRUE(stretcher.draw(whole, PixelClip{}, picture.view(), copyOf(c)));
    // Areas of uneven sizes, each cutting the picture on some side, together the whole surface.
    SDL_Surface* parts = makeSurface();
    // Ten and eight cuts make 9 x 7 = 63 areas, some one pixel wide or high, such as 19 to 20
    // across and 44 to 45 down. They must not overlap, because a translucent pixel blended twice
    // would differ from the whole.
    const int cutsX[] = {0, 1, 8, 19, 20, 37, 52, 61, 89, kSize};
    const int cutsY[] = {0, 6, 7, 23, 44, 45, 70, kSize};
    for (std::size_t i = 0; i + 1 < std::size(cutsY); ++i)
        for (std::size_t j = 0; j + 1 < std::size(cutsX); ++j) {
            const PixelClip area{cutsX[j], cutsY[i], cutsX[j + 1] - cutsX[j], cutsY[i + 1] - cutsY[i]};
            // Areas that miss the picture must succeed too: the first, 1 x 6 pixels in the corner,
            // lies outside the target of up1349, which starts at 7, 5.
            ASSERT_TRUE(stretcher.draw(parts, area, picture.view(), copyOf(c)));
        }
    EXPECT_EQ(rgbOf(parts), rgbOf(whole));
    // And something was drawn at all.
    EXPECT_NE(rgbOf(whole), rgbOf(makeSurface()));
}

TEST_P(SdlStretcherTest, LooksAsSdlsOwnScalingWithinAFewLevels) {
    const Case& c = GetParam();
    const Picture picture(40, 30, c.softEdges);
    SDL_Surface* ours = makeSurface();
    SdlStretcher stretcher;
    ASSERT_TRUE(stretcher.draw(ours, PixelClip{}, picture.view(), copyOf(c)));

    // Has the same background as ours, so both blends start from equal pixels.
    SDL_Surface* theirs = makeSurface();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             picture.width, picture.height);
    ASSERT_NE(texture, nullptr);
    SDL_UpdateTexture(texture, nullptr, picture.texels.data(), picture.width * 4);
    SDL_SetTextureScaleMode(texture,
                            c.filter == Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // These settings carry the case's filter, blend and modulation over to SDL; one left out would
    // show up as a difference between the scalers.
    SDL_SetTextureBlendMode(texture, c.blend == Blend::None ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_Rect source{c.source.x, c.source.y, c.source.width, c.source.height};
    const SDL_Rect target{c.target.x, c.target.y, c.target.width, c.target.height};
    // The angle is 0, so nothing is turned; the Ex form is needed for the flip.
    SDL_RenderCopyEx(renderer, texture, &source, &target, 0.0, nullptr,
                     static_cast<SDL_RendererFlip>(c.flip));
    // SDL queues render commands, so they have to be carried out before the surface is read.
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    // A software renderer does not own its surface, so theirs can still be read below and is freed
    // in TearDown.
    SDL_DestroyRenderer(renderer);

    // Both weigh the same texels, SDL with 7-bit weights and its own rounding of the blend.
    // Measured: linear at most 3 levels of 255 in any channel (0.7 on average where the picture
    // runs off the surface, about 0.2 elsewhere); nearest picks the same texels, 1 level apart
    // from the blend's rounding.
    int most = 0;
    long long sum = 0;
    std::size_t differing = 0;
    const std::vector<Uint32> a = rgbOf(ours), b = rgbOf(theirs);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The largest difference among blue, green and red at this pixel. The channels are cast to
        // int before subtracting, since 10 - 12 in unsigned arithmetic would wrap to a huge value.
        int worst = 0;
        for (int shift = 0; shift < 24; shift += 8)
            worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 0xffu) -
                                             static_cast<int>((b[i] >> shift) & 0xffu)));
        most = std::max(most, worst);
        // Adds one value a pixel, so the mean printed below is over all 90 x 90 = 8100 pixels,
        // those outside the picture included.
        sum += worst;
        differing += worst > 0 ? 1 : 0;
    }
    // Puts the figure into GoogleTest's report file as well, when one is written.
    RecordProperty("most", most);
    std::printf("[%s] most %d mean %.3f differing %zu of %zu\n", c.name.c_str(), most,
                static_cast<double>(sum) / static_cast<double>(a.size()), differing, a.size());
    EXPECT_LE(most, c.filter == Filter::Linear ? 3 : 1);
}

// The case name becomes the end of the test name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Copies, SdlStretcherTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST(SdlStretcher, OneToOneCopiesAreTheTexelsThemselvesFlippedOrNot) {
    const Picture picture(40, 30, false);
    // ARGB8888 keeps alpha, and the comparison below masks nothing, so the top byte must come
    // through as well.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    SdlStretcher stretcher;
    // At 1:1 the linear filter must hit texel centres exactly; an offset of half a texel would mix
    // neighbours and fail here.
    for (const Filter filter : {Filter::Linear, Filter::Nearest}) {
        SdlStretcher::Copy copy;
        copy.source = PixelClip{0, 0, 40, 30};
        copy.target = PixelClip{0, 0, 40, 30};
        copy.filter = filter;
        copy.blend = Blend::None;
        // SDL's flip bits are 1 for horizontal and 2 for vertical, so these are none, each alone
        // and both. The surface is not cleared in between: without blending each copy has to
        // replace all pixels of the one before.
        for (const int flip : {0, 1, 2, 3}) {
            copy.flip = flip;
            ASSERT_TRUE(stretcher.draw(surface, PixelClip{}, picture.view(), copy));
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x) {
                    // Mirrored columns add up to 39: pixel 0 shows texel 39 and pixel 39 shows
                    // texel 0. Rows add up to 29 in the same way.
                    const int tx = (flip & SDL_FLIP_HORIZONTAL) ? 39 - x : x;
                    const int ty = (flip & SDL_FLIP_VERTICAL) ? 29 - y : y;
                    ASSERT_EQ(static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x],
                              picture.texels[static_cast<std::size_t>(ty * 40 + tx)])
                        << "flip " << flip << " at " << x << "," << y;
                }
        }
    }
    SDL_FreeSurface(surface);
}

TEST(SdlStretcher, RedFirstTexelsGiveTheSameColours) {
    const Picture picture(40, 30, true);
    std::vector<Uint32> swapped = picture.texels;
    // Swaps red and blue and keeps alpha and green in place: 0x80112233 becomes 0x80332211.
    for (Uint32& texel : swapped)
        texel = (texel & 0xff00ff00u) | ((texel >> 16) & 0xffu) | ((texel & 0xffu) << 16);
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, 60, 60, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, 60, 60, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(a, nullptr, 0x00406080u);
    SDL_FillRect(b, nullptr, 0x00406080u);
    SdlStretcher::Copy copy;
    copy.source = PixelClip{0, 0, 40, 30};
    // Scaled to 54 x 41 and soft-edged, so filtering and blending both run on the swapped order,
    // not just a plain copy. The target ends at 57, 44, inside the surface.
    copy.target = PixelClip{3, 3, 54, 41};
    SdlStretcher stretcher;
    ASSERT_TRUE(stretcher.draw(a, PixelClip{}, picture.view(), copy));
    ASSERT_TRUE(stretcher.draw(b, PixelClip{}, SdlStretcher::Texels{swapped.data(), 40, 40, 30, true}, copy));
    // Both surfaces have the same size and format, hence the same pitch, so the memory is compared
    // whole, unused top bytes included.
    EXPECT_EQ(0, std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch * a->h)));
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

// draw tells two cases apart: a source it cannot read gives false, while a valid copy with nothing
// to show on the surface gives true. The pixels must stay untouched in both.
TEST(SdlStretcher, SourcesOutsideThePictureAndOddTargetsDrawNothing) {
    const Picture picture(40, 30, false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 50, 50, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(surface, nullptr, 0x00123456u);
    SdlStretcher stretcher;
    SdlStretcher::Copy copy;
    copy.target = PixelClip{0, 0, 50, 50};
    // Starts left of the picture; ends at column 45 of 40; ends at row 35 of 30; has no width; has
    // a negative height. Such a source is refused whole and not trimmed to the part inside.
    for (const PixelClip& source :
         {PixelClip{-1, 0, 10, 10}, PixelClip{35, 0, 10, 10}, PixelClip{0, 25, 10, 10},
          PixelClip{0, 0, 0, 10}, PixelClip{0, 0, 10, -3}}) {
        copy.source = source;
        EXPECT_FALSE(stretcher.draw(surface, PixelClip{}, picture.view(), copy));
    }
    copy.source = PixelClip{0, 0, 40, 30};
    // The source is valid again here, so the refusal comes from the texels being absent.
    EXPECT_FALSE(stretcher.draw(surface, PixelClip{}, SdlStretcher::Texels{}, copy));
    // No width; wholly right of the 50-pixel surface; ending at -10, before its top left corner.
    for (const PixelClip& target :
         {PixelClip{0, 0, 0, 20}, PixelClip{60, 0, 20, 20}, PixelClip{-40, -40, 30, 30}}) {
        copy.target = target;
        EXPECT_TRUE(stretcher.draw(surface, PixelClip{}, picture.view(), copy));
    }
    // Back to a target that fills the surface, so that the area alone keeps the next draw from
    // showing.
    copy.target = PixelClip{0, 0, 50, 50};
    EXPECT_TRUE(
        stretcher.draw(surface, PixelClip{60, 60, 10, 10}, picture.view(), copy));  // area off the surface
    // Rows are 50 * 4 = 200 bytes without padding, so one index runs through the whole surface.
    // This single check at the end covers all the draws above.
    for (int i = 0; i < 50 * 50; ++i)
        ASSERT_EQ(static_cast<Uint32*>(surface->pixels)[i] & 0xffffffu, 0x123456u) << "pixel " << i;
    SDL_FreeSurface(surface);
}

}  // namespace
