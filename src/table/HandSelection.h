#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Rect.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

class DDZCard;
class DDZCardSprite;
class DDZPlayer;
class GLBaseLayer;

// The human hand on the table: its card sprites (index 0 the rightmost card), the fan they stand
// in, the deal animation that shows them one by one, and choosing cards by tapping and sliding.
// A chosen card stands raiseHeight out of the fan; selectedSprites keeps the chosen cards in the
// order they were raised, which is the order the rule checks receive them in. Every change of
// the choice is reported to the function given to setSelectionChanged. Main thread.
class HandSelection {
public:
    static constexpr int kHandTopZ = 1000;
    static constexpr std::size_t kFullHand = 27;

    // The sprites go on layer, which must outlive the hand.
    explicit HandSelection(GLBaseLayer& layer);

    void setHandArea(Rect area) { handArea = area; }
    void setSelectionChanged(std::function<void()> changed) { selectionChanged = std::move(changed); }

    // ---- The deal
    // Replaces the hand with hidden sprites of player's cards at the deal's starting point.
    void startDeal(DDZPlayer& player);
    // One step of the deal animation: one card more is shown and the fan so far laid out. Once
    // every card is shown, the next step enables touches and returns true.
    bool stepDeal();
    // Replaces the hand with sprites of cards laid out at once, taking touches (a position set up
    // directly, without a deal).
    void layOut(const std::vector<DDZCard*>& cards);

    // ---- The fan
    void resort();
    // Position in handSprites of the card under point (layer space), or handSprites.size().
    std::size_t getTouchInHandCard(Vec2 point) const;

    // ---- Choosing
    // Raises a lowered card or lowers a raised one.
    void toggle(DDZCardSprite* sprite);
    // Raises the hand's sprites of cards (those not raised yet).
    void raiseCards(const std::vector<DDZCard*>& cards);
    void lowerSelected();
    // The raised cards, in the order they were raised.
    std::vector<DDZCard*> getSelectedCards() const;
    // Takes the raised cards' sprites off the table and out of the hand.
    void removeSelected();

    // ---- Touches (points in layer space)
    // Listens to the layer's touches, one at a time and swallowed: a touch is the hand's while
    // isOpen() holds and claimsTouch accepts it; a slide that flips cards calls flipped.
    void listenForTouches(std::function<bool()> isOpen, std::function<void()> flipped);
    // True when a touch at point is the hand's: the hand is dealt and the point in its area.
    bool claimsTouch(Vec2 point) const;
    // Tints the card under a moving finger; turning back towards the start untints.
    void tintAlongSlide(float startX, float previousX, Vec2 point);
    // Flips every card from the one under from to the one under to; false (and the tints
    // cleared) when either end is off the cards or outside the hand area.
    bool flipAlongSlide(Vec2 from, Vec2 to);
    void clearAllTints();

    // ---- State
    const std::vector<DDZCardSprite*>& getHandSprites() const { return handSprites; }
    const std::vector<DDZCardSprite*>& getSelectedSprites() const { return selectedSprites; }
    bool hasSelection() const { return !selectedSprites.empty(); }
    float getCardSpacing() const { return cardSpacing; }
    Rect getHandArea() const { return handArea; }
    Size getCardSize() const { return cardSize; }
    float getRaiseHeight() const { return raiseHeight; }
    bool isTouchEnabled() const { return touchEnabled && handReady; }

private:
    void removeAll();
    void raise(DDZCardSprite* sprite);
    void reportSelectionChanged() const;

    GLBaseLayer& layer;
    std::function<void()> selectionChanged;
    std::vector<DDZCardSprite*> handSprites;
    std::vector<DDZCardSprite*> selectedSprites;
    float cardSpacing = 0.0f;
    Rect handArea;
    bool touchEnabled = false;
    bool handReady = false;
    Size cardSize{96.0f, 116.0f};
    float raiseHeight = 116.0f / 8.0f;
    int dealProgress = 1;
};
