/*
 * Holds the human hand as sprites, index 0 rightmost and on top, and lets touches raise and lower
 * them. A hand arrives either card by card, through startDeal and repeated stepDeal calls, or at
 * once through layOut. Raised sprites are also listed in selectedSprites, and their ahead flag
 * must agree with that list. A touch tints cards while it slides and toggles the covered range
 * when it ends. The layer holds the sprites, so both lists must drop a pointer when its sprite is
 * removed.
 */
#include "table/HandSelection.h"

#include <algorithm>
#include <utility>

#include "engine/TouchListener.h"
#include "match/DDZPlayer.h"
#include "table/DDZCardSprite.h"
#include "table/GLBaseLayer.h"
#include "table/HandFanLayout.h"

HandSelection::HandSelection(GLBaseLayer& table) : layer(table) {
    handSprites.reserve(kFullHand);
}

void HandSelection::startDeal(DDZPlayer& player) {
    dealProgress = 1;
    // The spacing is fixed for the full hand here, so the cards keep the same gaps while the fan
    // grows.
    cardSpacing = HandFanLayout::getSpacing(handArea, static_cast<int>(player.handCards.size()));
    removeAll();
    const Size visible = layer.getVisibleSize();
    int z = kHandTopZ;
    for (DDZCard* card : player.handCards) {
        RefPtr<DDZCardSprite> sprite = DDZCardSprite::create(card);
        if (!sprite) continue;
        sprite->showLord(&player);
        const Size size = sprite->getContentSize();
        sprite->setPosition(visible.width - 10.0f - size.width * 0.5f, size.height * 0.5f + 20.0f);
        sprite->setVisible(false);
        // z falls with the index, so each card lies under its right-hand neighbour and shows only
        // its left strip. The touch test and the focus bar depend on this order.
        layer.addChild(sprite, z--);
        handSprites.push_back(sprite.get());
    }
    if (!handSprites.empty()) {
        // Measured from a real sprite; an empty hand leaves the earlier sizes in place.
        cardSize = handSprites.front()->getContentSize();
        raiseHeight = cardSize.height * 0.125f;
    }
}

// Each call shows one more card and centres the fan on the cards shown so far. With 17 sprites,
// calls 1 to 17 return false and call 18 returns true and opens the hand to touches. An empty hand
// is ready at the first call.
bool HandSelection::stepDeal() {
    const int count = static_cast<int>(handSprites.size());
    if (dealProgress > count) {
        touchEnabled = true;
        handReady = true;
        return true;
    }
    const float visibleWidth = layer.getVisibleSize().width;
    for (int i = 0; i < dealProgress; ++i) {
        DDZCardSprite* sprite = handSprites[i];
        sprite->setVisible(true);
        sprite->setPosition(HandFanLayout::getCardPosition(handArea, visibleWidth, cardSize.width,
                                                           sprite->getContentSize().height, cardSpacing, i,
                                                           dealProgress));
    }
    ++dealProgress;
    return false;
}

// Shows a whole hand without the dealing steps. It does not measure the cards, so resort works
// with the cardSize already held.
void HandSelection::layOut(const std::vector<DDZCard*>& cards) {
    removeAll();
    int z = kHandTopZ;
    for (DDZCard* card : cards) {
        RefPtr<DDZCardSprite> sprite = DDZCardSprite::create(card);
        if (!sprite) continue;
        layer.addChild(sprite, z--);
        handSprites.push_back(sprite.get());
    }
    resort();
    touchEnabled = true;
    handReady = true;
}

// Empties the selection as well, since it points at the same sprites, but does not report the
// change.
void HandSelection::removeAll() {
    for (DDZCardSprite* sprite : handSprites) sprite->removeFromParent();
    handSprites.clear();
    selectedSprites.clear();
}

