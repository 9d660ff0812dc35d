#include "engine/backend/sdl/SdlStretcher.h"

#include <SDL.h>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/backend/sdl/SdlPrefetch.h"

namespace {

// Two of a pixel's channels at once, each in a 16-bit lane: red and blue, or alpha and green.
constexpr std::uint32_t kLowLanes = 0x00ff00ffu;

// p and q weighed (256 - weight) : weight, channel by channel.
inline std::uint32_t mix(std::uint32_t p, std::uint32_t q, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t rb = (((p & kLowLanes) * keep + (q & kLowLanes) * weight) >> 8) & kLowLanes;
    const std::uint32_t ag = (((p >> 8) & kLowLanes) * keep + ((q >> 8) & kLowLanes) * weight) & ~kLowLanes;
    return rb | ag;
}

// Each texel of upper weighed with the one below it in lower, count of them: mix() texel by
// texel, four at once where SSE2 is at hand (the same sums in 16-bit lanes: the same pixels).
void mixRows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t weight, std::uint32_t* out,
             std::size_t count) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i second = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i first = _mm_set1_epi16(static_cast<short>(256 - weight));
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
        const __m128i low = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), first),
                                                         _mm_mullo_epi16(_mm_unpacklo_epi8(q, zero), second)),
                                           8);
        const __m128i high =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), first),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(q, zero), second)),
                           8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) out[i] = mix(upper[i], lower[i], weight);
}

// x / 255 rounded down, exact for 0 <= x <= 255 * 255, in each 16-bit lane of lanes.
inline std::uint32_t divideLanesBy255(std::uint32_t lanes) {
    return ((lanes + 0x00010001u + ((lanes >> 8) & kLowLanes)) >> 8) & kLowLanes;
}

inline std::uint32_t divideBy255(std::uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

inline std::uint32_t swapRedAndBlue(std::uint32_t pixel) {
    return (pixel & 0xff00ff00u) | ((pixel >> 16) & 0xffu) | ((pixel & 0xffu) << 16);
}

// The texel after colour and alpha modulation, as SDL applies them: channel * mod / 255.
inline std::uint32_t modulate(std::uint32_t texel, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                              std::uint32_t a) {
    const std::uint32_t outA = divideBy255((texel >> 24) * a);
    const std::uint32_t outR = divideBy255(((texel >> 16) & 0xffu) * r);
    const std::uint32_t outG = divideBy255(((texel >> 8) & 0xffu) * g);
    const std::uint32_t outB = divideBy255((texel & 0xffu) * b);
    return (outA << 24) | (outR << 16) | (outG << 8) | outB;
}

// src over dst with src's alpha; dst keeps its own alpha byte.
inline std::uint32_t blendOver(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t alpha = src >> 24;
    if (alpha == 255) return (dst & 0xff000000u) | (src & 0x00ffffffu);
    const std::uint32_t keep = 255 - alpha;
    const std::uint32_t rb = divideLanesBy255((src & kLowLanes) * alpha + (dst & kLowLanes) * keep);
    const std::uint32_t g = divideBy255(((src >> 8) & 0xffu) * alpha + ((dst >> 8) & 0xffu) * keep);
    return (dst & 0xff000000u) | rb | (g << 8);
}

#if defined(__SSE2__)
// Pixels of a row in pairs, for texels in their own colours: the columns' taps weighed, then
// copied or blended over out, in 16-bit lanes with the very sums mix() and blendOver() make
// (blending keeps out's alpha; clear texels leave it as it was). Returns how many were done.
template <typename TapT, bool kBlend>
std::size_t writePairs(std::uint32_t* out, const std::uint32_t* source, const TapT* taps, std::size_t width) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i whole = _mm_set1_epi16(256), full = _mm_set1_epi16(255), one = _mm_set1_epi16(1);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    std::size_t i = 0;
    for (; i + 2 <= width; i += 2) {
        const TapT& a = taps[i];
        const TapT& b = taps[i + 1];
        const __m128i p =
            _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(source[a.first])),
                                                 _mm_cvtsi32_si128(static_cast<int>(source[b.first]))),
                              zero);
        const __m128i q =
            _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(source[a.second])),
                                                 _mm_cvtsi32_si128(static_cast<int>(source[b.second]))),
                              zero);
        const __m128i weight = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(a.weight)),
                                                  _mm_set1_epi16(static_cast<short>(b.weight)));
        const __m128i texel = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(p, _mm_sub_epi16(whole, weight)), _mm_mullo_epi16(q, weight)), 8);
        if constexpr (!kBlend) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(texel, zero));
        } else {
            const __m128i dst =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + i)), zero);
            const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(texel, 0xff), 0xff);
            const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(texel, alpha),
                                              _mm_mullo_epi16(dst, _mm_sub_epi16(full, alpha)));
            const __m128i blended =
                _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(sum, one), _mm_srli_epi16(sum, 8)), 8);
            const __m128i kept =
                _mm_or_si128(_mm_andnot_si128(alphaLanes, blended), _mm_and_si128(alphaLanes, dst));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(kept, zero));
        }
    }
    return i;
}
#endif

