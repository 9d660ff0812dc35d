/*
 * Lays card sprites on the table layer and remembers them per seat, so that they can be cleared or
 * moved later. The layer holds the sprites as children; the two maps and the human pass mark keep
 * plain pointers to them. Laying out a play first clears the seat's previous one, while open hands
 * are kept in a map of their own that clearing a play does not touch. Anchors come from the seats
 * and card offsets from the seat layout.
 */
#include "table/FeltPlays.h"

#include <string_view>
#include <utility>

#include "engine/Sprite.h"
#include "match/DDZPlayer.h"
#include "match/PlayerPosition.h"
#include "table/DDZCardSprite.h"
#include "table/DDZSeatLayout.h"
#include "table/GLBaseLayer.h"
#include "table/TableSeats.h"

namespace {

// The lookups return references, so the empty answer needs an object that outlives the call.
const std::vector<DDZCardSprite*> kNoSprites;

// Uses find because operator[] would insert an entry and cannot be used on the const maps of the
// getters.
const std::vector<DDZCardSprite*>& spritesOf(const std::map<int, std::vector<DDZCardSprite*>>& bySeat,
                                             int seat) {
    auto found = bySeat.find(seat);
    return found == bySeat.end() ? kNoSprites : found->second;
}

}  // namespace

FeltPlays::FeltPlays(GLBaseLayer& table, const TableSeats& tableSeats) : layer(table), seats(tableSeats) {}

// Replaces the cards only; a pass mark the seat is showing stays until clearSeat hides it.
void FeltPlays::layOutPlay(DDZPlayer& player) {
    const int seat = static_cast<int>(player.getPlayerPosition());
    clearPlay(seat);
    const Vec2 anchor = seats.getPlayAnchor(seat);
    std::vector<DDZCardSprite*> laid;
    for (DDZCard* card : player.shotCards.cards) {
        RefPtr<DDZCardSprite> sprite = DDZCardSprite::create(card);
        if (!sprite) continue;
        // The index counts the sprites laid so far, not the cards, so a card without a sprite
        // leaves no gap in the row.
        const int i = static_cast<int>(laid.size());
        sprite->showLord(&player);
        sprite->setScale(kPlayedScale);
        sprite->setPosition(DDZSeatLayout::getPlayedCardX(seat, anchor, i), anchor.y);
        layer.addChild(sprite, DDZSeatLayout::getPlayedCardZ(seat, kPlayedZ, i));
        laid.push_back(sprite.get());
    }
    playedBySeat[seat] = std::move(laid);
}

void FeltPlays::layOutHumanPlay(const std::vector<DDZCard*>& cards) {
    const int seat = static_cast<int>(PlayerPosition::Bottom);
    clearPlay(seat);
    // Unlike layOutPlay, this also hides the seat's pass mark, which stands at the same anchor as
    // the cards.
    if (humanPassMark) humanPassMark->setVisible(false);
    const Vec2 anchor = seats.getPlayAnchor(seat);
    const int count = static_cast<int>(cards.size());
    std::vector<DDZCardSprite*> laid;
    for (DDZCard* card : cards) {
        RefPtr<DDZCardSprite> sprite = DDZCardSprite::create(card);
        if (!sprite) continue;
        const int i = static_cast<int>(laid.size());
        sprite->setScale(kHumanPlayedScale);
        sprite->setPosition(DDZSeatLayout::getHumanPlayedCardX(anchor, count, i), anchor.y);
        layer.addChild(sprite, kPlayedZ + i);
        laid.push_back(sprite.get());
    }
    playedBySeat[seat] = std::move(laid);
}

// The human's mark is created at the first pass and then only shown and hidden. The other seats
// reuse their existing mark with its picture swapped.
void FeltPlays::showPass(int seat) {
    if (seat == static_cast<int>(PlayerPosition::Bottom)) {
        if (!humanPassMark) {
            RefPtr<Sprite> mark = Sprite::createWithSpriteFrameName(kPassMarkFrame);
            // humanPassMark stays null here, so the next pass tries again.
            if (!mark) return;
            mark->setScale(0.8f);
            mark->setPosition(seats.getPlayAnchor(seat));
            layer.addChild(mark, kPlayedZ);
            humanPassMark = mark.get();
        }
        humanPassMark->setVisible(true);
        return;
    }
    if (Sprite* mark = seats.getMark(seat)) {
        mark->setSpriteFrame(std::string_view(kPassMarkFrame));
        mark->setVisible(true);
    }
}

