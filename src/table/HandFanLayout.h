#pragma once

#include "engine/Rect.h"
#include "engine/Vec2.h"

// Where the human hand's cards stand: a fan centred between the hand area's left edge and the
// screen's right edge, card 0 rightmost, each further card one spacing to the left, bottoms on
// the hand area's bottom edge. Pure arithmetic in the table layer's design points.
class HandFanLayout {
public:
    // The widest gap between card centres: a card's own width.
    static constexpr float kMaxSpacing = 96.0f;

    // The spacing that fits count cards of cardWidth into handArea: (area width - card width) /
    // (count - 1), never above kMaxSpacing; kMaxSpacing for one card or none.
    static float getSpacing(const Rect& handArea, int count, float cardWidth = kMaxSpacing);

    // The centre of card index (0 = rightmost) in a fan of count cards.
    static Vec2 getCardPosition(const Rect& handArea, float visibleWidth, float cardWidth, float spriteHeight,
                                float spacing, int index, int count);
};
