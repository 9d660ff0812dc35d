#pragma once

#include <cstdint>
#include <vector>

#include "engine/BlendMode.h"
#include "engine/Texture.h"

// One corner of a triangle as the backend receives it: x, y in window pixels (origin top-left,
// y down), u, v in 0..1 of the texture (origin top-left), colour 0..255 (multiplies the texel).
struct DrawVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A clip rectangle in window pixels (origin top-left); width < 0 means "no clipping".
struct PixelClip {
    int x = 0;
    int y = 0;
    int width = -1;
    int height = -1;
    bool isEnabled() const { return width >= 0 && height >= 0; }
    bool operator==(const PixelClip&) const = default;
};

// Triangles sharing one texture (0 = plain colour), blend mode and clip: one backend call.
struct DrawBatch {
    TextureId texture = 0;
    BlendMode blend = BlendMode::Alpha;
    PixelClip clip;
    std::vector<DrawVertex> vertices;  // three per triangle
};
