#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/DrawBatch.h"
#include "engine/PixelClip.h"
#include "engine/backend/sdl/SdlOpacityMap.h"
#include "engine/backend/sdl/SdlStretcher.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Surface;

// Draws one batch of triangles with an SDL renderer, as cheaply as its shape allows. Two
// triangles that make an upright rectangle (a sprite that is neither rotated nor skewed, flipped
// or not) are one SDL_RenderCopy or fill, which the software renderer blits row by row; only
// real rotation and skew go through SDL_RenderGeometry, whose software fill costs several times
// more per pixel. Pieces that fall outside the limit are skipped before SDL sees them.
// Main thread only.
class SdlBatchPainter {
public:
    explicit SdlBatchPainter(SDL_Renderer* sdlRenderer) : renderer(sdlRenderer) {}
    ~SdlBatchPainter();
    SdlBatchPainter(const SdlBatchPainter&) = delete;
    SdlBatchPainter& operator=(const SdlBatchPainter&) = delete;

    // For the software renderer: a picture drawn scaled or flipped, cut by the area redrawn, at
    // the same size in two frames or more is scaled once into a copy of its size on screen, then
    // copied 1:1 (the copies together hold at most two and a half windows' worth of pixels,
    // and no more than 12 MiB, see setFrameSize). SDL's software scaling otherwise prepares the whole scaled
    // picture for every clipped part.
    void setBakeScaledCopies(bool enabled) { bakeScaledCopies = enabled; }
    // The window's size in pixels: the copies are bounded by what a frame of that size draws.
    void setFrameSize(int width, int height);
    // The window's pixel format (SDL_PixelFormatEnum): copies of opaque pictures are made in it,
    // so drawing one is a copy of rows with no conversion.
    void setWindowFormat(std::uint32_t format) { windowFormat = format; }
    // The surface the renderer draws into (the window's, with the software renderer), or null.
    // Turned and skewed sprites are then filled into it directly (see SdlTriangleFiller), and
    // scaled or flipped pictures whose texels are at hand are drawn into it (see SdlStretcher):
    // a part of one redrawn is then exactly that part of the whole, with no scaled copy.
    void setDirectTarget(SDL_Surface* surface) { directTarget = surface; }
    // Bytes the scaled copies hold now, and the most they may.
    std::size_t getBakedBytes() const { return bakedBytes; }
    std::size_t getMostBakedBytes() const { return mostBakedBytes; }
    // Ends a frame: copies not drawn for a while are freed.
    void finishFrame();
    // Frees the copies made from texture and its opacity map (call before destroying it).
    void forgetTexture(SDL_Texture* texture);

    // Records which texels of texture are opaque. An upright part of it that is wholly opaque,
    // drawn in its own colours at full alpha with normal blending, is then copied without
    // blending (the same pixels for less work) and hides what lies below it (see hidesArea).
    void setOpacity(SDL_Texture* texture, SdlOpacityMap map);
    // For tests: false draws every picture blended and lets nothing hide anything.
    void setUseOpacity(bool enabled) { useOpacity = enabled; }
    // True when drawing batch with texture (null: plain colour) sets every pixel of area to
    // what the batch alone gives, whatever was there before: some upright opaque rectangle of
    // it covers the whole area. Whatever was drawn there earlier need not be drawn at all.
    bool hidesArea(const DrawBatch& batch, SDL_Texture* texture, const PixelClip& area) const;
    // Appends to rects the window rectangles that batch paints that way (each inside its clip).
    void addOpaqueRects(const DrawBatch& batch, SDL_Texture* texture, std::vector<PixelClip>& rects) const;

    // Draws batch with texture (null: plain colour) inside limit (disabled: the whole window)
    // and the batch's own clip. Blend mode and clip are set by the caller.
    void paint(const DrawBatch& batch, SDL_Texture* texture, const PixelClip& limit);

