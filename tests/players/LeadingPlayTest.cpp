/*
 * Checks which cards a computer seat chooses when it opens a round, and how that choice shifts
 * when a partner or an opponent is down to one card. Each test builds its own SeatTable, deals the
 * hands that matter and leaves the other seats on the filler hand, then asks for a lead and
 * compares the tokens. The seat's shotCards then holds the type and scores of the play, and its
 * hand and analysis must have lost the played cards. A few tests call the attaching helpers
 * directly, clearing shotCards.cards first because the helper puts its choice there.
 */
#include <gtest/gtest.h>

#include "SeatTable.h"

namespace {
using Type = CardComboType;
using Cards = std::vector<DDZCard*>;

// Seat 1 leads in these tests: its next seat is 0, its partner 3 (the human), its previous seat 2.
constexpr int kLeader = 1;
constexpr int kNext = 0;
constexpr int kPartner = 3;
constexpr int kPrevious = 2;

TEST(LeadingPlayTest, ManyPlaysLeftLeadsTheCombinationOfTheLowestCardOutsideBombs) {
    SeatTable table;
    table.deal(kLeader, "3 4 5 6 7 9 9 9 9 J Q A");
    // The 3 opens the straight 3-7; the bomb of 9s stays in hand.
    EXPECT_EQ(table.lead(kLeader), "3 4 5 6 7");
    EXPECT_EQ(table.seat(kLeader).shotCards.type, Type::SingleStraight);
    EXPECT_EQ(table.seat(kLeader).shotCards.firstScore, 3);
    EXPECT_EQ(table.seat(kLeader).shotCards.lastScore, 7);
    EXPECT_EQ(table.seat(kLeader).shotCards.cardCount, 5u);
    EXPECT_EQ(TestHand::describe(table.seat(kLeader).handCards), "9 9 9 9 J Q A");
    EXPECT_TRUE(table.seat(kLeader).getAnalysis().singleStraights.empty());
}

// Only the 8 and the Q are loose cards here. The lower of the two goes out, and the triple of 3s
// and the pair of 9s are not split, although a 3 would be lower still.
TEST(LeadingPlayTest, PartnerAtOneCardGetsTheLowestSingle) {
    SeatTable table;
    table.deal(kLeader, "3 3 3 8 9 9 Q");
    table.deal(kPartner, "K");
    EXPECT_EQ(table.lead(kLeader), "8");
    EXPECT_EQ(table.seat(kLeader).shotCards.type, Type::Single);
}

TEST(LeadingPlayTest, PartnerAtOneCardWithoutSinglesLeadsAsIfUnsafe) {
    SeatTable table;
    table.deal(kLeader, "3 3 3 9 9 Q Q K K");
    table.deal(kPartner, "K");
    // Unsafe with several plays left: the lowest card is the 3 of the triple.
    EXPECT_EQ(table.lead(kLeader), "3 3 3");
    EXPECT_EQ(table.seat(kLeader).shotCards.type, Type::ThreePair);
}

// A seat with one card cannot answer a pair, so the 8s go ahead of the lower 3 and 7. Both
// neighbours are opponents of seat 1, and the rule has to hold for either of them.
TEST(LeadingPlayTest, OpponentAtOneCardKeepsLoneSinglesBack) {
    for (int opponent : {kNext, kPrevious}) {
        SeatTable table;
        table.deal(kLeader, "3 7 8 8 Q");
        table.deal(opponent, "K");
        EXPECT_EQ(table.lead(kLeader), "8 8") << "opponent " << opponent;
    }
}

TEST(LeadingPlayTest, OpponentAtOneCardWithOnlySinglesAndBombsLeadsTheHighestSingle) {
    SeatTable table;
    table.deal(kLeader, "3 7 9 9 9 9 Q");
    table.deal(kNext, "K");
    EXPECT_EQ(table.lead(kLeader), "Q");
}

// The second lead works on what the first one left: once the bomb is played, the 3 is the whole
// hand and nothing else remains to choose.
TEST(LeadingPlayTest, ABombGoesBeforeTheLastSingleWhenAnOpponentIsAtOneCard) {
    SeatTable table;
    table.deal(kLeader, "3 9 9 9 9");
    table.deal(kNext, "K");
    EXPECT_EQ(table.lead(kLeader), "9 9 9 9");
    EXPECT_EQ(table.seat(kLeader).shotCards.type, Type::Bomb);
    EXPECT_EQ(table.lead(kLeader), "3");
}

// With two plays left the pair of kings goes before the 4, the reverse of the lowest-card-first
// choice made for a long hand.
TEST(LeadingPlayTest, FewPlaysLeftLeadsFromTheTop) {
    SeatTable table;
    table.deal(kLeader, "4 K K");
    EXPECT_EQ(table.lead(kLeader), "K K");
    EXPECT_EQ(table.lead(kLeader), "4");
}

TEST(LeadingPlayTest, JingBaoLeadsATripleWithTheLowestPair) {
    SeatTable table(PlayMode::JingBao);
    table.deal(kLeader, "5 5 5 8 8 J J 2");
    EXPECT_EQ(table.lead(kLeader), "5 5 5 8 8");
    EXPECT_EQ(table.seat(kLeader).shotCards.type, Type::ThreePairAttachPair);
    EXPECT_EQ(table.seat(kLeader).shotCards.firstScore, 5);
    // Five cards are played, but the count is 3: it covers the triple and leaves out the attached
    // pair, just as firstScore is the rank of the triple.
    EXPECT_EQ(table.seat(kLeader).shotCards.cardCount, 3u);
    EXPECT_EQ(TestHand::describe(table.seat(kLeader).handCards), "J J 2");
}

TEST(LeadingPlayTest, AWildJokerPairsTheLastOrdinaryCardUnlessAnOpponentIsAtOneCard) {
    {
        SeatTable table(PlayMode::HuoPin);
        table.deal(kLeader, "6 BJ");
        EXPECT_EQ(table.lead(kLeader), "6 BJ");
        EXPECT_EQ(table.seat(kLeader).shotCards.type, Type::DoublePair);
        // The joker takes the rank of the card it is paired with, so the pair scores as 6s.
        EXPECT_EQ(table.seat(kLeader).shotCards.firstScore, 6);
    }
    {
        SeatTable table(PlayMode::HuoPin);
        table.deal(kLeader, "6 BJ");
        table.deal(kNext, "K");
        // No single beats a big joker, so it is led first and the 6 is kept as the last card.
        EXPECT_EQ(table.lead(kLeader), "BJ");
        EXPECT_EQ(table.seat(kLeader).shotCards.type, Type::Single);
    }
}

TEST(LeadingPlayTest, APairOfTwosIsNotAttachedWhileBothSeatsAreFarFromOut) {
    SeatTable table(PlayMode::JingBao);
    std::vector<std::string> lines;
    // The lambda writes into a local vector by reference, so it must be replaced before that
    // vector goes out of scope; the empty sink set at the end of the test does this. It is
    // installed after the table is built because the SeatTable constructor sets an empty sink
    // itself.
    PlayerDiagnostics::setSink([&](std::string_view line) { lines.emplace_back(line); });
    table.deal(kLeader, "5 5 5 2 2 7 9 J K");
    table.standPlay(kNext, "3");
    Cards& cards = table.seat(kLeader).shotCards.cards;
    cards.clear();
    EXPECT_FALSE(table.seat(kLeader).shotCardOwnWithAttachPair(cards, 17, 1, 0));
    EXPECT_TRUE(cards.empty());
    EXPECT_EQ(lines, std::vector<std::string>{"double don't attach >= 15"});
    PlayerDiagnostics::setSink({});
}

TEST(LeadingPlayTest, FallbackPlaysJokerGroupsAndEmptiesTheHand) {
    SeatTable table(PlayMode::HuoPin);
    table.deal(kLeader, "SJ BJ BJ");
    EXPECT_EQ(table.lead(kLeader), "SJ BJ BJ");
    EXPECT_EQ(table.seat(kLeader).shotCards.type, Type::King3);
    EXPECT_TRUE(table.seat(kLeader).handCards.empty());
}

TEST(LeadingPlayTest, TakingTriplesFromInsideATripleStraightLeavesPlayableRemainders) {
    SeatTable table;
    table.deal(kLeader, "4 4 4 5 5 5 6 6 6 7 7 7 8 8 8");
    DDZAIPlayer& seat = table.seat(kLeader);
    ASSERT_EQ(seat.getAnalysis().threeStraights.size(), 1u);
    table.standPlay(kNext, "5 5 5");
    Cards& cards = seat.shotCards.cards;
    cards.clear();
    // One triple above 5 taken out of 4..8 (the 6s) would leave 4 5 and 7 8 as groups of two;
    // the shorter groups go back to the triples.
    ASSERT_TRUE(seat.shotCardOwnWithAttachType(cards, 2, 1, 5));
    EXPECT_EQ(seat.shotCards.type, Type::ThreeStraight);
    EXPECT_EQ(seat.shotCards.firstScore, 6);
    EXPECT_TRUE(seat.getAnalysis().threeStraights.empty());
    // Five triples ran from 4 to 8. With the 6s gone, 4 5 and 7 8 are too short for this room's
    // three-rank minimum, so four single triples remain.
    EXPECT_EQ(seat.getAnalysis().threePairs.size(), 4u);
}
}  // namespace

