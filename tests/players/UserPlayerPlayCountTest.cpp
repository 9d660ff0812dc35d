/*
 * Compares the number of plays the human seat reports with the number a computer seat reports for
 * an equal hand, and follows that number as cards leave the hand. The shared cases deal one hand
 * text to seats 3 and 0 of the same table, so both counts are made under the same mode. The
 * remaining tests work on the human seat alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SeatTable.h"

// The other seats read the human seat's play count in their follow and lead choices, so it must
// be the count a computer seat gives for the same hand, not one from the hint lists.
namespace {
using Cards = std::vector<DDZCard*>;

struct CountCase {
    const char* name;
    PlayMode mode;
    const char* hand;
};

class UserPlayerPlayCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(UserPlayerPlayCountTest, CountsLikeAComputerSeatWithTheSameHand) {
    const CountCase& c = GetParam();
    SeatTable table(c.mode);
    table.deal(3, c.hand);
    table.deal(0, c.hand);
    EXPECT_EQ(table.human().getCardShots(), table.seat(0).getCardShots());
}

const CountCase kCountCases[] = {
    {"FourOfAKindIsOneBomb", PlayMode::Normal, "7 7 7 7"},
    {"BombAndSingles", PlayMode::Normal, "3 9 9 9 9 K"},
    {"StraightAndPairs", PlayMode::Normal, "3 4 5 6 7 9 9 Q Q"},
    {"WildJokerInAStraight", PlayMode::HuoPin, "5 6 8 9 10 BJ"},
    {"BothJokersWild", PlayMode::QianBian, "4 4 4 4 SJ BJ 8 9"},
    {"TripleStraight", PlayMode::JingBao, "6 6 6 7 7 7 J"},
};

INSTANTIATE_TEST_SUITE_P(Hands, UserPlayerPlayCountTest, ::testing::ValuesIn(kCountCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(UserPlayerPlayCount, FollowsTheHandAfterAPlay) {
    SeatTable table;
    table.deal(3, "3 7 7 7 7 K");
    DDZUserPlayer& human = table.human();
    EXPECT_EQ(human.getCardShots(), 3);
    // A copy, since removeShotCard changes the hand these iterators point into. Positions 1 to 4
    // are the four 7s, so the count falls from three plays (3, bomb, K) to two.
    const Cards bomb(human.handCards.begin() + 1, human.handCards.begin() + 5);
    human.removeShotCard(bomb);
    EXPECT_EQ(human.getCardShots(), 2);
    human.removeShotCard(Cards(human.handCards.begin(), human.handCards.end()));
    EXPECT_EQ(human.getCardShots(), 0);
}

TEST(UserPlayerPlayCount, LeavesTheWildJokersStandInRanksAlone) {
    SeatTable table(PlayMode::HuoPin);
    table.deal(3, "5 6 8 9 BJ");
    DDZUserPlayer& human = table.human();
    DDZCard* joker = human.handCards.back();
    // The joker is set to 7, the gap in 5 6 8 9. Counting again must not overwrite a rank already
    // given to it.
    joker->setReplaceScore(7);
    human.reviewCards();
    EXPECT_EQ(joker->getReplaceScore(), 7);
}

}  // namespace
