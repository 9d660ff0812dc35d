#include <gtest/gtest.h>

#include "SeatTable.h"

namespace {
using Type = CardComboType;

// Seat 0 answers in these tests. Its partner is seat 2, its next seat the human (3), its previous
// seat 1. Seat 2 and seat 1 make the plays on the table.
constexpr int kAnswerer = 0;
constexpr int kPartner = 2;
constexpr int kOpponent = 1;
constexpr int kNext = 3;

TEST(FollowingPlayTest, APartnersHighSingleIsLetThrough) {
    SeatTable table;
    table.deal(kAnswerer, "3 5 8 A 2");
    table.standPlay(kPartner, "K");
    EXPECT_EQ(table.follow(kAnswerer), "");
    EXPECT_EQ(TestHand::describe(table.seat(kAnswerer).handCards), "3 5 8 A 2");
}

TEST(FollowingPlayTest, APartnersLowSingleIsCoveredOnlyBelowAKing) {
    struct Row {
        const char* hand;
        const char* answer;
    };
    // The partner (ten cards, three plays) still needs three or more plays: worth covering.
    const Row rows[] = {
        {"3 5 10 A 2", "10"},
        {"3 5 K A 2", ""},
    };
    for (const Row& row : rows) {
        SeatTable table;
        table.deal(kAnswerer, row.hand);
        table.standPlay(kPartner, "9");
        EXPECT_EQ(table.follow(kAnswerer), row.answer) << row.hand;
    }
}

TEST(FollowingPlayTest, APartnersPlayIsBeatenWhenTheNextSeatIsOnePlayFromOut) {
    // Seat 2 answers its partner (seat 0), whose single 9 is not worth covering: the partner is
    // one play from out. Seat 2's next seat is seat 1.
    for (const char* nextHand : {SeatTable::kFiller, "Q Q"}) {
        SeatTable table;
        table.deal(2, "3 5 10 A 2");
        table.deal(0, "K K");
        table.deal(1, nextHand);
        table.standPlay(0, "9");
        EXPECT_EQ(table.follow(2), std::string(nextHand) == "Q Q" ? "10" : "") << nextHand;
    }
}

TEST(FollowingPlayTest, AnOpponentsSingleBreaksThePairOfTwosFirst) {
    SeatTable table;
    table.deal(kAnswerer, "3 6 6 9 9 2 2");
    table.standPlay(kOpponent, "7");
    EXPECT_EQ(table.follow(kAnswerer), "2");
    DDZAIPlayer& seat = table.seat(kAnswerer);
    EXPECT_EQ(AnalysisText::doublePairs(seat.getAnalysis()), "6 6 | 9 9");
    EXPECT_EQ(AnalysisText::rest(seat.getAnalysis()), "3 2");
}

TEST(FollowingPlayTest, SinglesAboveThePlayGoFirstAndDangerTakesTheHighest) {
    {
        SeatTable table;
        table.deal(kAnswerer, "3 8 10 K 2 2");
        table.standPlay(kOpponent, "7");
        EXPECT_EQ(table.follow(kAnswerer), "8");
    }
    {
        SeatTable table;
        table.deal(kAnswerer, "3 8 10 K 2 2");
        table.deal(kNext, "4");
        table.standPlay(kOpponent, "7");
        EXPECT_EQ(table.follow(kAnswerer), "K");
    }
}

TEST(FollowingPlayTest, BombAnswersToAFiveCardBombComeInTheirOrder) {
    struct Row {
        PlayMode mode;
        const char* hand;
        const char* answer;
    };
    // The opponent that bombed is nearly out (two plays), so the seat answers with a bomb.
    const Row rows[] = {
        {PlayMode::Normal, "4 4 4 4 6 6 6 6 6 6 K", "6 6 6 6 6 6"},
        {PlayMode::Normal, "4 4 4 4 4 8 8 8 8 8 K", "8 8 8 8 8"},
        {PlayMode::Normal, "3 3 3 3 3 K", ""},
        {PlayMode::HuoPin, "4 4 4 4 K SJ BJ BJ", "SJ BJ BJ"},
        {PlayMode::Normal, "4 4 4 4 K SJ SJ BJ BJ", "SJ SJ BJ BJ"},
    };
    for (const Row& row : rows) {
        SeatTable table(row.mode);
        table.deal(kAnswerer, row.hand);
        table.deal(kOpponent, "9 J");
        table.standPlay(kOpponent, "5 5 5 5 5");
        EXPECT_EQ(table.follow(kAnswerer), row.answer) << row.hand;
    }
}

TEST(FollowingPlayTest, ASixCardBombIsAnsweredOnlyByABiggerBombOrFourJokers) {
    const char* const hands[] = {"4 4 4 4 4 K", "Q Q Q Q Q Q K"};
    for (const char* hand : hands) {
        SeatTable table(PlayMode::HuoPin);
        table.deal(kAnswerer, hand);
        table.deal(kOpponent, "9 J");
        table.standPlay(kOpponent, "J J J J J J");
        EXPECT_EQ(table.follow(kAnswerer), std::string(hand) == "Q Q Q Q Q Q K" ? "Q Q Q Q Q Q" : "") << hand;
    }
    SeatTable table(PlayMode::HuoPin);
    table.deal(kAnswerer, "4 K SJ BJ BJ");
    table.deal(kOpponent, "9 J");
    table.standPlay(kOpponent, "J J J J J J");
    // Three jokers (strength 6) do not answer six cards.
    EXPECT_EQ(table.follow(kAnswerer), "");
}

TEST(FollowingPlayTest, TheOwnTeamIsNeverBombed) {
    // Seat 2 answers its partner (seat 0) while its next seat (1) is one play from out: it may try
    // to beat the partner's play, but never with a bomb.
    SeatTable table;
    table.deal(2, "3 8 8 8 8 K");
    table.deal(1, "Q Q");
    table.standPlay(0, "2");
    EXPECT_EQ(table.follow(2), "");
    table.standPlay(0, "5 5 5 5");
    EXPECT_EQ(table.follow(2), "");
    EXPECT_EQ(table.seat(2).getAnalysis().bombs.size(), 1u);
}

TEST(FollowingPlayTest, ANonBombPlayIsBombedWhenTheShooterIsCloseToOut) {
    SeatTable table;
    table.deal(kAnswerer, "3 4 8 8 8 8 K");
    table.deal(kOpponent, "5 9");
    table.standPlay(kOpponent, "2");
    EXPECT_EQ(table.follow(kAnswerer), "8 8 8 8");
    EXPECT_EQ(table.seat(kAnswerer).shotCards.type, Type::Bomb);
}

TEST(FollowingPlayTest, BombStraightsAndJokerGroupsAreNeverAnswered) {
    struct Row {
        PlayMode mode;
        const char* play;
    };
    const Row rows[] = {
        {PlayMode::HuoPin, "3 3 3 3 4 4 4 4 5 5 5 5"},
        {PlayMode::HuoPin, "SJ SJ BJ"},
        {PlayMode::Normal, "SJ SJ BJ BJ"},
    };
    for (const Row& row : rows) {
        SeatTable table(row.mode);
        table.deal(kAnswerer, "7 7 7 7 7 7 7 7 K");
        table.deal(kOpponent, "9");
        table.standPlay(kOpponent, row.play);
        EXPECT_EQ(table.follow(kAnswerer), "") << row.play;
    }
}

TEST(FollowingPlayTest, StraightsAreAnsweredFromTheirTop) {
    SeatTable table;
    table.deal(kAnswerer, "3 4 5 6 7 8 9 10 K K");
    table.standPlay(kOpponent, "4 5 6 7 8");
    EXPECT_EQ(table.follow(kAnswerer), "6 7 8 9 10");
    EXPECT_EQ(table.seat(kAnswerer).shotCards.firstScore, 6);
    EXPECT_EQ(table.seat(kAnswerer).shotCards.lastScore, 10);
    EXPECT_EQ(AnalysisText::rest(table.seat(kAnswerer).getAnalysis()), "3 4 5");
    EXPECT_TRUE(table.seat(kAnswerer).getAnalysis().singleStraights.empty());
}

TEST(FollowingPlayTest, PairsComeFromPairsThenTriples) {
    SeatTable table;
    table.deal(kAnswerer, "3 4 6 6 Q Q Q");
    table.standPlay(kOpponent, "8 8");
    EXPECT_EQ(table.follow(kAnswerer), "Q Q");
    EXPECT_EQ(AnalysisText::rest(table.seat(kAnswerer).getAnalysis()), "3 4 Q");
}

TEST(FollowingPlayTest, PairStraightsAreAnsweredAboveTheFirstPair) {
    SeatTable table;
    table.deal(kAnswerer, "3 3 4 4 5 5 6 6 7 7 K");
    table.standPlay(kOpponent, "3 3 4 4 5 5");
    // Straights 3-7 twice make one pair straight of five pairs; its pairs above 3 answer.
    EXPECT_EQ(table.follow(kAnswerer), "4 4 5 5 6 6");
    DDZAIPlayer& seat = table.seat(kAnswerer);
    EXPECT_EQ(seat.shotCards.type, Type::DoubleStraight);
    // The pairs left (3 and 7) are no straight: they go back to the pairs.
    EXPECT_TRUE(seat.getAnalysis().doubleStraights.empty());
    EXPECT_EQ(AnalysisText::doublePairs(seat.getAnalysis()), "3 3 | 7 7");
}

TEST(FollowingPlayTest, TriplesAnswerTriplesAndAPassLeavesTheHand) {
    SeatTable table;
    table.deal(kAnswerer, "3 9 9 9 J");
    table.standPlay(kOpponent, "8 8 8");
    EXPECT_EQ(table.follow(kAnswerer), "9 9 9");
    table.standPlay(kOpponent, "10 10 10");
    EXPECT_EQ(table.follow(kAnswerer), "");
    EXPECT_EQ(TestHand::describe(table.seat(kAnswerer).handCards), "3 J");
}
}  // namespace

