#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SeatTable.h"
#include "TestHand.h"
#include "match/DDZPlayerMgr.h"
#include "players/DDZAIPlayer.h"
#include "players/HandAnalysis.h"
#include "players/PlayerDiagnostics.h"
#include "rules/DDZCardMgr.h"
#include "rules/GameRandom.h"

namespace {
using Cards = std::vector<DDZCard*>;

// Every kind of record at once in a wild room: a bomb straight, a triple straight and a pair
// straight (records that own records).
constexpr const char* kNestedHand = "3 3 3 3 4 4 4 4 5 5 5 5 7 7 7 8 8 8 9 9 9 J J Q Q K K";
// A straight closed by a wild joker, a triple, a pair and single cards.
constexpr const char* kWildHand = "3 4 5 7 8 10 10 A A A 2 SJ BJ";

std::string roomName(const ::testing::TestParamInfo<PlayMode>& info) {
    static const char* const kNames[] = {"Normal", "HuoPin", "QianBian", "JingBao"};
    return kNames[static_cast<int>(info.param)];
}

// An analysis reused hand after hand must end exactly as a fresh one: records recycled through
// the pools carry nothing over, whatever state the plays left them in.
class ReusedAnalysisTest : public ::testing::TestWithParam<PlayMode> {
protected:
    void SetUp() override {
        previousSink = PlayerDiagnostics::setSink({});
        shoe.initCardSet();
        reused.setPlayerMgr(&seats);
        reused.setPlayMode(GetParam());
    }
    void TearDown() override { PlayerDiagnostics::setSink(previousSink); }

    PlayerDiagnostics::Sink previousSink;
    DDZCardMgr shoe;
    DDZPlayerMgr seats;
    DDZAIPlayer reused;
};

TEST_P(ReusedAnalysisTest, ReusedAnalysisEndsAsAFreshOne) {
    GameRandom::shared().seed(5150 + static_cast<int>(GetParam()));
    for (int deal = 0; deal < 30; ++deal) {
        shoe.resetCardSet();
        for (int hand = 0; hand < 4; ++hand) {
            const Cards dealt = shoe.getHandCards();
            // Two leads reshape the old lists and hand records back in between.
            reused.chooseLead();
            reused.chooseLead();
            reused.dealHand(dealt);
            const std::string reusedText = AnalysisText::all(reused.getAnalysis());

            DDZAIPlayer fresh;
            fresh.setPlayMode(GetParam());
            fresh.dealHand(dealt);
            ASSERT_TRUE(reused.getAnalysis() == fresh.getAnalysis())
                << "deal " << deal << ", hand " << hand << "\nreused: " << reusedText
                << "\nfresh:  " << AnalysisText::all(fresh.getAnalysis());
            ASSERT_EQ(reused.handCards, fresh.handCards) << "deal " << deal << ", hand " << hand;
            ASSERT_EQ(reused.getCardShots(), fresh.getCardShots());
        }
    }
}

TEST_P(ReusedAnalysisTest, ClearedAnalysisHoldsNothing) {
    TestHand cards;
    reused.dealHand(cards.make(kNestedHand));
    ASSERT_FALSE(reused.getAnalysis().isEmpty());
    reused.reset();
    EXPECT_TRUE(reused.getAnalysis().isEmpty());
    EXPECT_TRUE(reused.getAnalysis() == HandAnalysis());
    EXPECT_EQ(reused.getCardShots(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, ReusedAnalysisTest,
                         ::testing::Values(PlayMode::Normal, PlayMode::HuoPin, PlayMode::QianBian,
                                           PlayMode::JingBao),
                         roomName);

TEST(AnalysisValueTest, TwoSeatsAnalyseIndependently) {
    SeatTable table(PlayMode::HuoPin);
    table.deal(0, kNestedHand);
    const std::string before = AnalysisText::all(table.seat(0).getAnalysis());

    // The other seat analyses, plays, is cleared and analyses again.
    table.deal(1, kWildHand);
    table.lead(1);
    table.seat(1).reset();
    table.deal(1, "3 3 4 4 5 5 6 6 7 7 9 BJ");

    EXPECT_EQ(AnalysisText::all(table.seat(0).getAnalysis()), before);
    EXPECT_EQ(AnalysisText::doubleStraights(table.seat(1).getAnalysis()), "3 3 4 4 5 5 6 6 7 7");
    EXPECT_EQ(AnalysisText::rest(table.seat(1).getAnalysis()), "9 BJ");
}

TEST(AnalysisValueTest, CopyKeepsItsListsWhileTheSeatAnalysesAndPlays) {
    SeatTable table(PlayMode::HuoPin);
    DDZAIPlayer& seat = table.seat(0);
    table.deal(0, kNestedHand);
    const HandAnalysis nested = seat.getAnalysis();
    const std::string nestedText = AnalysisText::all(nested);
    ASSERT_EQ(nestedText, " /  /  / 3 3 3 3 4 4 4 4 5 5 5 5 /  / 7 7 7 8 8 8 9 9 9 /  /  / J J Q Q K K / ");
    EXPECT_TRUE(nested == seat.getAnalysis());

    // Plays take records out of the seat's lists and back to its pools; a new hand refills them.
    table.lead(0);
    table.lead(0);
    EXPECT_FALSE(nested == seat.getAnalysis());
    table.deal(0, kWildHand);
    const HandAnalysis wild = seat.getAnalysis();
    EXPECT_EQ(AnalysisText::all(nested), nestedText);
    EXPECT_EQ(nested.countPlays(PlayMode::HuoPin), 3);

    // The joker's stand-in rank sits on its card, which the next hand does not hold.
    table.deal(0, kNestedHand);
    EXPECT_EQ(AnalysisText::singleStraights(wild), "3 4 5 BJ=6 7");
    EXPECT_EQ(AnalysisText::all(nested), nestedText);
}

TEST(AnalysisValueTest, AssignedAndMovedAnalysesHoldTheirSourceLists) {
    SeatTable table(PlayMode::HuoPin);
    table.deal(0, kNestedHand);
    table.deal(1, kWildHand);
    const HandAnalysis& nested = table.seat(0).getAnalysis();
    const HandAnalysis& wild = table.seat(1).getAnalysis();

    // Assigning over a filled analysis replaces every list, reusing its own records.
    HandAnalysis kept = nested;
    kept = wild;
    EXPECT_TRUE(kept == wild);
    EXPECT_EQ(AnalysisText::all(kept), AnalysisText::all(wild));
    kept = nested;
    EXPECT_TRUE(kept == nested);

    HandAnalysis moved(std::move(kept));
    EXPECT_TRUE(moved == nested);
    kept = std::move(moved);
    EXPECT_TRUE(kept == nested);
    EXPECT_EQ(kept.countPlays(PlayMode::HuoPin), table.seat(0).getCardShots());
}
}  // namespace
