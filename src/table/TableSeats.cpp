/*
 * Draws the four seats and records them in three maps keyed by seat number, which the getters, the
 * new layout and the show and hide methods then read. Drawing takes two passes, because a seat's
 * place depends on the portrait size, which is known only once a portrait exists. The maps hold
 * plain pointers to nodes the layer owns, so they may be used only while those nodes live.
 */
#include "table/TableSeats.h"

#include <iterator>

#include "engine/Sprite.h"
#include "match/PlayerPosition.h"
#include "table/DDZPortraitSprite.h"
#include "table/DDZSeatLayout.h"
#include "table/GLBaseLayer.h"

namespace {

// Who sits where, in the order the portraits are drawn.
struct Face {
    PlayerPosition seat;
    PortraitPosition position;
    const char* head;
    const char* name;
};
// The left seat must stay first: addTo reads the common portrait size from the first entry. The
// index also pairs each entry with its portrait in drawn.
constexpr Face kFaces[] = {
    {PlayerPosition::Left, PortraitPosition::Left, "images/head/head_m_2.png", "猛张飞"},
    {PlayerPosition::Right, PortraitPosition::Right, "images/head/head_w_1.png", "么么哒"},
    {PlayerPosition::Top, PortraitPosition::Top, "images/head/head_w_2.png", "小叶子"},
    {PlayerPosition::Bottom, PortraitPosition::Bottom, "images/head/head_m_1.png", "小诸葛"},
};

}  // namespace

void TableSeats::addTo(GLBaseLayer& layer, int humanGold) {
    DDZPortraitSprite* drawn[std::size(kFaces)] = {};
    for (std::size_t i = 0; i < std::size(kFaces); ++i) {
        const Face& face = kFaces[i];
        RefPtr<DDZPortraitSprite> portrait = DDZPortraitSprite::create(face.head, face.name, face.position);
        // The slot in drawn stays null, so later portraits keep the index of their own face.
        if (!portrait) continue;
        if (face.seat == PlayerPosition::Bottom) {
            portrait->showGold(humanGold);
            portrait->hideSpokerCount();
        }
        drawn[i] = portrait.get();
        layer.addChild(portrait);
    }
    // Every portrait shares the frame texture, so the left one gives the size of all.
    const Size portraitSize = drawn[0] ? drawn[0]->getContentSize() : Size();
    for (std::size_t i = 0; i < std::size(kFaces); ++i) {
        const int seat = static_cast<int>(kFaces[i].seat);
        const DDZSeatLayout::Seat place = DDZSeatLayout::getSeat(seat, layer.getVisibleSize(), portraitSize);
        if (DDZPortraitSprite* portrait = drawn[i]) {
            portrait->setAnchorPoint(place.portraitAnchor);
            portrait->setPosition(place.portraitPosition);
        }
        // A seat without a place for a mark and a mark that could not be made end alike, with a
        // null mark passed to addSeat.
        RefPtr<Sprite> mark = place.hasMark ? Sprite::createWithSpriteFrameName(kReadyMarkFrame) : nullptr;
        if (mark) {
            mark->setScale(0.8f);
            mark->setAnchorPoint(place.markAnchor);
            mark->setPosition(place.markPosition);
            layer.addChild(mark);
        }
        // Recorded even when both pictures are missing, because the seat's plays still need their
        // anchor.
        addSeat(seat, drawn[i], mark.get(), place.playAnchor);
    }
}

std::map<int, Vec2> TableSeats::relayout(const GLBaseLayer& layer) {
    std::map<int, Vec2> moved;
    const DDZPortraitSprite* anyPortrait = portraitBySeat.empty() ? nullptr : portraitBySeat.begin()->second;
    const Size portraitSize = anyPortrait ? anyPortrait->getContentSize() : Size();
    // The loop runs over the anchors because every recorded seat has one, with or without a
    // portrait or mark.
    for (auto& [seat, anchor] : playAnchorBySeat) {
        const DDZSeatLayout::Seat place = DDZSeatLayout::getSeat(seat, layer.getVisibleSize(), portraitSize);
        // Only positions change here; the anchor points and the mark's scale set by addTo still
        // hold.
        if (DDZPortraitSprite* portrait = getPortrait(seat)) portrait->setPosition(place.portraitPosition);
        if (Sprite* mark = getMark(seat)) mark->setPosition(place.markPosition);
        // The distance must be taken before the stored anchor is overwritten. An anchor going from
        // (100, 50) to (130, 40) gives (30, -10).
        moved[seat] = Vec2(place.playAnchor.x - anchor.x, place.playAnchor.y - anchor.y);
        anchor = place.playAnchor;
    }
    return moved;
}

// Null pictures are not stored, so the maps hold no null pointers; hideMarks and
// animatePortraitsOnCome rely on this and do not check. Recording a seat again with a null picture
// keeps the earlier one.
void TableSeats::addSeat(int seat, DDZPortraitSprite* portrait, Sprite* mark, Vec2 playAnchor) {
    if (portrait) portraitBySeat[seat] = portrait;
    if (mark) readyIconBySeat[seat] = mark;
    playAnchorBySeat[seat] = playAnchor;
}

DDZPortraitSprite* TableSeats::getPortrait(int seat) const {
    auto found = portraitBySeat.find(seat);
    return found == portraitBySeat.end() ? nullptr : found->second;
}

Sprite* TableSeats::getMark(int seat) const {
    auto found = readyIconBySeat.find(seat);
    return found == readyIconBySeat.end() ? nullptr : found->second;
}

Vec2 TableSeats::getPlayAnchor(int seat) const {
    auto found = playAnchorBySeat.find(seat);
    return found == playAnchorBySeat.end() ? Vec2() : found->second;
}

void TableSeats::hideMarks() const {
    for (const auto& [seat, mark] : readyIconBySeat) mark->setVisible(false);
}

// A portrait's getPosition is compared with a PortraitPosition, so it tells the side of the table,
// not coordinates. The bottom portrait, the human's, stays still.
void TableSeats::animatePortraitsOnCome() const {
    for (const auto& [seat, portrait] : portraitBySeat)
        if (portrait->getPosition() != PortraitPosition::Bottom) portrait->animateOnCome();
}
