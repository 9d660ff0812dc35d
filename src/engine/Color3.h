#pragma once

#include <cstdint>

// An opaque colour, each channel 0..255. White leaves a picture as it is (tint multiplies).
struct Color3 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3() = default;
    constexpr Color3(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3& o) const = default;

    static constexpr Color3 white() { return {255, 255, 255}; }
};