    // True when some triangle of batch may show inside limit (disabled: always).
    static bool meetsLimit(const DrawBatch& batch, const PixelClip& limit);

private:
    static bool isUprightQuad(const DrawVertex* corners, bool textured);
    // Where an upright quad lands: window pixels, texels, and the flip between them.
    struct Placement {
        PixelClip target;  // window pixels
        PixelClip source;  // texels (unused for a plain colour)
        int flip = 0;      // SDL_RendererFlip
    };
    static bool placeRectangle(const DrawVertex* corners, SDL_Texture* texture, Placement& placement);
    bool isOpaqueSource(SDL_Texture* texture, const PixelClip& source) const;
    int opaqueInsetOf(SDL_Texture* texture, const PixelClip& source) const;
    // The window pixels of placement that show only opaque texels of its source's middle (a
    // panel's inside within its soft edges), or an empty rectangle.
    PixelClip opaqueMiddleOf(SDL_Texture* texture, const Placement& placement) const;
    bool isOpaqueCopy(const DrawVertex& corner, SDL_Texture* texture, const Placement& placement,
                      BlendMode blend) const;
    void paintRectangle(const DrawVertex* corners, SDL_Texture* texture, BlendMode blend,
                        const PixelClip& limit);
    void flushTriangles(SDL_Texture* texture, BlendMode blend, const PixelClip& area);
    bool fillTrianglesDirectly(SDL_Texture* texture, BlendMode blend, const PixelClip& area);
    bool stretchDirectly(const DrawVertex& corner, SDL_Texture* texture, const Placement& placement,
                         bool unblended, BlendMode blend, const PixelClip& area);
    // The texels of texture without a copy (a streaming texture of the software renderer, locked:
    // unlock it after use) or from texelsOf; false when neither can be had.
    bool texelsForStretch(SDL_Texture* texture, SdlStretcher::Texels& texels, bool& locked);
    // texels from texelsOf's read-back copy (packed ARGB); false when there is none.
    bool readBackTexels(SDL_Texture* texture, SdlStretcher::Texels& texels);
    // Runs draw (which returns whether it drew) with the window surface locked where SDL needs
    // that; false when the lock fails.
    template <typename Draw>
    bool drawIntoDirectTarget(Draw draw);
    struct TexelCopy {
        std::vector<std::uint32_t> texels;  // ARGB, row by row; empty: none to be had
        int width = 0, height = 0;
    };
    const TexelCopy* texelsOf(SDL_Texture* texture);
    bool drawInto(SDL_Texture* target, SDL_Texture* texture, const SDL_Rect* source, int flip,
                  std::uint32_t* readBack);
    SDL_Texture* bakedCopyOf(SDL_Texture* texture, const SDL_Rect& source, int width, int height, int flip,
                             bool opaque);
    SDL_Texture* bake(SDL_Texture* texture, const SDL_Rect& source, int width, int height, int flip,
                      bool opaque);

    struct BakeKey {
        SDL_Texture* texture;
        int x, y, w, h;  // source texels
        int targetW, targetH;
        int flip;
        bool operator<(const BakeKey& other) const;
    };
    struct BakedCopy {
        SDL_Texture* texture = nullptr;  // null until asked for in a second frame
        long long firstFrame = 0;
        long long lastFrame = 0;
    };
    void dropBakedCopy(const BakeKey& key, BakedCopy& copy);
    // A copy not drawn for kKeepFrames is freed (kept longer, the copies of a screen left behind
    // would stay in memory). That a picture was cut is remembered far longer, at no cost in
    // memory: things moving over a still screen (falling petals) pass each picture again every
    // few seconds, and the copy is then made at once instead of the picture being scaled whole
    // for one frame first.
    static constexpr long long kKeepFrames = 45;
    static constexpr long long kRememberFrames = 1500;
    // The copies' memory is bounded: past it pictures are drawn directly (slower, no memory).
    static constexpr std::size_t kMostBakedBytesOfLargeWindows = 12u * 1024u * 1024u;
    // Until the window's size is known, the bound of a 1280 x 720 window.
    std::size_t mostBakedBytes = 1280u * 720u * 10u;
    std::size_t bakedBytes = 0;
    std::map<BakeKey, BakedCopy> bakedCopies;
    long long frame = 0;
    bool bakeScaledCopies = false;
    bool useOpacity = true;
    std::unordered_map<SDL_Texture*, SdlOpacityMap> opacity;
    // Answers of opaqueInsetOf (SdlOpacityMap::opaqueInset; 0: opaque throughout): the same
    // sprite frames are asked about every frame.
    struct SourceKey {
        SDL_Texture* texture;
        int x, y, w, h;
        bool operator==(const SourceKey& other) const = default;
    };
    struct SourceKeyHash {
        std::size_t operator()(const SourceKey& key) const;
    };
    // Hashed: several lookups per sprite per frame, and the order is of no use.
    mutable std::unordered_map<SourceKey, int, SourceKeyHash> opaqueInsets;
    std::uint32_t windowFormat = 0;
    SDL_Surface* directTarget = nullptr;
    // Texels of small pictures drawn turned: at most 256 KiB each and 1 MiB in all (a petal's
    // sheet is 18 KiB); larger ones are left to SDL.
    std::unordered_map<SDL_Texture*, TexelCopy> texelCopies;
    std::size_t texelBytes = 0;
    static constexpr std::size_t kMostTexelCopyBytes = 256u * 1024u;
    static constexpr std::size_t kMostTexelBytes = 1024u * 1024u;

    SDL_Renderer* renderer;
    SdlStretcher stretcher;
    std::vector<DrawVertex> pendingTriangles;  // kept between calls: no allocation per frame
};
