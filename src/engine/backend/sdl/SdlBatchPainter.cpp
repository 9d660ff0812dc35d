#include "engine/backend/sdl/SdlBatchPainter.h"

#include "engine/backend/sdl/SdlTriangleFiller.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

namespace {

bool sameCorner(const DrawVertex& a, const DrawVertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.r == b.r && a.g == b.g && a.b == b.b &&
           a.a == b.a;
}

bool sameColour(const DrawVertex& a, const DrawVertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

int toPixel(float value) {
    return static_cast<int>(std::lround(value));
}

// True when the box (x0, y0)-(x1, y1) meets the limit (a disabled limit meets everything).
bool boxMeetsLimit(float x0, float y0, float x1, float y1, const PixelClip& limit) {
    if (!limit.isEnabled()) return true;
    return x1 > static_cast<float>(limit.x) && x0 < static_cast<float>(limit.x + limit.width) &&
           y1 > static_cast<float>(limit.y) && y0 < static_cast<float>(limit.y + limit.height);
}

// The part two boxes share; its width or height is 0 or less when they do not meet.
PixelClip overlapOf(const PixelClip& a, const PixelClip& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return PixelClip{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// corners: the six of two triangles as the engine writes a quad: (a, b, c) and (c, b, d), a-b
// one edge, c-d the opposite one. True when they make one evenly coloured upright rectangle.
bool SdlBatchPainter::isUprightQuad(const DrawVertex* corners, bool textured) {
    const DrawVertex& a = corners[0];
    const DrawVertex& b = corners[1];
    const DrawVertex& c = corners[2];
    const DrawVertex& d = corners[5];
    if (!sameCorner(c, corners[3]) || !sameCorner(b, corners[4])) return false;
    if (!sameColour(a, b) || !sameColour(a, c) || !sameColour(a, d)) return false;
    // a-b horizontal and a-c vertical, on screen and in the texture alike.
    const bool upright = a.y == b.y && c.y == d.y && a.x == c.x && b.x == d.x && a.x != b.x && a.y != c.y;
    const bool textureUpright = a.v == b.v && c.v == d.v && a.u == c.u && b.u == d.u;
    return upright && (!textured || textureUpright);
}

bool SdlBatchPainter::placeRectangle(const DrawVertex* corners, SDL_Texture* texture, Placement& placement) {
    const DrawVertex& a = corners[0];
    const DrawVertex& b = corners[1];
    const DrawVertex& c = corners[2];
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float top = std::min(a.y, c.y), bottom = std::max(a.y, c.y);
    // Edges on the nearest whole pixel: the pixels whose centres the rectangle covers, as the
    // triangles would fill them, and neighbours that share an edge meet without a gap.
    PixelClip& target = placement.target;
    target = PixelClip{toPixel(left), toPixel(top), 0, 0};
    target.width = toPixel(right) - target.x;
    target.height = toPixel(bottom) - target.y;
    if (target.width <= 0 || target.height <= 0) return false;
    placement.flip = SDL_FLIP_NONE;
    if (texture == nullptr) return true;
    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    const float u0 = std::min(a.u, b.u) * static_cast<float>(textureWidth);
    const float u1 = std::max(a.u, b.u) * static_cast<float>(textureWidth);
    const float v0 = std::min(a.v, c.v) * static_cast<float>(textureHeight);
    const float v1 = std::max(a.v, c.v) * static_cast<float>(textureHeight);
    PixelClip& source = placement.source;
    source = PixelClip{toPixel(u0), toPixel(v0), 0, 0};
    source.width = toPixel(u1) - source.x;
    source.height = toPixel(v1) - source.y;
    if (source.width <= 0 || source.height <= 0) return false;
    // The texture runs against the screen on a flipped axis.
    if ((b.x > a.x) != (b.u > a.u)) placement.flip |= SDL_FLIP_HORIZONTAL;
    if ((c.y > a.y) != (c.v > a.v)) placement.flip |= SDL_FLIP_VERTICAL;
    return true;
}

// One lookup for a part asked about before; the texture's map is only looked for the first time.
int SdlBatchPainter::opaqueInsetOf(SDL_Texture* texture, const PixelClip& source) const {
    const SourceKey key{texture, source.x, source.y, source.width, source.height};
    if (const auto known = opaqueInsets.find(key); known != opaqueInsets.end()) return known->second;
    const auto map = opacity.find(texture);
    if (map == opacity.end()) return -1;
    const int inset = map->second.opaqueInset(source.x, source.y, source.width, source.height);
    opaqueInsets.emplace(key, inset);
    return inset;
}

PixelClip SdlBatchPainter::opaqueMiddleOf(SDL_Texture* texture, const Placement& placement) const {
    const int inset = opaqueInsetOf(texture, placement.source);
    if (inset < 0) return PixelClip{0, 0, 0, 0};
    // One texel more, for the neighbour that scaling blends in, and one pixel more for rounding:
    // every pixel left then samples opaque texels only, whatever the scale.
    const PixelClip& target = placement.target;
    const float texels = static_cast<float>(inset + 1);
    const int marginX = static_cast<int>(std::ceil(texels * static_cast<float>(target.width) /
                                                   static_cast<float>(placement.source.width))) +
                        1;
    const int marginY = static_cast<int>(std::ceil(texels * static_cast<float>(target.height) /
                                                   static_cast<float>(placement.source.height))) +
                        1;
    const PixelClip middle{target.x + marginX, target.y + marginY, target.width - 2 * marginX,
                           target.height - 2 * marginY};
    if (middle.width <= 0 || middle.height <= 0) return PixelClip{0, 0, 0, 0};
    return middle;
}

std::size_t SdlBatchPainter::SourceKeyHash::operator()(const SourceKey& key) const {
    std::size_t hash = std::hash<const void*>{}(key.texture);
    for (const int part : {key.x, key.y, key.w, key.h})
        hash = hash * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(part));
    return hash;
}

bool SdlBatchPainter::isOpaqueSource(SDL_Texture* texture, const PixelClip& source) const {
    return opaqueInsetOf(texture, source) == 0;
}

// A copy whose every texel is opaque, in the picture's own colours at full alpha, gives the same
// pixels blended or not; unblended, SDL copies rows instead of weighing each pixel. A flipped
// copy is left blended: SDL's flipping path masks unblended pictures at extra cost.
bool SdlBatchPainter::isOpaqueCopy(const DrawVertex& corner, SDL_Texture* texture, const Placement& placement,
                                   BlendMode blend) const {
    if (!useOpacity || texture == nullptr || placement.flip != SDL_FLIP_NONE) return false;
    if (blend != BlendMode::Alpha && blend != BlendMode::Premultiplied) return false;
    if (corner.a != 255) return false;
    return isOpaqueSource(texture, placement.source);
}

void SdlBatchPainter::paintRectangle(const DrawVertex* corners, SDL_Texture* texture, BlendMode blend,
                                     const PixelClip& limit) {
    const DrawVertex& a = corners[0];
    const DrawVertex& b = corners[1];
    const DrawVertex& c = corners[2];
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float top = std::min(a.y, c.y), bottom = std::max(a.y, c.y);
    if (!boxMeetsLimit(left, top, right, bottom, limit)) return;  // nothing of it shows
    Placement placement;
    if (!placeRectangle(corners, texture, placement)) return;
    const SDL_Rect target{placement.target.x, placement.target.y, placement.target.width,
                          placement.target.height};
    if (texture == nullptr) {
        SDL_SetRenderDrawColor(renderer, a.r, a.g, a.b, a.a);
        SDL_RenderFillRect(renderer, &target);
        return;
    }
    const SDL_Rect source{placement.source.x, placement.source.y, placement.source.width,
                          placement.source.height};
    const int flip = placement.flip;
    const bool white = a.r == 255 && a.g == 255 && a.b == 255;
    const bool unblended = white && isOpaqueCopy(a, texture, placement, blend);
    if ((flip != SDL_FLIP_NONE || source.w != target.w || source.h != target.h) &&
        stretchDirectly(a, texture, placement, unblended, blend, limit))
        return;
    SDL_BlendMode textureBlend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &textureBlend);
    // Only a picture cut by the area is worth a copy: drawn whole, SDL scales just what shows.
    const bool cut = limit.isEnabled() && (target.x < limit.x || target.y < limit.y ||
                                           target.x + target.w > limit.x + limit.width ||
                                           target.y + target.h > limit.y + limit.height);
    if (bakeScaledCopies && cut && (flip != SDL_FLIP_NONE || source.w != target.w || source.h != target.h)) {
        const bool opaque = useOpacity && isOpaqueSource(texture, placement.source);
        if (SDL_Texture* baked = bakedCopyOf(texture, source, target.w, target.h, flip, opaque)) {
            SDL_SetTextureBlendMode(baked, unblended ? SDL_BLENDMODE_NONE : textureBlend);
            SDL_SetTextureColorMod(baked, a.r, a.g, a.b);
            SDL_SetTextureAlphaMod(baked, a.a);
            SDL_Rect whole{0, 0, target.w, target.h};
            SDL_RenderCopy(renderer, baked, &whole, &target);
            return;
        }
    }
    SDL_SetTextureColorMod(texture, a.r, a.g, a.b);
    SDL_SetTextureAlphaMod(texture, a.a);
    if (flip == SDL_FLIP_NONE) {
        if (unblended) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, texture, &source, &target);
        if (unblended) SDL_SetTextureBlendMode(texture, textureBlend);
    } else {
        SDL_RenderCopyEx(renderer, texture, &source, &target, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlBatchPainter::flushTriangles(SDL_Texture* texture, BlendMode blend, const PixelClip& area) {
    if (pendingTriangles.empty()) return;
    if (fillTrianglesDirectly(texture, blend, area)) {
        pendingTriangles.clear();
        return;
    }
    const DrawVertex* first = pendingTriangles.data();
    const int stride = static_cast<int>(sizeof(DrawVertex));
    const int count = static_cast<int>(pendingTriangles.size());
    // Texture colour and alpha modulation would multiply the vertex colours a second time.
    if (texture != nullptr) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometryRaw(renderer, texture, &first->x, stride, reinterpret_cast<const SDL_Color*>(&first->r),
                          stride, &first->u, stride, count, nullptr, 0, 0);
    pendingTriangles.clear();
}

SdlBatchPainter::~SdlBatchPainter() {
    for (auto& [key, copy] : bakedCopies)
        if (copy.texture != nullptr) SDL_DestroyTexture(copy.texture);
}

bool SdlBatchPainter::BakeKey::operator<(const BakeKey& other) const {
    return std::tie(texture, x, y, w, h, targetW, targetH, flip) < std::tie(other.texture, other.x, other.y,
                                                                            other.w, other.h, other.targetW,
                                                                            other.targetH, other.flip);
}

SDL_Texture* SdlBatchPainter::bakedCopyOf(SDL_Texture* texture, const SDL_Rect& source, int width, int height,
                                          int flip, bool opaque) {
    const BakeKey key{texture, source.x, source.y, source.w, source.h, width, height, flip};
    auto found = bakedCopies.find(key);
    if (found == bakedCopies.end()) {
        // Seen once: drawn directly. A size that changes every frame (a zoom) is never copied.
        bakedCopies.emplace(key, BakedCopy{nullptr, frame, frame});
        return nullptr;
    }
    BakedCopy& copy = found->second;
    copy.lastFrame = frame;
    if (copy.texture != nullptr || copy.firstFrame == frame) return copy.texture;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (bakedBytes + bytes > mostBakedBytes) return nullptr;  // drawn directly, as without copies
    copy.texture = bake(texture, source, width, height, flip, opaque);
    if (copy.texture != nullptr) bakedBytes += bytes;
    return copy.texture;
}

// Draws source of texture (null: all of it), flipped, unblended and at full colour into target, a
// render target cleared first; with readBack, then reads target's pixels (ARGB, tightly packed)
// into it. The renderer's and the texture's settings are left as they were: the window keeps its
// clip and view while the renderer draws elsewhere.
bool SdlBatchPainter::drawInto(SDL_Texture* target, SDL_Texture* texture, const SDL_Rect* source, int flip,
                               std::uint32_t* readBack) {
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
    SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE, textureBlend = SDL_BLENDMODE_BLEND;
    Uint8 r = 0, g = 0, b = 0, alpha = 0, modR = 255, modG = 255, modB = 255, modA = 255;
    SDL_GetRenderDrawBlendMode(renderer, &drawBlend);
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &alpha);
    SDL_GetTextureBlendMode(texture, &textureBlend);
    SDL_GetTextureColorMod(texture, &modR, &modG, &modB);
    SDL_GetTextureAlphaMod(texture, &modA);
    bool ok = SDL_SetRenderTarget(renderer, target) == 0;
    if (ok) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        ok = SDL_RenderCopyEx(renderer, texture, source, nullptr, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip)) == 0;
        if (ok && readBack != nullptr) {
            int width = 0;
            SDL_QueryTexture(target, nullptr, nullptr, &width, nullptr);
            ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, readBack, width * 4) == 0;
        }
    }
    SDL_SetRenderTarget(renderer, previousTarget);
    SDL_SetRenderDrawBlendMode(renderer, drawBlend);
    SDL_SetRenderDrawColor(renderer, r, g, b, alpha);
    SDL_SetTextureBlendMode(texture, textureBlend);
    SDL_SetTextureColorMod(texture, modR, modG, modB);
    SDL_SetTextureAlphaMod(texture, modA);
    return ok;
}

