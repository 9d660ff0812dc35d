/*
 * Tests duplicate deals, where the same four hands are played twice, the second time moved one
 * seat on. A fixture owns the simulator and records, through its turn observer, what each deal
 * really started with. The tests compare that record with the hands requested, then check the
 * totals of whole runs, the replay of a seed and the timing of expert seats. The suite runs once
 * for each of four play modes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "DealSimulator.h"
#include "players/DDZExpertPlayer.h"
#include "players/PlayerDiagnostics.h"
#include "rules/PlayModeNames.h"

namespace {

constexpr int kSeats = 4;

using Hand = std::vector<const DDZCard*>;

// Sorts by address, so two hands are equal when they hold the same card objects in whatever order.
// Two cards that look alike remain different here.
Hand sortedHand(std::vector<DDZCard*> cards) {
    Hand hand(cards.begin(), cards.end());
    std::sort(hand.begin(), hand.end());
    return hand;
}

// What a deal started with, read at its first turn: every seat's hand (the first seat's with the
// cards it has just led) and the seat that led.
struct DealStart {
    std::array<Hand, kSeats> hands;
    // -1 means that nothing has been recorded yet; otherwise it is a seat from 0 to 3.
    int firstLead = -1;
};

class DuplicateDealsTest : public ::testing::TestWithParam<PlayMode> {
protected:
    // Members are built in the order they are declared: previousSink comes first, so the empty
    // sink is in place before the simulator exists. The destructor puts the old one back.
    DuplicateDealsTest() : previousSink(PlayerDiagnostics::setSink({})), simulator(GetParam()) {
        simulator.getTable().setTurnObserver([this](DDZPlayer* seat, bool played) {
            // The observer is called on later turns too. Only the first one counts, because hands
            // shrink after it.
            if (start.firstLead >= 0) return;
            std::vector<DDZPlayer*>& seats = simulator.getSeats().getPlayers();
            for (int index = 0; index < kSeats; ++index) {
                std::vector<DDZCard*> cards = seats[static_cast<size_t>(index)]->handCards;
                // The leader's cards have already moved from the hand to shotCards, so they are
                // added back to give the hand as dealt.
                if (seats[static_cast<size_t>(index)] == seat && played) {
                    cards.insert(cards.end(), seat->shotCards.cards.begin(), seat->shotCards.cards.end());
                }
                start.hands[static_cast<size_t>(index)] = sortedHand(cards);
            }
            start.firstLead = static_cast<int>(seat->getPlayerPosition());
        });
    }
    ~DuplicateDealsTest() override { PlayerDiagnostics::setSink(previousSink); }

    // Resetting start arms the observer again. Without it, the second deal of a pair would return
    // the record of the first.
    DealStart play(const DealSimulator::DealtHands& dealt) {
        start = DealStart{};
        const DealSimulator::DealRecord record = simulator.playDealt(dealt);
        EXPECT_TRUE(record.decided);
        EXPECT_TRUE(record.cardsAccounted) << record.cardProblem;
        return start;
    }

    PlayerDiagnostics::Sink previousSink;
    DealSimulator simulator;
    DealStart start;
};

TEST_P(DuplicateDealsTest, BothDealsOfAPairHoldTheSameHandsMovedOneSeatOn) {
    simulator.seed(2024);
    for (int pair = 0; pair < 4; ++pair) {
        SCOPED_TRACE(pair);
        const DealSimulator::DealtHands dealt = simulator.dealHands();
        // Four hands of 27 make 108 cards, so the whole pack is dealt out.
        for (const auto& hand : dealt.hands) EXPECT_EQ(hand.size(), 27u);
        const DealStart asDealt = play(dealt);
        const DealStart movedOn = play(dealt.movedOneSeatOn());
        EXPECT_EQ(asDealt.firstLead, dealt.firstLead);
        // The lead moves along with the hands: a deal led by seat 3 is led by seat 0 when moved
        // on, as (3 + 1) % 4 is 0.
        EXPECT_EQ(movedOn.firstLead, (dealt.firstLead + 1) % kSeats);
        for (int seat = 0; seat < kSeats; ++seat) {
            EXPECT_EQ(asDealt.hands[static_cast<size_t>(seat)],
                      sortedHand(dealt.hands[static_cast<size_t>(seat)]))
                << "seat " << seat;
            // The hand of seat s must turn up at seat s + 1, with seat 3 wrapping round to seat 0.
            EXPECT_EQ(movedOn.hands[static_cast<size_t>((seat + 1) % kSeats)],
                      asDealt.hands[static_cast<size_t>(seat)])
                << "seat " << seat;
        }
    }
}

// The deal before may end Single, which would hand its first seat out the next lead: a pair's
// deals are led by the seat drawn for the pair all the same, at their own multiples.
TEST_P(DuplicateDealsTest, NothingCarriesOverFromTheDealBefore) {
    simulator.seed(77);
    int singles = 0;
    // Plays ordinary deals until three have ended Single, giving up after 40. The check at the end
    // keeps the test from passing when none did.
    for (int deal = 0; deal < 40 && singles < 3; ++deal) {
        if (simulator.playDeal().result != PlayResult::Single) continue;
        ++singles;
        const DDZPlayer* firstOut = simulator.getSeats().getFirstOutPlayer();
        ASSERT_NE(firstOut, nullptr);
        DealSimulator::DealtHands dealt = simulator.dealHands();
        // A lead other than the seat the rule of the deal before would name.
        dealt.firstLead = (static_cast<int>(firstOut->getPlayerPosition()) + 1) % kSeats;
        // If seat 2 went out first, the lead is set to seat 3, and the deal must really start
        // there.
        EXPECT_EQ(play(dealt).firstLead, dealt.firstLead);
    }
    EXPECT_GT(singles, 0) << "no deal ended Single to carry anything over";
}

TEST_P(DuplicateDealsTest, ARunCountsBothDealsOfEveryPairAndItsTeamsAddUp) {
    simulator.setDuplicate(true);
    // 30 pairs with seed 5. Each pair is played twice, which makes 60 deals, and the three kinds
    // of result must add up to that number.
    const SimSummary first = simulator.run(30, 5);
    EXPECT_TRUE(first.duplicate);
    EXPECT_EQ(first.pairs, 30);
    EXPECT_EQ(first.deals, 60);
    EXPECT_EQ(first.cardErrors, 0);
    EXPECT_EQ(first.unfinished, 0);
    EXPECT_EQ(first.couple + first.single + first.standoff, 60);
    // Every decided deal has one first seat out, on one team.
    EXPECT_EQ(first.teams[0].wins + first.teams[1].wins, 60);
    // The human team's totals are the same figures as those of teams[1], kept under two names.
    EXPECT_EQ(first.teams[1].wins, first.humanTeamWins);
    EXPECT_EQ(first.teams[1].amountSum, first.humanAmountSum);
    // No seat was set to expert, so no decision may be timed.
    EXPECT_FALSE(first.hasExpert);
    EXPECT_EQ(first.expertDecisions.count, 0);

    // The same seed replays the same pairs, after other runs too; single deals play otherwise.
    const SimSummary other = simulator.run(30, 6);
    EXPECT_EQ(simulator.run(30, 5).signature, first.signature);
    EXPECT_NE(other.signature, first.signature);
    simulator.setDuplicate(false);
    // 60 single deals match the number of deals in 30 pairs, so the signatures can't differ merely
    // because of the count.
    EXPECT_NE(simulator.run(60, 5).signature, first.signature);
}

TEST_P(DuplicateDealsTest, ExpertSeatsPlayTheirDealsAsExpertsAndTheirDecisionsAreTimed) {
    // Seats 1 and 3 are experts, the other two classic.
    simulator.setPlayers(
        {PlayerLevel::Classic, PlayerLevel::Expert, PlayerLevel::Classic, PlayerLevel::Expert});
    simulator.setDuplicate(true);
    const SimSummary summary = simulator.run(1, 9);
    EXPECT_TRUE(summary.hasExpert);
    EXPECT_GT(summary.expertDecisions.count, 0);
    // Real times depend on the machine, so only their order is checked: median, then 99th
    // percentile, then maximum.
    EXPECT_LE(summary.expertDecisions.medianMs, summary.expertDecisions.p99Ms);
    EXPECT_LE(summary.expertDecisions.p99Ms, summary.expertDecisions.maxMs);
    // Classic seats are DDZExpertPlayer objects as well, and only their level tells them apart.
    // The loop looks at seats 0 to 2.
    for (int seat = 0; seat < 3; ++seat) {
        auto* computer =
            dynamic_cast<DDZExpertPlayer*>(simulator.getSeats().getPlayers()[static_cast<size_t>(seat)]);
        ASSERT_NE(computer, nullptr);
        EXPECT_EQ(computer->getPlayingLevel(), seat == 1 ? PlayerLevel::Expert : PlayerLevel::Classic)
            << seat;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, DuplicateDealsTest,
                         ::testing::Values(PlayMode::Normal, PlayMode::HuoPin, PlayMode::QianBian,
                                           PlayMode::JingBao),
                         [](const auto& paramInfo) {
                             std::string name = playModeName(paramInfo.param);
                             // Turns the first letter into a capital for the test name, for
                             // example 'n' into 'N'. The sum holds only for a name that starts
                             // with a lower-case ASCII letter.
                             name[0] = static_cast<char>(name[0] - 'a' + 'A');
                             return name;
                         });

}  // namespace
