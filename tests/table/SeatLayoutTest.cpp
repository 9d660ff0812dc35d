/*
 * Checks where the table puts each seat's portrait, mark and played cards on an 854 by 480 screen.
 * getSeat gives the fixed points of a seat, and the other functions spread a row of cards out from
 * such an anchor, with separate rules for the right seat, the open row at the top and the human
 * player.
 */
#include "table/DDZSeatLayout.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLeft = 0, kTop = 1, kRight = 2, kBottom = 3;
const Size kScreen(854.0f, 480.0f);
const Size kPortrait(100.0f, 110.0f);

TEST(SeatLayoutTest, MarksAndPlayAnchorsFollowThePortraits) {
    struct Case {
        int seat;
        Vec2 portrait;
        Vec2 mark;
        Vec2 play;
    };
    // The left mark lies 150 right of the portrait and the plays 40 further on; the right seat
    // mirrors this, 834 - 150 = 684 and 684 - 40 = 644. The bottom seat has no mark, so its zero
    // point is never compared.
    const Case cases[] = {
        {kLeft, {20, 270}, {170, 325}, {210, 325}},
        {kRight, {834, 270}, {684, 325}, {644, 325}},
        {kTop, {854 / 3.0f - 5, 465}, {854 / 3.0f - 5 + 155, 405}, {854 / 3.0f - 5 + 155, 405}},
        {kBottom, {20, 144}, {0, 0}, {447, 186}},
    };
    for (const Case& c : cases) {
        const DDZSeatLayout::Seat seat = DDZSeatLayout::getSeat(c.seat, kScreen, kPortrait);
        EXPECT_EQ(seat.portraitPosition, c.portrait) << c.seat;
        EXPECT_EQ(seat.hasMark, c.seat != kBottom);
        if (seat.hasMark) {
            EXPECT_EQ(seat.markPosition, c.mark) << c.seat;
        }
        EXPECT_EQ(seat.playAnchor, c.play) << c.seat;
    }
}

TEST(SeatLayoutTest, PlaysRunRightwardsExceptOnTheRightSeat) {
    const Vec2 anchor(300.0f, 200.0f);
    for (int seat : {kLeft, kTop}) {
        // Cards stand 22 apart, so index 3 is at 300 + 66 = 366.
        EXPECT_FLOAT_EQ(DDZSeatLayout::getPlayedCardX(seat, anchor, 3), 366.0f);
        EXPECT_EQ(DDZSeatLayout::getPlayedCardZ(seat, 1000, 3), 1003);
    }
    // On the right seat both signs turn round: 300 - 66 = 234, and the z order falls with the
    // index instead of rising.
    EXPECT_FLOAT_EQ(DDZSeatLayout::getPlayedCardX(kRight, anchor, 3), 234.0f);
    EXPECT_EQ(DDZSeatLayout::getPlayedCardZ(kRight, 1000, 3), 997);
}

TEST(SeatLayoutTest, TheTopOpenRowClosesUpOnlyWhenItWouldLeaveTheScreen) {
    const Vec2 anchor(854 / 3.0f - 5 + 155, 405);
    const float cardWidth = 96.0f * 0.55f;
    struct Case {
        int count;
        bool full;
    };
    // The anchor is at about 434.67 and half a card is 26.4. Eighteen cards at 22 apart end near
    // 835, inside the 854 limit; nineteen would end near 857, so from there on the step must
    // shrink.
    for (const Case c : {Case{1, true}, Case{13, true}, Case{18, true}, Case{19, false}, Case{27, false}}) {
        const float step = DDZSeatLayout::getOpenRowStep(anchor, 854.0f, cardWidth, c.count);
        EXPECT_EQ(step == 22.0f, c.full) << c.count;
        EXPECT_GT(step, 0.0f) << c.count;
        const float lastRightEdge = anchor.x + step * static_cast<float>(c.count - 1) + cardWidth * 0.5f;
        // The small margin allows for float rounding, as a closed-up row may end exactly at the
        // screen edge.
        EXPECT_LE(lastRightEdge, 854.0f + 1e-3f) << c.count;
    }
    // No room at all (an anchor past the edge) keeps the usual distance rather than folding up.
    EXPECT_FLOAT_EQ(DDZSeatLayout::getOpenRowStep({900, 405}, 854.0f, cardWidth, 10), 22.0f);
}

TEST(SeatLayoutTest, HumanPlaysAreCentredOnTheAnchor) {
    const Vec2 anchor(447.0f, 186.0f);
    // The middle of the row lies one step of 22 left of the anchor whatever the count: five cards
    // run from 381 to 469 around 425, which is also where a single card stands.
    EXPECT_FLOAT_EQ(DDZSeatLayout::getHumanPlayedCardX(anchor, 1, 0), 447.0f - 22.0f);
    EXPECT_FLOAT_EQ(DDZSeatLayout::getHumanPlayedCardX(anchor, 5, 0), 447.0f - 66.0f);
    EXPECT_FLOAT_EQ(DDZSeatLayout::getHumanPlayedCardX(anchor, 5, 4), 447.0f + 22.0f);
}

}  // namespace