// The picture scaled (and flipped) once into a texture of its size on screen, with SDL's own
// filtering; drawn 1:1 afterwards, a clipped part of it costs only the pixels it covers and is
// exactly the same part of the whole.
SDL_Texture* SdlBatchPainter::bake(SDL_Texture* texture, const SDL_Rect& source, int width, int height,
                                   int flip, bool opaque) {
    // An opaque picture needs no alpha: a copy in the window's own format is drawn as rows copied.
    const bool windowLike = opaque && windowFormat != 0 && SDL_BYTESPERPIXEL(windowFormat) == 4 &&
                            !SDL_ISPIXELFORMAT_ALPHA(windowFormat);
    SDL_Texture* copy =
        SDL_CreateTexture(renderer, windowLike ? windowFormat : Uint32{SDL_PIXELFORMAT_ARGB8888},
                          SDL_TEXTUREACCESS_TARGET, width, height);
    if (copy == nullptr) return nullptr;
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &scaleMode);
    SDL_SetTextureScaleMode(copy, scaleMode);
    const bool ok = drawInto(copy, texture, &source, flip, nullptr);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    return copy;
}

void SdlBatchPainter::dropBakedCopy(const BakeKey& key, BakedCopy& copy) {
    if (copy.texture == nullptr) return;
    SDL_DestroyTexture(copy.texture);
    copy.texture = nullptr;
    bakedBytes -= static_cast<std::size_t>(key.targetW) * static_cast<std::size_t>(key.targetH) * 4;
}