bool insidePicture(const PixelClip& source, const SdlStretcher::Texels& texels) {
    return source.width > 0 && source.height > 0 && source.x >= 0 && source.y >= 0 &&
           source.x <= texels.width - source.width && source.y <= texels.height - source.height;
}

}  // namespace

// One row of the target from a row of source texels (already weighed between two source rows):
// the columns' taps weighed, then red and blue swapped, modulated and blended as asked. One
// instance per choice, so the row's loop carries no test of them.
template <bool kRedLow, bool kPlain, bool kBlend>
void SdlStretcher::writeRowAs(std::uint32_t* out, const std::uint32_t* source, const Tap* taps,
                              std::size_t width, const Copy& copy) {
    const std::uint32_t modR = copy.r, modG = copy.g, modB = copy.b, modA = copy.a;
    std::size_t i = 0;
#if defined(__SSE2__)
    if constexpr (!kRedLow && kPlain) i = writePairs<Tap, kBlend>(out, source, taps, width);
#endif
    for (; i < width; ++i) {
        const Tap& tap = taps[i];
        std::uint32_t texel = mix(source[tap.first], source[tap.second], tap.weight);
        if constexpr (kRedLow) texel = swapRedAndBlue(texel);
        if constexpr (!kPlain) texel = modulate(texel, modR, modG, modB, modA);
        if constexpr (!kBlend) {
            out[i] = texel;
        } else {
            if ((texel >> 24) != 0) out[i] = blendOver(out[i], texel);
        }
    }
}

SdlStretcher::RowWriter SdlStretcher::writerFor(bool redLow, bool plain, bool blend) {
    static constexpr RowWriter writers[8] = {
        &writeRowAs<false, false, false>, &writeRowAs<false, false, true>, &writeRowAs<false, true, false>,
        &writeRowAs<false, true, true>,   &writeRowAs<true, false, false>, &writeRowAs<true, false, true>,
        &writeRowAs<true, true, false>,   &writeRowAs<true, true, true>,
    };
    return writers[(redLow ? 4 : 0) + (plain ? 2 : 0) + (blend ? 1 : 0)];
}

