/*
 * Keeps a focus index into the hand's sprites and redraws one reusable bar over that card. Moves
 * change the index and leave the bounds to refresh, which clamps it to the present hand and then
 * places the bar. The hand does not notify this class, so refresh must be called after the hand
 * changes.
 */
#include "table/HandFocus.h"

#include <algorithm>

#include "engine/LayerColor.h"
#include "table/DDZCardSprite.h"
#include "table/HandSelection.h"

HandFocus::HandFocus(HandSelection& humanHand, Node& table) : hand(humanHand), layer(table) {}

void HandFocus::show() {
    if (!mark) {
        RefPtr<LayerColor> bar = LayerColor::create(kMarkColour, 1.0f, kMarkHeight);
        // shown is set only after a bar exists, so the moves can rely on refresh reaching its
        // clamp.
        if (!bar) return;
        layer.addChild(bar, kMarkZ);
        mark = bar.get();
    }
    index = 0;
    shown = true;
    refresh();
}

void HandFocus::hide() {
    shown = false;
    if (mark) mark->setVisible(false);
}

void HandFocus::moveLeft() {
    if (!shown) return;
    // Indices grow leftwards. Going past the last card is undone by the clamp in refresh.
    ++index;
    refresh();
}

void HandFocus::moveRight() {
    if (!shown) return;
    if (index > 0) --index;
    refresh();
}

void HandFocus::clampIndex() {
    const std::size_t count = hand.getHandSprites().size();
    if (count == 0) {
        index = 0;
        return;
    }
    // If index 5 was focused and three cards remain, the focus lands on index 2, the leftmost.
    index = std::min(index, count - 1);
}

// The bar spans the part of the card that the next card leaves uncovered (the whole card for
// the rightmost one), just above the card's top edge, raised or not.
void HandFocus::refresh() {
    if (!mark) return;
    clampIndex();
    DDZCardSprite* card = getFocused();
    mark->setVisible(card != nullptr);
    if (!card) return;
    const float cardWidth = hand.getCardSize().width;
    const float stripWidth = index == 0 ? cardWidth : std::min(hand.getCardSpacing(), cardWidth);
    // A spacing of 50 gives a bar 46 wide, starting 2 in from the card's left edge. The minimum of
    // 6 keeps the bar visible in a very tight fan.
    const float barWidth = std::max(6.0f, stripWidth - 4.0f);
    const float leftEdge = card->getPositionX() - cardWidth * 0.5f;
    const float top = card->getPositionY() + hand.getCardSize().height * 0.5f;
    mark->setContentSize({barWidth, kMarkHeight});
    mark->setPosition(leftEdge + (stripWidth - barWidth) * 0.5f, top + kMarkGap);
}

DDZCardSprite* HandFocus::getFocused() const {
    const auto& sprites = hand.getHandSprites();
    if (!shown || sprites.empty()) return nullptr;
    // Clamps again because the hand may have shrunk since the last refresh.
    return sprites[std::min(index, sprites.size() - 1)];
}
