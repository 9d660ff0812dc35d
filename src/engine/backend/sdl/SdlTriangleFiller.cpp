#include "engine/backend/sdl/SdlTriangleFiller.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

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

inline std::uint32_t blendPixel(std::uint32_t dst, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                                std::uint32_t alpha) {
    const std::uint32_t keep = 255 - alpha;
    const std::uint32_t dr = (dst >> 16) & 0xff, dg = (dst >> 8) & 0xff, db = dst & 0xff;
    const std::uint32_t outR = (r * alpha + dr * keep) / 255;
    const std::uint32_t outG = (g * alpha + dg * keep) / 255;
    const std::uint32_t outB = (b * alpha + db * keep) / 255;
    return (dst & 0xff000000u) | (outR << 16) | (outG << 8) | outB;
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
    // Texture coordinates in texels as a function of the pixel centre: weights of p, q, r.
    const float texW = static_cast<float>(width), texH = static_cast<float>(height);
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
        const float cy = static_cast<float>(y) + 0.5f;
        for (int x = left; x < right; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            if (!edges[0].covers(cx, cy) || !edges[1].covers(cx, cy) || !edges[2].covers(cx, cy)) continue;
            std::uint32_t sr = modR, sg = modG, sb = modB, sa = modA;
            if (texels != nullptr) {
                const float wp = edges[0].at(cx, cy) / area2, wq = edges[1].at(cx, cy) / area2;
                const float wr = 1.0f - wp - wq;
                const float u = (wp * p->u + wq * q->u + wr * r->u) * texW;
                const float v = (wp * p->v + wq * q->v + wr * r->v) * texH;
                const int tx = std::clamp(static_cast<int>(std::floor(u)), 0, width - 1);
                const int ty = std::clamp(static_cast<int>(std::floor(v)), 0, height - 1);
                const std::uint32_t texel =
                    texels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(tx)];
                sa = ((texel >> 24) * modA) / 255;
                if (sa == 0) continue;
                sr = (((texel >> 16) & 0xff) * modR) / 255;
                sg = (((texel >> 8) & 0xff) * modG) / 255;
                sb = ((texel & 0xff) * modB) / 255;
            }
            row[x] = sa == 255 ? ((row[x] & 0xff000000u) | (sr << 16) | (sg << 8) | sb)
                               : blendPixel(row[x], sr, sg, sb, sa);
        }
    }
}