bool SdlStretcher::canDrawInto(const SDL_Surface* target) {
    if (target == nullptr || target->format == nullptr || target->pixels == nullptr) return false;
    const Uint32 format = target->format->format;
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

// Target pixel index (0..targetLength-1) has its centre at (index + 0.5) * sourceLength /
// targetLength source texels from the source's start; the texel centres around it give the
// taps. The step from one pixel to the next is divided out once per axis (as a fraction with
// 32 bits below the point, for nearest SDL's own 16) and each place is then that step times
// the pixel's own index, never a sum from a neighbour: no pixel depends on where the drawn part
// starts.
SdlStretcher::Axis SdlStretcher::axisOf(int sourceStart, int sourceLength, int targetLength, bool flipped,
                                        Filter filter) {
    Axis axis{sourceStart, sourceLength, targetLength, flipped, filter == Filter::Linear, 0};
    const std::uint64_t length = static_cast<std::uint64_t>(sourceLength);
    axis.step = axis.linear ? (length << 32) / static_cast<std::uint64_t>(targetLength)
                            : (length << 16) / static_cast<std::uint64_t>(targetLength);
    return axis;
}

SdlStretcher::Tap SdlStretcher::tapOf(const Axis& axis, int index) {
    const std::uint64_t step =
        static_cast<std::uint64_t>(axis.flipped ? axis.targetLength - 1 - index : index);
    Tap tap;
    if (!axis.linear) {
        // The texel under the centre, where SDL's own nearest scaling takes it.
        const std::uint64_t place = axis.step / 2 + step * axis.step;
        const int texel = static_cast<int>(std::min<std::uint64_t>(place >> 16, axis.sourceLength - 1));
        tap.first = tap.second = axis.sourceStart + texel;
        return tap;
    }
    const long long place = static_cast<long long>(((2 * step + 1) * axis.step) >> 17) - 32768LL;
    if (place <= 0) {
        tap.first = tap.second = axis.sourceStart;
        return tap;
    }
    const long long texel = place >> 16;
    if (texel >= axis.sourceLength - 1) {
        tap.first = tap.second = axis.sourceStart + axis.sourceLength - 1;
        return tap;
    }
    tap.first = axis.sourceStart + static_cast<int>(texel);
    tap.second = tap.first + 1;
    tap.weight = static_cast<std::uint32_t>((place & 0xffff) >> 8);
    return tap;
}

// The taps of width columns from target column firstIndex on, relative to the first texel any
// of them reads (returned; run: how many texels from it they read): rows are weighed over that
// run only.
int SdlStretcher::tapColumns(const Axis& across, int firstIndex, std::size_t width, std::size_t& run) {
    int firstTexel = across.sourceStart + across.sourceLength, lastTexel = across.sourceStart;
    for (std::size_t x = 0; x < width; ++x) {
        Tap& column = columns[x];
        column = tapOf(across, firstIndex + static_cast<int>(x));
        firstTexel = std::min(firstTexel, column.first);
        lastTexel = std::max(lastTexel, column.second);
    }
    for (std::size_t x = 0; x < width; ++x) {
        columns[x].first -= firstTexel;
        columns[x].second -= firstTexel;
    }
    run = static_cast<std::size_t>(lastTexel - firstTexel + 1);
    return firstTexel;
}

bool SdlStretcher::draw(SDL_Surface* target, const PixelClip& area, const Texels& texels, const Copy& copy) {
    if (texels.pixels == nullptr || !insidePicture(copy.source, texels) || !canDrawInto(target)) return false;
    const PixelClip& to = copy.target;
    if (to.width <= 0 || to.height <= 0) return true;
    int left = std::max(to.x, 0), top = std::max(to.y, 0);
    int right = std::min(to.x + to.width, target->w), bottom = std::min(to.y + to.height, target->h);
    if (area.isEnabled()) {
        left = std::max(left, area.x);
        top = std::max(top, area.y);
        right = std::min(right, area.x + area.width);
        bottom = std::min(bottom, area.y + area.height);
    }
    if (left >= right || top >= bottom) return true;

    const bool flipX = (copy.flip & SDL_FLIP_HORIZONTAL) != 0, flipY = (copy.flip & SDL_FLIP_VERTICAL) != 0;
    const std::size_t width = static_cast<std::size_t>(right - left);
    const std::size_t height = static_cast<std::size_t>(bottom - top);
    const Axis across = axisOf(copy.source.x, copy.source.width, to.width, flipX, copy.filter);
    const Axis down = axisOf(copy.source.y, copy.source.height, to.height, flipY, copy.filter);
    // Scratch only grows: shrinking and growing again would fill the new part every call.
    if (columns.size() < width) columns.resize(width);
    if (rows.size() < height) rows.resize(height);
    std::size_t run = 0;
    const int firstTexel = tapColumns(across, left - to.x, width, run);
    for (std::size_t y = 0; y < height; ++y) rows[y] = tapOf(down, top - to.y + static_cast<int>(y));
    if (blendedRow.size() < run) blendedRow.resize(run);
    const bool plain = copy.r == 255 && copy.g == 255 && copy.b == 255 && copy.a == 255;
    const bool linear = copy.filter == Filter::Linear;
    RowWriter writeRow = writerFor(texels.redLow, plain, copy.blend == Blend::Alpha);
    const std::uint32_t* runStart = texels.pixels + firstTexel;
    auto sourceRow = [&](int index) { return runStart + static_cast<std::ptrdiff_t>(index) * texels.pitch; };
    auto prefetchRowsOf = [&](const Tap& row) {
        sdlPrefetchTexels(sourceRow(row.first), run);
        if (linear && row.weight != 0) sdlPrefetchTexels(sourceRow(row.second), run);
    };

    // The picture's texels are seldom still cached from the frame before: the rows a few lines
    // ahead are asked for early, so their misses overlap the weighing of this one.
    for (std::size_t y = 0; y < std::min(height, kRowsAhead); ++y) prefetchRowsOf(rows[y]);
    for (std::size_t y = 0; y < height; ++y) {
        if (y + kRowsAhead < height) prefetchRowsOf(rows[y + kRowsAhead]);
        const Tap& row = rows[y];
        const std::uint32_t* source = sourceRow(row.first);
        if (linear && row.weight != 0) {
            // The two source rows weighed once per texel; the columns then weigh neighbours.
            mixRows(source, sourceRow(row.second), row.weight, blendedRow.data(), run);
            source = blendedRow.data();
        }
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target->pixels) +
                                                     static_cast<std::ptrdiff_t>(top + static_cast<int>(y)) *
                                                         target->pitch) +
                    left;
        writeRow(out, source, columns.data(), width, copy);
    }
    return true;
}