void FeltPlays::clearPlay(int seat) {
    auto found = playedBySeat.find(seat);
    if (found == playedBySeat.end()) return;
    // The sprites leave the layer first, then the list is emptied, so no pointer to a removed
    // sprite is left behind.
    for (DDZCardSprite* sprite : found->second) sprite->removeFromParent();
    found->second.clear();
}

void FeltPlays::clearSeat(int seat) {
    clearPlay(seat);
    if (seat == static_cast<int>(PlayerPosition::Bottom) && humanPassMark) humanPassMark->setVisible(false);
    if (Sprite* mark = seats.getMark(seat)) mark->setVisible(false);
}

// Fills a separate map, so the last plays stay on the felt beside the open hands. The human seat
// is skipped because its cards are already face up.
void FeltPlays::openHands(const std::vector<DDZPlayer*>& players, Size cardSize) {
    // One scaled card height, so wrapped rows meet without overlapping: a card 100 high gives a
    // drop of 55.
    const float rowDrop = cardSize.height * kPlayedScale;
    const float screenWidth = layer.getVisibleSize().width;
    for (DDZPlayer* player : players) {
        const PlayerPosition position = player->getPlayerPosition();
        if (position == PlayerPosition::Bottom) continue;
        const int seat = static_cast<int>(position);
        const Vec2 anchor = seats.getPlayAnchor(seat);
        // The side seats wrap their rows; the top seat keeps one row, closed up when it is too
        // long to end on the screen.
        const bool wraps = position != PlayerPosition::Top;
        const float topStep = DDZSeatLayout::getOpenRowStep(
            anchor, screenWidth, cardSize.width * kPlayedScale, static_cast<int>(player->handCards.size()));
        float y = anchor.y - 50.0f;
        int i = 0;
        // The rows start from position 0 whatever this list already holds, so it is expected to be
        // empty.
        std::vector<DDZCardSprite*>& laid = openHandBySeat[seat];
        for (DDZCard* card : player->handCards) {
            // A side seat with 17 cards gets 12 in the first row and 5 in the second. Resetting i
            // restarts both the x offset and the z order for the new row.
            if (wraps && i == kOpenHandRowLength) {
                y -= rowDrop;
                i = 0;
            }
            RefPtr<DDZCardSprite> sprite = DDZCardSprite::create(card);
            if (!sprite) continue;
            sprite->setScale(kPlayedScale);
            const float x = wraps ? DDZSeatLayout::getPlayedCardX(seat, anchor, i)
                                  : anchor.x + topStep * static_cast<float>(i);
            sprite->setPosition(x, y);
            layer.addChild(sprite, DDZSeatLayout::getPlayedCardZ(seat, kOpenHandZ, i));
            laid.push_back(sprite.get());
            ++i;
        }
    }
}

const std::vector<DDZCardSprite*>& FeltPlays::getPlayed(int seat) const {
    return spritesOf(playedBySeat, seat);
}

const std::vector<DDZCardSprite*>& FeltPlays::getOpenHand(int seat) const {
    return spritesOf(openHandBySeat, seat);
}

// Shifts the cards by the anchor's own movement instead of laying them out again, so rows and gaps
// are kept. A shift of {20, -10} takes a card from {300, 400} to {320, 390}. Pass marks are not
// moved here.
void FeltPlays::moveSeat(int seat, Vec2 shift) {
    if (shift.x == 0.0f && shift.y == 0.0f) return;
    for (auto* cards : {&playedBySeat, &openHandBySeat}) {
        auto found = cards->find(seat);
        if (found == cards->end()) continue;
        for (DDZCardSprite* sprite : found->second) {
            const Vec2 at = sprite->getPosition();
            sprite->setPosition(at.x + shift.x, at.y + shift.y);
        }
    }
}
