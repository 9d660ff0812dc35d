#pragma once

#include "engine/Size.h"
#include "engine/Vec2.h"

// Where the four seats stand on the table: each portrait's anchor and position, each computer
// seat's ready mark (also its pass mark) and the anchor where each seat's plays are laid out.
// Pure arithmetic in the table layer's design points; seats are numbered as the players are
// (0 left, 1 top, 2 right, 3 bottom, the human).
class DDZSeatLayout {
public:
    static constexpr int kSeatCount = 4;

    struct Seat {
        Vec2 portraitAnchor;
        Vec2 portraitPosition;
        bool hasMark = false;
        Vec2 markAnchor;
        Vec2 markPosition;
        Vec2 playAnchor;
    };

    // The seats for a screen of visibleSize, with portraits of portraitSize (all share one frame).
    static Seat getSeat(int seat, Size visibleSize, Size portraitSize);
    // Where a card of a computer seat's play, or of an open hand, stands: 22 apart from the anchor,
    // leftwards for the right seat, rightwards for the others.
    static float getPlayedCardX(int seat, Vec2 anchor, int index);
    // The distance between the cards of the top seat's open hand: 22, or less when count cards
    // of cardWidth (as drawn) laid rightwards from the anchor would pass the screen's right edge.
    static float getOpenRowStep(Vec2 anchor, float screenWidth, float cardWidth, int count);
    // The z-order of that card: the right seat's first card lies on top, the others' last.
    static int getPlayedCardZ(int seat, int firstZ, int index);
    // The x of card index of k cards the human played, centred on the anchor.
    static float getHumanPlayedCardX(Vec2 anchor, int count, int index);

private:
    DDZSeatLayout() = delete;
    static int getDirection(int seat);
};