void SdlBatchPainter::setFrameSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // A screen's background alone is a whole window; what moves over it (petals, cards) cuts
    // into the pictures above it, whose copies take about as much again. Measured on the home
    // screen: at 1280 x 720 below two and a half windows the copies no longer fit and drawing
    // costs more (one window: about 1.5 times the processor time); at 1920 x 1080 a 10 MiB bound
    // already costs a third more than 12 MiB, so large windows keep the 12 MiB that held before.
    const std::size_t window = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    mostBakedBytes = std::min(window * 5 / 2, kMostBakedBytesOfLargeWindows);
}

void SdlBatchPainter::finishFrame() {
    ++frame;
    for (auto it = bakedCopies.begin(); it != bakedCopies.end();) {
        if (it->second.lastFrame + kKeepFrames < frame) dropBakedCopy(it->first, it->second);
        if (it->second.lastFrame + kRememberFrames < frame) {
            it = bakedCopies.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlBatchPainter::forgetTexture(SDL_Texture* texture) {
    opacity.erase(texture);
    if (auto copy = texelCopies.find(texture); copy != texelCopies.end()) {
        texelBytes -= copy->second.texels.size() * 4;
        texelCopies.erase(copy);
    }
    std::erase_if(opaqueInsets, [texture](const auto& entry) { return entry.first.texture == texture; });
    for (auto it = bakedCopies.begin(); it != bakedCopies.end();) {
        if (it->first.texture == texture) {
            dropBakedCopy(it->first, it->second);
            it = bakedCopies.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlBatchPainter::meetsLimit(const DrawBatch& batch, const PixelClip& limit) {
    if (!limit.isEnabled() || batch.vertices.empty()) return true;
    float x0 = batch.vertices[0].x, x1 = x0, y0 = batch.vertices[0].y, y1 = y0;
    for (const DrawVertex& corner : batch.vertices) {
        x0 = std::min(x0, corner.x);
        x1 = std::max(x1, corner.x);
        y0 = std::min(y0, corner.y);
        y1 = std::max(y1, corner.y);
    }
    return boxMeetsLimit(x0 - 1.0f, y0 - 1.0f, x1 + 1.0f, y1 + 1.0f, limit);
}

void SdlBatchPainter::paint(const DrawBatch& batch, SDL_Texture* texture, const PixelClip& limit) {
    const std::vector<DrawVertex>& corners = batch.vertices;
    const std::size_t count = corners.size() / 3 * 3;
    PixelClip area = limit;
    if (batch.clip.isEnabled()) {
        if (!area.isEnabled()) {
            area = batch.clip;
        } else {
            area = overlapOf(area, batch.clip);
            if (area.width <= 0 || area.height <= 0) return;
        }
    }
    std::size_t i = 0;
    while (i < count) {
        if (i + 6 <= count && isUprightQuad(&corners[i], texture != nullptr)) {
            // Triangles queued so far are drawn first, so the order on screen stays the batch's.
            flushTriangles(texture, batch.blend, area);
            paintRectangle(&corners[i], texture, batch.blend, area);
            i += 6;
            continue;
        }
        const DrawVertex& p = corners[i];
        const DrawVertex& q = corners[i + 1];
        const DrawVertex& r = corners[i + 2];
        const float x0 = std::min({p.x, q.x, r.x}), x1 = std::max({p.x, q.x, r.x});
        const float y0 = std::min({p.y, q.y, r.y}), y1 = std::max({p.y, q.y, r.y});
        if (boxMeetsLimit(x0 - 1.0f, y0 - 1.0f, x1 + 1.0f, y1 + 1.0f, area))
            pendingTriangles.insert(pendingTriangles.end(), corners.begin() + static_cast<std::ptrdiff_t>(i),
                                    corners.begin() + static_cast<std::ptrdiff_t>(i + 3));
        i += 3;
    }
    flushTriangles(texture, batch.blend, area);
}

// Evenly coloured triangles with normal blending, into a surface the filler can write, from a
// texture whose texels are at hand: filled here, after what SDL has queued is drawn.
bool SdlBatchPainter::fillTrianglesDirectly(SDL_Texture* texture, BlendMode blend, const PixelClip& area) {
    if (directTarget == nullptr || blend != BlendMode::Alpha || !SdlTriangleFiller::canFillInto(directTarget))
        return false;
    for (std::size_t i = 0; i + 3 <= pendingTriangles.size(); i += 3)
        if (!sameColour(pendingTriangles[i], pendingTriangles[i + 1]) ||
            !sameColour(pendingTriangles[i], pendingTriangles[i + 2]))
            return false;
    SDL_RenderFlush(renderer);
    SdlStretcher::Texels texels;
    bool locked = false;
    if (texture != nullptr) {
        if (!texelsForStretch(texture, texels, locked)) return false;
        // The filler reads ARGB rows packed one after the other.
        if (texels.redLow || texels.pitch != texels.width) {
            if (locked) SDL_UnlockTexture(texture);
            locked = false;
            if (!readBackTexels(texture, texels)) return false;
        }
    }
    const bool ready = drawIntoDirectTarget([&] {
        for (std::size_t i = 0; i + 3 <= pendingTriangles.size(); i += 3)
            SdlTriangleFiller::fill(directTarget, area, &pendingTriangles[i], texels.pixels, texels.width,
                                    texels.height);
        return true;
    });
    if (locked) SDL_UnlockTexture(texture);
    return ready;
}

template <typename Draw>
bool SdlBatchPainter::drawIntoDirectTarget(Draw draw) {
    if (SDL_MUSTLOCK(directTarget) && SDL_LockSurface(directTarget) != 0) return false;
    const bool drawn = draw();
    if (SDL_MUSTLOCK(directTarget)) SDL_UnlockSurface(directTarget);
    return drawn;
}

bool SdlBatchPainter::stretchDirectly(const DrawVertex& corner, SDL_Texture* texture,
                                      const Placement& placement, bool unblended, BlendMode blend,
                                      const PixelClip& area) {
    if (directTarget == nullptr || blend != BlendMode::Alpha || !SdlStretcher::canDrawInto(directTarget))
        return false;
    // What SDL has queued lies under this picture: drawn first.
    SDL_RenderFlush(renderer);
    SdlStretcher::Texels texels;
    bool locked = false;
    if (!texelsForStretch(texture, texels, locked)) return false;
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &scaleMode);
    SdlStretcher::Copy copy;
    copy.source = placement.source;
    copy.target = placement.target;
    copy.flip = placement.flip;
    copy.r = corner.r;
    copy.g = corner.g;
    copy.b = corner.b;
    copy.a = corner.a;
    copy.filter =
        scaleMode == SDL_ScaleModeNearest ? SdlStretcher::Filter::Nearest : SdlStretcher::Filter::Linear;
    copy.blend = unblended ? SdlStretcher::Blend::None : SdlStretcher::Blend::Alpha;
    const bool drawn = drawIntoDirectTarget([&] { return stretcher.draw(directTarget, area, texels, copy); });
    if (locked) SDL_UnlockTexture(texture);
    return drawn;
}

bool SdlBatchPainter::texelsForStretch(SDL_Texture* texture, SdlStretcher::Texels& texels, bool& locked) {
    Uint32 format = 0;
    int access = 0, width = 0, height = 0;
    if (SDL_QueryTexture(texture, &format, &access, &width, &height) != 0) return false;
    const bool argb = format == SDL_PIXELFORMAT_ARGB8888, abgr = format == SDL_PIXELFORMAT_ABGR8888;
    if (access == SDL_TEXTUREACCESS_STREAMING && (argb || abgr)) {
        // The software renderer hands out the texture's own pixels, after drawing what uses them.
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
            if (pitch % 4 == 0 && pitch / 4 >= width) {
                texels = SdlStretcher::Texels{static_cast<const std::uint32_t*>(pixels), pitch / 4, width,
                                              height, abgr};
                locked = true;
                return true;
            }
            SDL_UnlockTexture(texture);
        }
    }
    return readBackTexels(texture, texels);
}

bool SdlBatchPainter::readBackTexels(SDL_Texture* texture, SdlStretcher::Texels& texels) {
    const TexelCopy* copy = texelsOf(texture);
    if (copy == nullptr) return false;
    texels = SdlStretcher::Texels{copy->texels.data(), copy->width, copy->width, copy->height, false};
    return true;
}

// The texels of a small texture, read back once from the renderer the first time it is drawn
// turned (the decoded picture is gone by then); null for a large one or when reading fails.
const SdlBatchPainter::TexelCopy* SdlBatchPainter::texelsOf(SDL_Texture* texture) {
    auto found = texelCopies.find(texture);
    if (found != texelCopies.end()) return found->second.texels.empty() ? nullptr : &found->second;
    TexelCopy& copy = texelCopies[texture];  // empty: not to be tried again
    int width = 0, height = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 || width <= 0 || height <= 0)
        return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (bytes > kMostTexelCopyBytes || texelBytes + bytes > kMostTexelBytes) return nullptr;
    SDL_Texture* scratch =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (scratch == nullptr) return nullptr;
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const bool ok = drawInto(scratch, texture, nullptr, SDL_FLIP_NONE, texels.data());
    SDL_DestroyTexture(scratch);
    if (!ok) return nullptr;
    copy.texels = std::move(texels);
    copy.width = width;
    copy.height = height;
    texelBytes += bytes;
    return &copy;
}

void SdlBatchPainter::setOpacity(SDL_Texture* texture, SdlOpacityMap map) {
    if (texture != nullptr) opacity.insert_or_assign(texture, std::move(map));
}

bool SdlBatchPainter::hidesArea(const DrawBatch& batch, SDL_Texture* texture, const PixelClip& area) const {
    if (area.width <= 0 || area.height <= 0) return false;
    std::vector<PixelClip> rects;
    addOpaqueRects(batch, texture, rects);
    return std::any_of(rects.begin(), rects.end(), [&area](const PixelClip& rect) {
        return rect.x <= area.x && rect.y <= area.y && rect.x + rect.width >= area.x + area.width &&
               rect.y + rect.height >= area.y + area.height;
    });
}

void SdlBatchPainter::addOpaqueRects(const DrawBatch& batch, SDL_Texture* texture,
                                     std::vector<PixelClip>& rects) const {
    if (!useOpacity) return;
    if (batch.blend != BlendMode::Alpha && batch.blend != BlendMode::Premultiplied) return;
    const std::vector<DrawVertex>& corners = batch.vertices;
    const std::size_t count = corners.size() / 3 * 3;
    std::size_t i = 0;
    while (i < count) {
        // Walked as paint walks it: upright quads are rectangles, anything else triangles.
        if (i + 6 > count || !isUprightQuad(&corners[i], texture != nullptr)) {
            i += 3;
            continue;
        }
        Placement placement;
        PixelClip rect{0, 0, 0, 0};
        if (corners[i].a == 255 && placeRectangle(&corners[i], texture, placement)) {
            if (texture == nullptr || isOpaqueCopy(corners[i], texture, placement, batch.blend))
                rect = placement.target;
            else if (placement.flip == SDL_FLIP_NONE)
                rect = opaqueMiddleOf(texture, placement);
        }
        if (rect.width > 0 && rect.height > 0) {
            if (batch.clip.isEnabled()) rect = overlapOf(rect, batch.clip);
            if (rect.width > 0 && rect.height > 0) rects.push_back(rect);
        }
        i += 6;
    }
}
