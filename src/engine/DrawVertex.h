#pragma once

#include <cstdint>

// One corner of a triangle as the backend receives it: x, y in window pixels (origin top-left,
// y down), u, v in 0..1 of the texture (origin top-left), colour 0..255 (multiplies the texel).
struct DrawVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};
