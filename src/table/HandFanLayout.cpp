/*
 * Computes the fan's spacing and card centres from its arguments alone, holding no state.
 */
#include "table/HandFanLayout.h"

#include <algorithm>

float HandFanLayout::getSpacing(const Rect& handArea, int count, float cardWidth) {
    if (count <= 1) return kMaxSpacing;
    // An area 896 wide with 17 cards of 96 gives 800 / 16 = 50.
    return std::min((handArea.size.width - cardWidth) / static_cast<float>(count - 1), kMaxSpacing);
}

Vec2 HandFanLayout::getCardPosition(const Rect& handArea, float visibleWidth, float cardWidth,
                                    float spriteHeight, float spacing, int index, int count) {
    const float centre = handArea.origin.x + (visibleWidth - handArea.origin.x) * 0.5f;
    // With centre 600, card width 96, spacing 50 and three cards, the centres fall at 650, 600 and
    // 550.
    const float x = centre + (cardWidth + spacing * static_cast<float>(count - 1)) * 0.5f - cardWidth * 0.5f -
                    spacing * static_cast<float>(index);
    return {x, handArea.origin.y + spriteHeight * 0.5f};
}
