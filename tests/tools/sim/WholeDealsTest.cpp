/*
 * Plays whole deals inside the test process, once for each of the four modes, and checks that
 * every deal is decided, that no card is lost or doubled, and that a seed replays exactly. The
 * card check hooks into the table's turn observer, which gathers all places a card can be after a
 * turn and compares them with the shoe's master cards. The fixture silences player diagnostics for
 * the length of a test. Runs marked as sanitized play a twentieth of the deals, as they are far
 * slower.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DealSimulator.h"
#include "players/PlayerDiagnostics.h"
#include "rules/CardLedger.h"

namespace {
bool isSanitized() {
    const char* value = std::getenv("QUILLMOOR_SANITIZED");
    return value != nullptr && std::string(value) == "1";
}

// Integer division: 300 deals become 15 and 60 become 3. A full count below 20 would become 0 and
// leave a test with nothing to play.
long dealCount(long full) {
    return isSanitized() ? full / 20 : full;
}

class WholeDealsTest : public ::testing::TestWithParam<PlayMode> {
protected:
    // setSink returns the sink it replaces, so installing the empty one and saving the former
    // happen in one step; the destructor puts it back.
    WholeDealsTest() : previousSink(PlayerDiagnostics::setSink({})) {}
    ~WholeDealsTest() override { PlayerDiagnostics::setSink(previousSink); }

    PlayerDiagnostics::Sink previousSink;
};

TEST_P(WholeDealsTest, EveryDealEndsDecidedWithEveryCardAccountedForAfterEveryTurn) {
    DealSimulator simulator(GetParam());
    long turns = 0;
    long badTurns = 0;
    std::string firstProblem;
    // The lambda refers to the test's local variables, so the simulator must not play on after
    // this test returns.
    simulator.getTable().setTurnObserver([&](DDZPlayer* seat, bool played) {
        ++turns;
        // The play in hand is in neither the hands nor the deal's played cards yet.
        std::vector<DDZCard*> played_ = simulator.getSeats().getPlayedCards();
        // Holds pointers, not copies, which is why the played cards are first kept in a local
        // variable that lives through the check.
        std::vector<const std::vector<DDZCard*>*> places;
        for (DDZPlayer* player : simulator.getSeats().getPlayers()) places.push_back(&player->handCards);
        places.push_back(&played_);
        if (played) places.push_back(&seat->shotCards.cards);
        const auto result = CardLedger::checkAccounted(simulator.getShoe().getMasterCards(), places);
        // The right side of && runs for bad turns alone, so badTurns counts all of them while the
        // text keeps the first problem, the one closest to the cause.
        if (!result.ok && badTurns++ == 0) firstProblem = result.problem;
    });
    simulator.seed(4242);
    const long deals = dealCount(300);
    for (long i = 0; i < deals; ++i) {
        const DealSimulator::DealRecord record = simulator.playDeal();
        // ASSERT ends the test at the first bad deal, since the deals after it would start from a
        // damaged state.
        ASSERT_TRUE(record.decided) << "deal " << i;
        ASSERT_TRUE(record.cardsAccounted) << "deal " << i << ": " << record.cardProblem;
    }
    // Shows that the observer was really called: 300 deals must bring more than 6000 turns.
    // Without it, zero bad turns would prove nothing.
    EXPECT_GT(turns, deals * 20);
    EXPECT_EQ(badTurns, 0) << firstProblem;
    EXPECT_EQ(simulator.getTable().getIllegalPlays(), 0);
    EXPECT_EQ(simulator.getTable().getAutopilotIllegalPlays(), 0);
}

TEST_P(WholeDealsTest, ASeedReplaysTheSameDealsAfterOtherDeals) {
    const long deals = dealCount(60);
    DealSimulator simulator(GetParam());
    const SimSummary first = simulator.run(deals, 11);
    // The run with another seed in between would expose anything carried over from earlier deals.
    const SimSummary other = simulator.run(deals, 12);
    const SimSummary again = simulator.run(deals, 11);
    EXPECT_EQ(first.signature, again.signature);
    EXPECT_NE(first.signature, other.signature);
    EXPECT_EQ(first.humanAmountSum, again.humanAmountSum);
    EXPECT_EQ(first.turns, again.turns);

    // A new simulator must agree as well, so the result may not depend on what the used one had
    // played.
    DealSimulator fresh(GetParam());
    EXPECT_EQ(fresh.run(deals, 11).signature, first.signature);
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, WholeDealsTest,
                         ::testing::Values(PlayMode::Normal, PlayMode::HuoPin, PlayMode::QianBian,
                                           PlayMode::JingBao),
                         [](const auto& paramInfo) {
                             // GoogleTest builds the test names from these strings, so they must
                             // be unique and free of spaces and punctuation.
                             switch (paramInfo.param) {
                                 case PlayMode::Normal:
                                     return std::string("Normal");
                                 case PlayMode::HuoPin:
                                     return std::string("HuoPin");
                                 case PlayMode::QianBian:
                                     return std::string("QianBian");
                                 case PlayMode::JingBao:
                                     return std::string("JingBao");
                             }
                             return std::string("Unknown");
                         });
}  // namespace
