/*
 * Turns a seat number and the screen and portrait sizes into places for the portrait, mark and
 * plays, then spaces the cards from the play anchor. Nothing is stored, so a result holds only for
 * the sizes passed in. For the computer seats the mark is derived from the portrait and the play
 * anchor from the mark, so shifting a portrait shifts all three.
 */
#include "table/DDZSeatLayout.h"

#include <algorithm>

namespace {
constexpr int kLeft = 0;
constexpr int kTop = 1;
constexpr int kRight = 2;
constexpr float kPlayedStep = 22.0f;
}  // namespace

DDZSeatLayout::Seat DDZSeatLayout::getSeat(int seat, Size visibleSize, Size portraitSize) {
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    Seat out;
    switch (seat) {
        case kLeft:
            out.portraitAnchor = {0.0f, 0.0f};
            out.portraitPosition = {20.0f, H * 0.5f + 30.0f};
            out.hasMark = true;
            out.markAnchor = {0.0f, 0.5f};
            // A portrait 100 wide puts the mark at x 170 (20 + 100 + 50) and the plays at 210; the
            // right seat mirrors this.
            out.markPosition = {out.portraitPosition.x + portraitSize.width + 50.0f,
                                out.portraitPosition.y + portraitSize.height * 0.5f};
            out.playAnchor = {out.markPosition.x + 40.0f, out.markPosition.y};
            break;
        case kRight:
            out.portraitAnchor = {1.0f, 0.0f};
            out.portraitPosition = {W - 20.0f, H * 0.5f + 30.0f};
            out.hasMark = true;
            out.markAnchor = {1.0f, 0.5f};
            out.markPosition = {out.portraitPosition.x - portraitSize.width - 50.0f,
                                out.portraitPosition.y + portraitSize.height * 0.5f};
            out.playAnchor = {out.markPosition.x - 40.0f, out.markPosition.y};
            break;
        case kTop:
            out.portraitAnchor = {0.5f, 1.0f};
            out.portraitPosition = {W / 3.0f - 5.0f, H - 15.0f};
            out.hasMark = true;
            out.markAnchor = {0.5f, 0.5f};
            out.markPosition = {out.portraitPosition.x + portraitSize.width * 0.5f + 105.0f,
                                out.portraitPosition.y - portraitSize.height * 0.5f - 5.0f};
            out.playAnchor = out.markPosition;
            break;
        // Any number outside 0 to 2 lands here, not just 3; hasMark stays false.
        default:
            out.portraitAnchor = {0.0f, 0.0f};
            out.portraitPosition = {20.0f, 144.0f};
            out.playAnchor = {W * 0.5f + 20.0f, 186.0f};
            break;
    }
    return out;
}

int DDZSeatLayout::getDirection(int seat) {
    return seat == kRight ? -1 : 1;
}

float DDZSeatLayout::getPlayedCardX(int seat, Vec2 anchor, int index) {
    return anchor.x + kPlayedStep * static_cast<float>(index * getDirection(seat));
}

float DDZSeatLayout::getOpenRowStep(Vec2 anchor, float screenWidth, float cardWidth, int count) {
    // Also keeps the divisor count - 1 below from being zero.
    if (count < 2) return kPlayedStep;
    // Width 800, anchor 470 and card width 60 leave 300, so 27 cards stand 300 / 26, about 11.5,
    // apart.
    const float room = screenWidth - anchor.x - cardWidth * 0.5f;
    if (room <= 0.0f) return kPlayedStep;
    return std::min(kPlayedStep, room / static_cast<float>(count - 1));
}

int DDZSeatLayout::getPlayedCardZ(int seat, int firstZ, int index) {
    return firstZ + index * getDirection(seat);
}

float DDZSeatLayout::getHumanPlayedCardX(Vec2 anchor, int count, int index) {
    // Each extra card moves the start 11 left, half a step, so the row's middle stays put as count
    // grows.
    return anchor.x - 11.0f * static_cast<float>(count + 1) + kPlayedStep * static_cast<float>(index);
}
