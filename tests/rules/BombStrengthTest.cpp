/*
 * Pins down the star ratings of bombs, first from bare figures and then from whole played
 * combinations. A run of bombs has two ratings, one general and one for use against another run,
 * and they can differ. Plays that are not bombs rate 0.
 */
#include <gtest/gtest.h>

#include "rules/BombStrength.h"

namespace {

// Sets just the fields these tests depend on; the rest keep whatever ShotCards starts with.
ShotCards play(CardComboType type, int first, int last, unsigned long count) {
    ShotCards shot;
    shot.type = type;
    shot.firstScore = first;
    shot.lastScore = last;
    shot.cardCount = count;
    return shot;
}

TEST(BombStrengthTest, ScoringFormula) {
    EXPECT_EQ(BombStrength::calStarsWithBomb(6, 1, CardComboType::Bomb), 6);
    EXPECT_EQ(BombStrength::calStarsWithBomb(4, 2, CardComboType::BombStraight), 6);
    // King bombs have fixed ratings, so the zero figures passed here don't matter.
    EXPECT_EQ(BombStrength::calStarsWithBomb(0, 0, CardComboType::King3), 6);
    EXPECT_EQ(BombStrength::calStarsWithBomb(0, 0, CardComboType::King4), 8);
    EXPECT_EQ(BombStrength::calStarsWithBomb(5, 1, CardComboType::DoublePair), 0);
    EXPECT_EQ(BombStrength::calStarsWithBomb(5, 1, CardComboType::Pass), 0);
}

TEST(BombStrengthTest, RatedPlays) {
    const ShotCards runOfThreeFives = play(CardComboType::BombStraight, 3, 5, 15);
    EXPECT_EQ(BombStrength::rated(runOfThreeFives), 6);
    // Scores 3 to 5 make 5 - 3 + 1 = 3 bombs, and 15 cards make 5 in each. Size plus count gives
    // 8, as 4 and 2 give 6 above.
    EXPECT_EQ(BombStrength::ratedAgainstBombRun(runOfThreeFives), 8);
    EXPECT_EQ(BombStrength::bombCountOf(runOfThreeFives), 3);
    EXPECT_EQ(BombStrength::rated(play(CardComboType::Bomb, 7, 7, 7)), 7);
    EXPECT_EQ(BombStrength::ratedAgainstBombRun(play(CardComboType::Bomb, 7, 7, 7)), 7);
    EXPECT_EQ(BombStrength::rated(play(CardComboType::King4, 65534, 65535, 4)), 8);
    EXPECT_EQ(BombStrength::rated(play(CardComboType::SingleStraight, 3, 7, 5)), 0);
    // A malformed run record never divides by zero.
    EXPECT_EQ(BombStrength::ratedAgainstBombRun(play(CardComboType::BombStraight, 5, 3, 12)), 0);
}

}  // namespace
