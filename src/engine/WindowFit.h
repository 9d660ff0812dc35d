#pragma once

#include "engine/Size.h"

// Chooses the size a window opens at from the display's usable area (pixels). Pure functions,
// any thread.
class WindowFit {
public:
    // The shape of a window nobody asked a size for (16:9).
    static constexpr float kDefaultAspect = 16.0f / 9.0f;
    // Share of the usable area that a default window takes at most, per side.
    static constexpr float kDisplayShare = 0.9f;
    // The smallest window the game is usable in.
    static constexpr int kLeastWidth = 320;
    static constexpr int kLeastHeight = 240;

    // A 16:9 window within kDisplayShare of usable and no larger than largest; whole pixels.
    // An unknown usable area (a side <= 0) gives largest.
    static Size chooseDefault(Size usable, Size largest);
    // A remembered window size kept within the usable area (never below the least size); an
    // unknown usable area keeps it as it is.
    static Size keepOnDisplay(Size remembered, Size usable);
};