// Puts every card on the base row, so it expects nothing to be selected: a raised card would lose
// its lift but keep its ahead flag.
void HandSelection::resort() {
    const int count = static_cast<int>(handSprites.size());
    const float visibleWidth = layer.getVisibleSize().width;
    cardSpacing = HandFanLayout::getSpacing(handArea, count, cardSize.width);
    for (int i = 0; i < count; ++i) {
        DDZCardSprite* sprite = handSprites[i];
        sprite->setPosition(HandFanLayout::getCardPosition(
            handArea, visibleWidth, cardSize.width, sprite->getContentSize().height, cardSpacing, i, count));
    }
}

// Searches from the topmost card down, so where cards overlap the first match is the one in front.
// The number of sprites is returned when no card is hit, and callers must check for it before
// indexing.
std::size_t HandSelection::getTouchInHandCard(Vec2 point) const {
    for (std::size_t i = 0; i < handSprites.size(); ++i) {
        const DDZCardSprite* sprite = handSprites[i];
        if (!sprite->getBoundingBox().containsPoint(point)) continue;
        const Vec2 at = sprite->getPosition();
        const float top = at.y + cardSize.height * 0.5f;
        // A raised card stands clear of lowered neighbours along its top, so that band counts over
        // its full width.
        const bool onRaisedStrip = sprite->getAHead() && point.y >= top - raiseHeight && point.y <= top;
        const float leftEdge = at.x - cardSize.width * 0.5f;
        // With cards 96 wide, a spacing of 50 and a left edge at 300, a covered card answers from
        // 300 to 350 and the rightmost one from 300 to 396.
        const float visibleWidth = i == 0 ? cardSize.width : cardSpacing;
        const bool onVisibleStrip = point.x >= leftEdge && point.x <= leftEdge + visibleWidth;
        if (onRaisedStrip || onVisibleStrip) return i;
    }
    return handSprites.size();
}

// The ahead flag decides the direction, and list, position and flag change together before the
// report goes out.
void HandSelection::toggle(DDZCardSprite* sprite) {
    const bool raised = sprite->getAHead();
    if (raised) {
        auto found = std::find(selectedSprites.begin(), selectedSprites.end(), sprite);
        if (found != selectedSprites.end()) selectedSprites.erase(found);
    } else {
        selectedSprites.push_back(sprite);
    }
    // Reported once the card stands where it now belongs: what listens may look at it.
    sprite->setPositionY(sprite->getPositionY() + (raised ? -raiseHeight : raiseHeight));
    sprite->setAHead(!raised);
    reportSelectionChanged();
}

// Makes no report, so that raiseCards can raise several cards and report once. The sprite must not
// be raised already, or it would be lifted and listed twice.
void HandSelection::raise(DDZCardSprite* sprite) {
    sprite->setPositionY(sprite->getPositionY() + raiseHeight);
    sprite->setAHead(true);
    selectedSprites.push_back(sprite);
}

// Adds to the present selection. Cards are matched by pointer, and those not in the hand or
// already raised are skipped.
void HandSelection::raiseCards(const std::vector<DDZCard*>& cards) {
    for (DDZCard* card : cards) {
        auto found = std::find_if(handSprites.begin(), handSprites.end(),
                                  [card](DDZCardSprite* sprite) { return sprite->getCard() == card; });
        if (found != handSprites.end() && !(*found)->getAHead()) raise(*found);
    }
    reportSelectionChanged();
}

void HandSelection::lowerSelected() {
    for (DDZCardSprite* sprite : selectedSprites) {
        sprite->setPositionY(sprite->getPositionY() - raiseHeight);
        sprite->setAHead(false);
    }
    selectedSprites.clear();
    reportSelectionChanged();
}

// The cards come in the order they were raised, not in hand order.
std::vector<DDZCard*> HandSelection::getSelectedCards() const {
    std::vector<DDZCard*> cards;
    cards.reserve(selectedSprites.size());
    for (DDZCardSprite* sprite : selectedSprites) cards.push_back(sprite->getCard());
    return cards;
}

// Removes sprites only, so read getSelectedCards first if the cards are still needed. The
// remaining cards keep their places until resort closes the gaps.
void HandSelection::removeSelected() {
    for (DDZCardSprite* sprite : selectedSprites) {
        handSprites.erase(std::remove(handSprites.begin(), handSprites.end(), sprite), handSprites.end());
        sprite->removeFromParent();
    }
    selectedSprites.clear();
    reportSelectionChanged();
}

