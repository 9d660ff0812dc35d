#pragma once

// A width and a height in design points (or in pixels where a function says so).
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const = default;
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};