namespace {
TEST(FollowingPlayTest, AWildJokerCompletesATripleOnlyWhenThePairToAttachRemains) {
    struct Row {
        const char* hand;
        const char* answer;
    };
    const Row rows[] = {
        // The pair and the joker make the triple, the other pair rides along.
        {"5 5 9 9 BJ", "9 9 BJ 5 5"},
        // The only pair cannot be both the triple and its attachment: no answer of three cards.
        {"3 9 9 BJ", ""},
    };
    for (const Row& row : rows) {
        SeatTable table(PlayMode::JingBao);
        table.deal(0, row.hand);
        table.standPlay(1, "8 8 8 4 4");
        EXPECT_EQ(table.follow(0), row.answer) << row.hand;
        if (*row.answer) {
            EXPECT_EQ(table.seat(0).shotCards.type, CardComboType::ThreePairAttachPair);
            EXPECT_EQ(table.seat(0).shotCards.firstScore, 9);
        }
    }
}

TEST(FollowingPlayTest, ATripleAndAWildJokerBombAPlayOfAnotherKind) {
    SeatTable table(PlayMode::HuoPin);
    table.deal(0, "3 7 7 7 BJ");
    table.deal(1, "5 9");
    table.standPlay(1, "A A");
    EXPECT_EQ(table.follow(0), "7 7 7 BJ");
    EXPECT_EQ(table.seat(0).shotCards.type, CardComboType::Bomb);
    EXPECT_EQ(table.seat(0).shotCards.cardCount, 4u);
}
}  // namespace
