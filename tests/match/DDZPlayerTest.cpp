/*
 * Pins the starting state and default answers of a bare DDZPlayer, a seat with no table attached.
 * Each test builds its own seat, so no state passes between them. The bomb tally is followed
 * through adding, reading and clearing, with the new count returned by each accepted add.
 */
#include <gtest/gtest.h>

#include <vector>

#include "match/DDZPlayer.h"

TEST(DDZPlayerTest, ANewSeatHoldsNothingAndHasPassed) {
    DDZPlayer seat;
    EXPECT_EQ(seat.getMutual(), nullptr);
    EXPECT_EQ(seat.getCallLandLordType(), CallLandLordType::None);
    EXPECT_EQ(seat.getPlayerSex(), PlayerSex::Male);
    EXPECT_EQ(seat.getPlayerCbute(), 0);
    EXPECT_EQ(seat.getContinuShot(), 0);
    EXPECT_TRUE(seat.handCards.empty());
    EXPECT_TRUE(seat.shotCards.cards.empty());
    EXPECT_EQ(seat.shotCards.type, CardComboType::Pass);
    EXPECT_EQ(seat.shotCards.firstScore, 0);
    EXPECT_EQ(seat.shotCards.lastScore, 0);
    EXPECT_EQ(seat.shotCards.cardCount, 0u);
    for (BomobPhase phase : {BomobPhase::Four, BomobPhase::Five, BomobPhase::Six, BomobPhase::Seven}) {
        EXPECT_EQ(seat.getBombCount(phase), 0);
    }
}

// Every yes-or-no query answers false, and a failed follow leaves shotCards empty. The call with 3
// shows that the base seat ignores a real bid and still answers 0.
TEST(DDZPlayerTest, TheBaseSeatAcceptsNothingAndPasses) {
    DDZPlayer seat;
    std::vector<DDZCard*> none;
    ShotCards last;
    EXPECT_EQ(seat.getCardShots(), 0);
    EXPECT_FALSE(seat.isCanShotWithCard(none));
    EXPECT_FALSE(seat.isCanFollowWithCard(none));
    EXPECT_FALSE(seat.followCardOwn(last));
    EXPECT_TRUE(seat.shotCards.cards.empty());
    EXPECT_FALSE(seat.followCardOwnCanPeek());
    EXPECT_FALSE(seat.followCardOwnPeek(none));
    EXPECT_EQ(seat.landLordOnCall(CallLandLordType::None), CallLandLordType::None);
    EXPECT_EQ(seat.landLordOnCall(3), 0);
}

TEST(DDZPlayerTest, BombCountsCountPerSizeAndIgnoreSizesOutsideTheTable) {
    DDZPlayer seat;
    EXPECT_EQ(seat.addBombCount(BomobPhase::Five), 1);
    EXPECT_EQ(seat.addBombCount(BomobPhase::Five), 2);
    EXPECT_EQ(seat.addBombCount(BomobPhase::Seven), 1);
    // The casts make sizes outside the table, on both sides of it. A refused add returns 0, which
    // cannot be mistaken for an accepted one, as that returns at least 1.
    EXPECT_EQ(seat.addBombCount(static_cast<BomobPhase>(4)), 0);
    EXPECT_EQ(seat.addBombCount(static_cast<BomobPhase>(-1)), 0);
    EXPECT_EQ(seat.getBombCount(static_cast<BomobPhase>(6)), 0);
    EXPECT_EQ(seat.getBombCount(BomobPhase::Five), 2);
    seat.clearBombCounts();
    EXPECT_EQ(seat.getBombCount(BomobPhase::Five), 0);
    EXPECT_EQ(seat.getBombCount(BomobPhase::Seven), 0);
}
