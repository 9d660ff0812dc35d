#pragma once

#include <cstdint>

#include "engine/DrawVertex.h"
#include "engine/PixelClip.h"

struct SDL_Surface;

// Fills textured triangles (a turned or skewed sprite) straight into a 32-bit surface with
// normal alpha blending, in one pass per triangle: SDL's software renderer fills them through its
// general per-pixel path, several times slower. Each pixel depends only on the triangle, never on
// the part of the window being redrawn, so a part redrawn matches the whole drawn at once.
// Main thread only.
class SdlTriangleFiller {
public:
    // True when target's pixels are laid out as this filler writes them (XRGB or ARGB, 32 bits).
    static bool canFillInto(const SDL_Surface* target);

    // Blends the triangle corners[0..2] (window pixels, texture coordinates 0..1, one colour:
    // corners[0]'s) into target inside area, sampling texels (ARGB, width x height, nearest
    // texel; null for a plain colour). Pixels whose centres lie inside are filled; of two
    // triangles sharing an edge, each pixel on it is filled by one only.
    static void fill(SDL_Surface* target, const PixelClip& area, const DrawVertex* corners,
                     const std::uint32_t* texels, int width, int height);
};
