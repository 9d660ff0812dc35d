#pragma once

#include <array>

#include "engine/Rect.h"
#include "engine/Size.h"

// One of the nine pieces of a stretched picture: where it comes from in the picture and where it
// goes in the stretched node.
struct NinePatch {
    Rect source;  // picture pixels, origin top-left of the picture (as sheet cells are given)
    Rect target;  // node coordinates in design points, origin bottom-left (y up)
    bool isEmpty() const { return target.size.width <= 0.0f || target.size.height <= 0.0f; }
};

// Pure geometry of a nine-patch stretch: the corners keep their size, the edges stretch along
// one axis, the centre along both. Value type, any thread.
class NinePatchLayout {
public:
    // Patch order: row by row from the top (top-left, top, top-right, ..., bottom-right).
    using Patches = std::array<NinePatch, 9>;

    // Any thread. pictureSize: the picture in pixels; centre: the stretchable centre in picture
    // pixels, top-left origin (an empty centre stands for the middle third; a centre reaching
    // outside the picture is clipped to it); targetSize: the stretched size in design points.
    // When targetSize is smaller than the two fixed borders together, the borders shrink in
    // proportion and the centre gets nothing.
    static Patches computePatches(Size pictureSize, Rect centre, Size targetSize);

    // Any thread. The centre actually used for pictureSize (defaulted and clipped as above).
    static Rect normaliseCentre(Size pictureSize, Rect centre);
};