namespace {
// The run covers four ranks, 3 to 6. Giving up the 3s leaves 4 5 6, still the three ranks a pair
// straight needs, and the record's firstScore has to move from 3 to 4 with it.
TEST(LeadingPlayTest, AnAttachedPairIsBorrowedFromTheLowEndOfALongPairStraight) {
    SeatTable table(PlayMode::JingBao);
    table.deal(1, "3 3 4 4 5 5 6 6 9 9 9 K");
    DDZAIPlayer& seat = table.seat(1);
    ASSERT_EQ(AnalysisText::doubleStraights(seat.getAnalysis()), "3 3 4 4 5 5 6 6");
    ASSERT_TRUE(seat.getAnalysis().doublePairs.empty());
    Cards& cards = seat.shotCards.cards;
    cards.clear();
    ASSERT_TRUE(seat.shotCardOwnWithAttachPair(cards, 17, 1, 0));
    EXPECT_EQ(TestHand::describe(cards), "9 9 9 3 3");
    EXPECT_EQ(seat.shotCards.type, CardComboType::ThreePairAttachPair);
    EXPECT_EQ(AnalysisText::doubleStraights(seat.getAnalysis()), "4 4 5 5 6 6");
    EXPECT_EQ(seat.getAnalysis().doubleStraights[0]->firstScore, 4);
}

// Here the run has just three ranks, so lending a pair would destroy it. The call fails and must
// leave the triple of 9s in its list and the output empty.
TEST(LeadingPlayTest, AThreePairStraightGivesNoPairAway) {
    SeatTable table(PlayMode::JingBao);
    table.deal(1, "4 4 5 5 6 6 9 9 9 K");
    DDZAIPlayer& seat = table.seat(1);
    Cards& cards = seat.shotCards.cards;
    cards.clear();
    EXPECT_FALSE(seat.shotCardOwnWithAttachPair(cards, 17, 1, 0));
    EXPECT_TRUE(cards.empty());
    EXPECT_EQ(AnalysisText::threePairs(seat.getAnalysis()), "9 9 9");
}
}  // namespace
