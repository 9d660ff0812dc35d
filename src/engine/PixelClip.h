#pragma once

// A clip rectangle in window pixels (origin top-left); width < 0 means "no clipping".
struct PixelClip {
    int x = 0;
    int y = 0;
    int width = -1;
    int height = -1;
    // True when the clip limits drawing.
    bool isEnabled() const { return width >= 0 && height >= 0; }
    bool operator==(const PixelClip&) const = default;
};
