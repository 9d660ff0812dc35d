#include "engine/backend/sdl/SdlTriangleFiller.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "engine/backend/sdl/SdlPrefetch.h"

namespace {

// The edge from a to b as a line function: positive on the inner side of a clockwise triangle
// (on screen, y down).
struct Edge {
    float a, b, c;
    bool topLeft;  // pixels exactly on it belong to this triangle
    float at(float x, float y) const { return a * x + b * y + c; }
    bool covers(float x, float y) const {
        const float value = at(x, y);
        return value > 0.0f || (value == 0.0f && topLeft);
    }
};

Edge edgeOf(const DrawVertex& from, const DrawVertex& to) {
    Edge edge;
    edge.a = from.y - to.y;
    edge.b = to.x - from.x;
    edge.c = from.x * to.y - from.y * to.x;
    // With y down and corners clockwise: a top edge runs left to right, a left edge upwards.
    edge.topLeft = (edge.a == 0.0f && edge.b > 0.0f) || edge.a > 0.0f;
    return edge;
}

// x / 255 rounded down, exact for 0 <= x <= 255 * 255; in each 16-bit lane for the second.
inline std::uint32_t divideBy255(std::uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}
inline std::uint32_t divideLanesBy255(std::uint32_t lanes) {
    return ((lanes + 0x00010001u + ((lanes >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// (r, g, b) over dst with alpha; dst keeps its alpha byte. Red and blue are weighed together.
inline std::uint32_t blendPixel(std::uint32_t dst, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                                std::uint32_t alpha) {
    const std::uint32_t keep = 255 - alpha;
    const std::uint32_t rb = divideLanesBy255(((r << 16) | b) * alpha + (dst & 0x00ff00ffu) * keep);
    const std::uint32_t outG = divideBy255(g * alpha + ((dst >> 8) & 0xffu) * keep);
    return (dst & 0xff000000u) | rb | (outG << 8);
}

// The texel index floor(place) kept inside 0..last (lastPlace: last as a float), without the
// rounding of floor: below 0 (or not a number) it is 0, from last on last, and in between
// truncation is floor.
inline int texelAt(float place, float lastPlace, int last) {
    if (!(place >= 0.0f)) return 0;
    return place >= lastPlace ? last : static_cast<int>(place);
}

// The pixels x in [left, right) of row cy whose centres the edge covers: one run, since the
// edge's value only grows (or only falls) along a row. Found from where the line crosses the
// row and settled by testing the pixels at its ends, so it is exactly the set covers() gives.
void narrowToEdge(const Edge& edge, float cy, int& left, int& right) {
    if (left >= right) return;
    auto covered = [&edge, cy](int x) { return edge.covers(static_cast<float>(x) + 0.5f, cy); };
    if (edge.a == 0.0f) {
        if (!covered(left)) right = left;
        return;
    }
    float crossing = -(edge.b * cy + edge.c) / edge.a - 0.5f;
    if (!std::isfinite(crossing)) crossing = static_cast<float>(left);
    const float clamped =
        std::clamp(crossing, static_cast<float>(left) - 1.0f, static_cast<float>(right) + 1.0f);
    int x = std::clamp(static_cast<int>(std::ceil(clamped)), left, right);
    if (edge.a > 0.0f) {
        // Covered from some x on: the first covered pixel.
        while (x > left && covered(x - 1)) --x;
        while (x < right && !covered(x)) ++x;
        left = x;
    } else {
        // Covered up to some x: one past the last covered pixel.
        while (x < right && covered(x)) ++x;
        while (x > left && !covered(x - 1)) --x;
        right = x;
    }
}

// A texture coordinate in texels as a function of the window pixel: x * dx + y * dy + at0.
struct Plane {
    float dx, dy, at0;
    float at(float x, float y) const { return x * dx + y * dy + at0; }
};

// The texels the pixel centres of box may sample are asked for at once (a small sheet is seldom
// still cached from the frame before), so their misses overlap. Coordinates are affine, so the
// box's corners bound them; a span of more than kMostLines lines is left to the loads.
void prefetchTexelsUnder(const Plane& u, const Plane& v, const PixelClip& box, const std::uint32_t* texels,
                         int width, int height) {
    const float x0 = static_cast<float>(box.x) + 0.5f, x1 = static_cast<float>(box.x + box.width) - 0.5f;
    const float y0 = static_cast<float>(box.y) + 0.5f, y1 = static_cast<float>(box.y + box.height) - 0.5f;
    const float us[4] = {u.at(x0, y0), u.at(x1, y0), u.at(x0, y1), u.at(x1, y1)};
    const float vs[4] = {v.at(x0, y0), v.at(x1, y0), v.at(x0, y1), v.at(x1, y1)};
    const auto [uLow, uHigh] = std::minmax_element(std::begin(us), std::end(us));
    const auto [vLow, vHigh] = std::minmax_element(std::begin(vs), std::end(vs));
    const float lastColumn = static_cast<float>(width - 1), lastRow = static_cast<float>(height - 1);
    const int tx0 = texelAt(*uLow, lastColumn, width - 1), tx1 = texelAt(*uHigh, lastColumn, width - 1);
    const int ty0 = texelAt(*vLow, lastRow, height - 1), ty1 = texelAt(*vHigh, lastRow, height - 1);
    constexpr int kTexelsALine = 16, kMostLines = 512;
    const int linesARow = (tx1 - tx0) / kTexelsALine + 2;
    if (linesARow * (ty1 - ty0 + 1) > kMostLines) return;
    for (int ty = ty0; ty <= ty1; ++ty) {
        const std::uint32_t* row = texels + static_cast<std::size_t>(ty) * static_cast<std::size_t>(width);
        for (int tx = tx0; tx < tx1; tx += kTexelsALine) sdlPrefetchLine(row + tx);
        sdlPrefetchLine(row + tx1);
    }
}

}  // namespace

bool SdlTriangleFiller::canFillInto(const SDL_Surface* target) {
    if (target == nullptr || target->format == nullptr || target->pixels == nullptr) return false;
    const Uint32 format = target->format->format;
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

void SdlTriangleFiller::fill(SDL_Surface* target, const PixelClip& area, const DrawVertex* corners,
                             const std::uint32_t* texels, int width, int height) {
    const DrawVertex* p = &corners[0];
    const DrawVertex* q = &corners[1];
    const DrawVertex* r = &corners[2];
    const float twiceArea = (q->x - p->x) * (r->y - p->y) - (q->y - p->y) * (r->x - p->x);
    if (twiceArea == 0.0f || !std::isfinite(twiceArea)) return;
    if (twiceArea < 0.0f) std::swap(q, r);  // clockwise on screen
    const float area2 = std::fabs(twiceArea);
    const Edge edges[3] = {edgeOf(*q, *r), edgeOf(*r, *p), edgeOf(*p, *q)};
    // Pixel bounds: the triangle's box, inside the area and the surface.
    int left = static_cast<int>(std::floor(std::min({p->x, q->x, r->x})));
    int top = static_cast<int>(std::floor(std::min({p->y, q->y, r->y})));
    int right = static_cast<int>(std::ceil(std::max({p->x, q->x, r->x})));
    int bottom = static_cast<int>(std::ceil(std::max({p->y, q->y, r->y})));
    int areaRight = target->w, areaBottom = target->h, areaLeft = 0, areaTop = 0;
    if (area.isEnabled()) {
        areaLeft = area.x, areaTop = area.y;
        areaRight = std::min(areaRight, area.x + area.width);
        areaBottom = std::min(areaBottom, area.y + area.height);
    }
    left = std::max({left, areaLeft, 0});
    top = std::max({top, areaTop, 0});
    right = std::min(right, areaRight);
    bottom = std::min(bottom, areaBottom);
    if (left >= right || top >= bottom) return;

    const DrawVertex& colour = corners[0];
    const std::uint32_t modR = colour.r, modG = colour.g, modB = colour.b, modA = colour.a;
    const bool white = modR == 255 && modG == 255 && modB == 255;
    // Texture coordinates in texels as a plane over the pixel centre: the corners' weights are
    // the first two edges' values over twice the area. Evaluated at each centre from its own
    // position (never stepped from a neighbour), so no pixel depends on where a row starts.
    const float inverse = 1.0f / area2;
    const float texW = static_cast<float>(width), texH = static_cast<float>(height);
    const float du0 = (p->u - r->u) * texW * inverse, du1 = (q->u - r->u) * texW * inverse;
    const float dv0 = (p->v - r->v) * texH * inverse, dv1 = (q->v - r->v) * texH * inverse;
    const float ux = du0 * edges[0].a + du1 * edges[1].a, uy = du0 * edges[0].b + du1 * edges[1].b;
    const float uc = du0 * edges[0].c + du1 * edges[1].c + r->u * texW;
    const float vx = dv0 * edges[0].a + dv1 * edges[1].a, vy = dv0 * edges[0].b + dv1 * edges[1].b;
    const float vc = dv0 * edges[0].c + dv1 * edges[1].c + r->v * texH;
    const float lastColumn = static_cast<float>(width - 1), lastRow = static_cast<float>(height - 1);
    if (texels != nullptr) {
        const Plane u{ux, uy, uc}, v{vx, vy, vc};
        prefetchTexelsUnder(u, v, PixelClip{left, top, right - left, bottom - top}, texels, width, height);
    }
    for (int y = top; y < bottom; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        int first = left, last = right;
        for (const Edge& edge : edges) narrowToEdge(edge, cy, first, last);
        if (first >= last) continue;
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
        const float rowU = uy * cy + uc, rowV = vy * cy + vc;
        for (int x = first; x < last; ++x) {
            std::uint32_t sr = modR, sg = modG, sb = modB, sa = modA;
            if (texels != nullptr) {
                const float cx = static_cast<float>(x) + 0.5f;
                const float u = ux * cx + rowU, v = vx * cx + rowV;
                const int tx = texelAt(u, lastColumn, width - 1);
                const int ty = texelAt(v, lastRow, height - 1);
                const std::uint32_t texel =
                    texels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(tx)];
                sa = divideBy255((texel >> 24) * modA);
                if (sa == 0) continue;
                sr = (texel >> 16) & 0xff;
                sg = (texel >> 8) & 0xff;
                sb = texel & 0xff;
                if (!white) {
                    sr = divideBy255(sr * modR);
                    sg = divideBy255(sg * modG);
                    sb = divideBy255(sb * modB);
                }
            }
            row[x] = sa == 255 ? ((row[x] & 0xff000000u) | (sr << 16) | (sg << 8) | sb)
                               : blendPixel(row[x], sr, sg, sb, sa);
        }
    }
}
