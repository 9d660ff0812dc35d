/*
 * A plain colour value usable in constant expressions.
 */
#pragma once

#include <cstdint>

#include "engine/Color3.h"

// A colour with alpha, each channel 0..255 (alpha 255 = opaque).
struct Color4 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4() = default;
    constexpr Color4(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4(Color3 c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    constexpr bool operator==(const Color4& o) const = default;
    // Drops alpha without scaling the channels by it: (200, 100, 50, 128) gives (200, 100, 50).
    constexpr Color3 rgb() const { return {r, g, b}; }
};
