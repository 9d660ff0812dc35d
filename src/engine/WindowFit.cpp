/*
 * Works out window sizes by capping them first and applying the least size last. That order means
 * the least size wins, even on a display smaller than it.
 */
#include "engine/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace {
// Both sides must be positive; one zero or negative side makes the whole area unknown.
bool isKnown(Size size) {
    return size.width > 0.0f && size.height > 0.0f;
}
}  // namespace

Size WindowFit::chooseDefault(Size usable, Size largest) {
    float width = largest.width;
    if (isKnown(usable)) width = std::min(width, usable.width * kDisplayShare);
    float height = width / kDefaultAspect;
    // Too tall for the display or the largest size: the height decides.
    float mostHeight = largest.height;
    if (isKnown(usable)) mostHeight = std::min(mostHeight, usable.height * kDisplayShare);
    // For usable 1000 x 500 and largest 1600 x 900, width 900 would need height 506, above the
    // limit of 450, so the result is about 800 x 450.
    if (height > mostHeight) {
        height = mostHeight;
        width = height * kDefaultAspect;
    }
    width = std::max(std::floor(width), static_cast<float>(kLeastWidth));
    height = std::max(std::floor(height), static_cast<float>(kLeastHeight));
    return {width, height};
}

Size WindowFit::keepOnDisplay(Size remembered, Size usable) {
    Size kept = remembered;
    if (isKnown(usable)) {
        kept.width = std::min(kept.width, usable.width);
        kept.height = std::min(kept.height, usable.height);
    }
    // Rounding down and the least size apply even when the usable area is unknown.
    kept.width = std::max(std::floor(kept.width), static_cast<float>(kLeastWidth));
    kept.height = std::max(std::floor(kept.height), static_cast<float>(kLeastHeight));
    return kept;
}
