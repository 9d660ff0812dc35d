/*
 * Hangs the deal's marks on the portraits, which it looks up in the seats at each call; a seat
 * without a portrait gets no mark. Turn frames are built on first need, then only shown and
 * hidden, while the leader's label removes itself and the badges stay. Places follow the order of
 * the calls to showNextPlace, so it must be called as the seats finish.
 */
#include "table/TurnMarks.h"

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "table/DDZPortraitSprite.h"
#include "table/TableSeats.h"

namespace {

constexpr const char* kFont = "Arial";
constexpr float kBadgeFontSize = 18.0f;
constexpr float kLeaderFontSize = 26.0f;
constexpr float kPadding = 3.0f;
constexpr Color3 kTextColour{255, 255, 255};
constexpr Color4 kBadgeBackground{178, 34, 34, 235};
constexpr Color4 kLeaderBackground{0, 90, 200, 235};

// A white label on a coloured box just larger than the text (the box is the label's child,
// drawn before it), centred on position in parent's space.
Label* addBoxedLabel(Node& parent, const char* text, float fontSize, Color4 box, Vec2 position, int z) {
    RefPtr<Label> label = Label::createWithSystemFont(text, kFont, fontSize);
    if (!label) return nullptr;
    label->setColor(kTextColour);
    label->setPosition(position);
    const Size size = label->getContentSize();
    // A text of 40 by 20 gets a box of 46 by 26, moved by -3 both ways, which leaves a rim of 3 on
    // each side. If the box cannot be made, the bare label is still used.
    if (RefPtr<LayerColor> background =
            LayerColor::create(box, size.width + 2.0f * kPadding, size.height + 2.0f * kPadding)) {
        background->setPosition(-kPadding, -kPadding);
        label->addChild(background, -1);
    }
    parent.addChild(label, z);
    return label.get();
}

}  // namespace

TurnMarks::TurnMarks(const TableSeats& tableSeats) : seats(tableSeats) {}

void TurnMarks::showTurn(int seat) {
    // Clearing first means that a seat without a portrait leaves no frame lit and turnSeat at -1,
    // rather than the previous seat's turn.
    hideTurn();
    DDZPortraitSprite* portrait = seats.getPortrait(seat);
    if (!portrait) return;
    // A reference into the map, so setting frame below stores it. If the frame cannot be made the
    // entry stays null: hideTurn checks for that, and the next turn tries again.
    LayerColor*& frame = frameBySeat[seat];
    if (!frame) {
        const Size size = portrait->getContentSize();
        // A portrait of 100 by 120 gets a frame of 110 by 130, set off by -5 both ways so that 5
        // points show on every side.
        RefPtr<LayerColor> light = LayerColor::create(kTurnFrameColour, size.width + 2.0f * kTurnFrameMargin,
                                                      size.height + 2.0f * kTurnFrameMargin);
        if (!light) return;
        light->setPosition(-kTurnFrameMargin, -kTurnFrameMargin);
        // Behind the portrait's own picture: only the rim around it shows.
        portrait->addChild(light, -1);
        frame = light.get();
    }
    frame->setVisible(true);
    turnSeat = seat;
}

void TurnMarks::hideTurn() {
    for (const auto& [seat, frame] : frameBySeat)
        if (frame) frame->setVisible(false);
    turnSeat = -1;
}

LayerColor* TurnMarks::getTurnFrame(int seat) const {
    auto found = frameBySeat.find(seat);
    return found == frameBySeat.end() ? nullptr : found->second;
}

void TurnMarks::showLeader(int seat) {
    // leaderSeat is never reset here, so the first seat with a portrait keeps the lead. A call for
    // a seat without one returns before setting it and does not use up the showing.
    if (leaderSeat >= 0) return;
    DDZPortraitSprite* portrait = seats.getPortrait(seat);
    if (!portrait) return;
    leaderSeat = seat;
    const Size size = portrait->getContentSize();
    // One step above the badges, so the text stays readable over a badge on the same portrait.
    leaderLabel = addBoxedLabel(*portrait, kLeaderText, kLeaderFontSize, kLeaderBackground,
                                {size.width * 0.5f, size.height * 0.5f}, kBadgeZ + 1);
    if (!leaderLabel) return;
    // The label forgets itself as it goes, so nothing points at a removed node.
    leaderLabel->runAction(Sequence::create({
        DelayTime::create(kLeaderSeconds),
        CallFunc::create([this] { leaderLabel = nullptr; }),
        RemoveSelf::create(),
    }));
}

void TurnMarks::showNextPlace(int seat) {
    if (badgeBySeat.count(seat)) return;
    // The first seat out asks for place 1 and gets 头游. After three places the text is empty, so
    // the fourth seat returns below without a badge.
    const char* text = placeText(placesGiven + 1);
    DDZPortraitSprite* portrait = seats.getPortrait(seat);
    if (!portrait || *text == '\0') return;
    // Counted before the badge is made, so a label that fails does not hand its place to the next
    // seat.
    ++placesGiven;
    const Size size = portrait->getContentSize();
    if (Label* badge = addBoxedLabel(*portrait, text, kBadgeFontSize, kBadgeBackground,
                                     {size.width * 0.5f, 16.0f}, kBadgeZ))
        badgeBySeat[seat] = badge;
}

Label* TurnMarks::getPlaceBadge(int seat) const {
    auto found = badgeBySeat.find(seat);
    return found == badgeBySeat.end() ? nullptr : found->second;
}

const char* TurnMarks::placeText(int place) {
    switch (place) {
        case 1:
            return "头游";
        case 2:
            return "二游";
        case 3:
            return "三游";
        default:
            return "";
    }
}
