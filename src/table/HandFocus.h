#pragma once

#include <cstddef>

#include "engine/Color4.h"

class DDZCardSprite;
class HandSelection;
class LayerColor;
class Node;

// The keyboard's place in the human hand: one card has the focus, shown by a bar over the top
// of its visible strip. The focus starts on the lowest card (the rightmost, index 0); Left and
// Right move it one card, stopping at the ends. The mark follows the hand as cards are raised,
// played or laid out again. Main thread.
class HandFocus {
public:
    static constexpr int kMarkZ = 2000;
    static constexpr float kMarkHeight = 5.0f;
    // Room between the card's top edge and the bar.
    static constexpr float kMarkGap = 3.0f;
    static constexpr Color4 kMarkColour{255, 215, 0, 255};

    // The mark goes on layer; hand and layer must outlive the focus.
    HandFocus(HandSelection& hand, Node& layer);
    HandFocus(const HandFocus&) = delete;
    HandFocus& operator=(const HandFocus&) = delete;

    // Shows the mark on the lowest card.
    void show();
    void hide();
    bool isShown() const { return shown; }

    // Towards the higher cards (leftwards) / the lower cards (rightwards).
    void moveLeft();
    void moveRight();
    // Puts the mark back over the focused card, after the hand changed (a card raised or played).
    void refresh();

    // The focused card, or null while hidden or with an empty hand.
    DDZCardSprite* getFocused() const;
    std::size_t getIndex() const { return index; }
    // The bar (owned by the layer), or null before it was first shown.
    LayerColor* getMark() const { return mark; }

private:
    void clampIndex();

    HandSelection& hand;
    Node& layer;
    LayerColor* mark = nullptr;
    std::size_t index = 0;
    bool shown = false;
};
