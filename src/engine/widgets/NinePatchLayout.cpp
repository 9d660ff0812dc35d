/*
 * Cuts a picture into nine patches around a centre rectangle and works out where each goes in a
 * target of another size. The centre is first made valid, then each axis is split into three bands
 * and stretched on its own, and the bands of both axes are combined into source and target
 * rectangles.
 */
#include "engine/widgets/NinePatchLayout.h"

#include <algorithm>

namespace {

// Lengths of the three bands of one axis: the fixed start, the stretchable middle, the fixed end.
struct Bands {
    float start = 0.0f;
    float middle = 0.0f;
    float end = 0.0f;
};

// The end band is what remains: length 100 with a centre of 60 from 10 gives 10, 60, 30.
Bands splitSource(float pictureLength, float centreStart, float centreLength) {
    return {centreStart, centreLength, std::max(0.0f, pictureLength - centreStart - centreLength)};
}

// Spreads the target length over the bands: fixed ends first, the rest to the middle.
Bands stretchBands(const Bands& source, float targetLength) {
    const float fixed = source.start + source.end;
    targetLength = std::max(0.0f, targetLength);
    // With no fixed ends the middle takes everything; this also keeps the division below away from
    // zero.
    if (fixed <= 0.0f) return {0.0f, targetLength, 0.0f};
    if (targetLength < fixed) {
        // Too short for both ends, the target is shared in proportion and the middle vanishes:
        // ends 10 and 30 in a length of 20 become 5 and 15.
        const float shrink = targetLength / fixed;
        return {source.start * shrink, 0.0f, source.end * shrink};
    }
    return {source.start, targetLength - fixed, source.end};
}

float clampTo(float value, float low, float high) {
    return std::min(std::max(value, low), high);
}

}  // namespace

Rect NinePatchLayout::normaliseCentre(Size pictureSize, Rect centre) {
    const float w = std::max(0.0f, pictureSize.width);
    const float h = std::max(0.0f, pictureSize.height);
    // One empty side is enough to drop the whole centre for the middle third: a 90 by 60 picture
    // gets (30, 20, 30, 20).
    if (centre.size.width <= 0.0f || centre.size.height <= 0.0f) {
        return Rect(w / 3.0f, h / 3.0f, w / 3.0f, h / 3.0f);
    }
    const float left = clampTo(centre.getMinX(), 0.0f, w);
    const float top = clampTo(centre.getMinY(), 0.0f, h);
    // Clamping from left rather than 0 keeps the width from going negative. In a picture 30 wide,
    // a centre from 20 to 50 becomes 20 to 30.
    const float right = clampTo(centre.getMaxX(), left, w);
    const float bottom = clampTo(centre.getMaxY(), top, h);
    return Rect(left, top, right - left, bottom - top);
}

NinePatchLayout::Patches NinePatchLayout::computePatches(Size pictureSize, Rect centre, Size targetSize) {
    const Rect c = normaliseCentre(pictureSize, centre);
    const Bands srcX = splitSource(pictureSize.width, c.getMinX(), c.size.width);
    const Bands srcY = splitSource(pictureSize.height, c.getMinY(), c.size.height);  // from the top
    const Bands dstX = stretchBands(srcX, targetSize.width);
    const Bands dstY = stretchBands(srcY, targetSize.height);

    const float srcXs[3] = {0.0f, srcX.start, srcX.start + srcX.middle};
    const float srcWs[3] = {srcX.start, srcX.middle, srcX.end};
    const float srcYs[3] = {0.0f, srcY.start, srcY.start + srcY.middle};
    const float srcHs[3] = {srcY.start, srcY.middle, srcY.end};
    const float dstXs[3] = {0.0f, dstX.start, dstX.start + dstX.middle};
    const float dstWs[3] = {dstX.start, dstX.middle, dstX.end};
    // Target rows run from the top of the node down; the node's y axis points up.
    const float total = dstY.start + dstY.middle + dstY.end;
    const float dstHs[3] = {dstY.start, dstY.middle, dstY.end};
    // Target bands of 10, 60 and 30 from the top give row bottoms at 90, 30 and 0.
    const float dstYs[3] = {total - dstY.start, dstY.end, 0.0f};

    Patches patches;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Row by row from the top left. Patches without area are kept, so an index always
            // means the same place.
            NinePatch& p = patches[row * 3 + col];
            p.source = Rect(srcXs[col], srcYs[row], srcWs[col], srcHs[row]);
            p.target = Rect(dstXs[col], dstYs[row], dstWs[col], dstHs[row]);
        }
    }
    return patches;
}