// The handlers capture this object, which must therefore outlive the listener's use. isOpen must
// be callable, while flipped may be empty.
void HandSelection::listenForTouches(std::function<bool()> isOpen, std::function<void()> flipped) {
    RefPtr<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    // isOpen is asked only when a touch begins; a slide already under way is not checked again.
    // Points are converted because handArea and the cards are in the layer's coordinates.
    listener->onTouchBegan = [this, isOpen](const Touch& touch) {
        return isOpen() && claimsTouch(layer.convertToNodeSpace(touch.getLocation()));
    };
    listener->onTouchMoved = [this](const Touch& touch) {
        tintAlongSlide(layer.convertToNodeSpace(touch.getStartLocation()).x,
                       layer.convertToNodeSpace(touch.getPreviousLocation()).x,
                       layer.convertToNodeSpace(touch.getLocation()));
    };
    listener->onTouchEnded = [this, flipped](const Touch& touch) {
        const bool flippedCards = flipAlongSlide(layer.convertToNodeSpace(touch.getStartLocation()),
                                                 layer.convertToNodeSpace(touch.getLocation()));
        if (flippedCards && flipped) flipped();
    };
    listener->onTouchCancelled = [this](const Touch&) { clearAllTints(); };
    layer.addTouchListener(listener);
}

bool HandSelection::claimsTouch(Vec2 point) const {
    return isTouchEnabled() && handArea.containsPoint(point);
}

// Tints are only a preview: flipAlongSlide works from the slide's end points. A point outside the
// hand area or off the cards leaves them as they are.
void HandSelection::tintAlongSlide(float startX, float previousX, Vec2 point) {
    if (!handArea.containsPoint(point)) return;
    const std::size_t index = getTouchInHandCard(point);
    if (index >= handSprites.size()) return;
    handSprites[index]->setSelected(true);
    // With the start at 500, moving from 700 to 650 is a retreat, so the card at 650 and those
    // right of it lose their tint.
    if (point.x >= startX && point.x < previousX) {
        // Right of the start and moving back left: untint it and every card to its right.
        for (std::size_t i = 0; i <= index; ++i) handSprites[i]->setSelected(false);
    } else if (point.x <= startX && point.x > previousX) {
        // Left of the start and moving back right: untint it and every card to its left.
        for (std::size_t i = index; i < handSprites.size(); ++i) handSprites[i]->setSelected(false);
    }
}

// Returns true when the slide began and ended on cards, which is what triggers the flipped
// callback.
bool HandSelection::flipAlongSlide(Vec2 from, Vec2 to) {
    if (!handArea.containsPoint(from) || !handArea.containsPoint(to)) {
        clearAllTints();
        return false;
    }
    const std::size_t underFrom = getTouchInHandCard(from);
    const std::size_t underTo = getTouchInHandCard(to);
    // A slide that ends in the hand area but off the cards (above them, or beside a short hand)
    // selects nothing; the tint it left must not stay behind as if cards were chosen.
    if (underFrom >= handSprites.size() || underTo >= handSprites.size()) {
        clearAllTints();
        return false;
    }
    // The end further right has the lower index, so a slide from card 2 to card 5 and one from 5
    // to 2 both toggle 2, 3, 4 and 5. A tap toggles the single card under it.
    const std::size_t first = from.x > to.x ? underFrom : underTo;
    const std::size_t last = from.x > to.x ? underTo : underFrom;
    for (std::size_t i = first; i <= last && i < handSprites.size(); ++i) {
        handSprites[i]->setSelected(false);
        // toggle reports each card, so listeners hear of a four-card slide four times, whereas
        // flipped runs once.
        toggle(handSprites[i]);
    }
    return true;
}

void HandSelection::clearAllTints() {
    for (DDZCardSprite* sprite : handSprites) sprite->setSelected(false);
}

// The callback is optional, so the hand also works with no listener set.
void HandSelection::reportSelectionChanged() const {
    if (selectionChanged) selectionChanged();
}
