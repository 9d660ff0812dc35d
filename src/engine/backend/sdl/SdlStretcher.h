#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/PixelClip.h"

struct SDL_Surface;

// Draws a rectangle of a picture's texels scaled and flipped onto a rectangle of window pixels,
// straight into a 32-bit surface, with colour and alpha modulation and normal alpha blending or
// none. SDL's software scaling of a part cut by the redrawn area gives other pixels than the same
// part of the whole picture scaled; here each pixel depends only on the picture, the two
// rectangles, the flip, the colour and the blend, never on the area, so a part redrawn is exactly
// the whole drawn at once and no scaled copy of the picture is ever needed.
// Main thread only; an object keeps its scratch rows between calls (no allocation per frame).
class SdlStretcher {
public:
    // Texels as stored by a 32-bit picture: ARGB8888, or ABGR8888 (red in the low byte).
    struct Texels {
        const std::uint32_t* pixels = nullptr;
        int pitch = 0;  // texels from one row to the next
        int width = 0, height = 0;
        bool redLow = false;  // ABGR8888
    };
    enum class Filter { Nearest, Linear };
    enum class Blend { None, Alpha };
    struct Copy {
        PixelClip source;  // texels, inside the picture
        PixelClip target;  // window pixels
        int flip = 0;      // SDL_RendererFlip bits
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        Filter filter = Filter::Linear;
        Blend blend = Blend::Alpha;
    };

    // True when target's pixels are laid out as this stretcher writes them (XRGB or ARGB, 32 bits).
    static bool canDrawInto(const SDL_Surface* target);

    // Draws copy into target inside area (disabled: the whole surface). Linear filtering weighs
    // the four texels around each pixel centre's place in the source, never reaching outside the
    // source rectangle. False, drawing nothing, when the source does not lie inside the picture.
    bool draw(SDL_Surface* target, const PixelClip& area, const Texels& texels, const Copy& copy);

private:
    // Where one column (or row) of the target samples the source: two texel indices and the
    // second one's weight (0..256).
    struct Tap {
        int first = 0, second = 0;
        std::uint32_t weight = 0;
    };
    // One direction of a copy: where its taps come from.
    struct Axis {
        int sourceStart, sourceLength, targetLength;
        bool flipped, linear;
        std::uint64_t step;  // source texels per target pixel, fixed point
    };
    static Axis axisOf(int sourceStart, int sourceLength, int targetLength, bool flipped, Filter filter);
    static Tap tapOf(const Axis& axis, int index);
    using RowWriter = void (*)(std::uint32_t* out, const std::uint32_t* source, const Tap* taps,
                               std::size_t width, const Copy& copy);
    template <bool kRedLow, bool kPlain, bool kBlend>
    static void writeRowAs(std::uint32_t* out, const std::uint32_t* source, const Tap* taps,
                           std::size_t width, const Copy& copy);
    static RowWriter writerFor(bool redLow, bool plain, bool blend);
    int tapColumns(const Axis& across, int firstIndex, std::size_t width, std::size_t& run);
    // How many target rows ahead the source rows are prefetched.
    static constexpr std::size_t kRowsAhead = 4;
    std::vector<Tap> columns;
    std::vector<Tap> rows;
    std::vector<std::uint32_t> blendedRow;  // two source rows weighed together
};
