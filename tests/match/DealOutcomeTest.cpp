/*
 * Checks the record a finished deal leaves behind: who won, the order out, the multiples and what
 * each seat gains or loses. Scripted deals go through the real turn loop and are compared with
 * hand-worked figures, while a second group feeds figures straight to DealOutcome::fromFigures.
 * Between them, the lifetime tests use a pace that watches the seats at every pause, to show that
 * the outcome is stored before the table is told, survives clean() and is forgotten by the next
 * preparation. Seats 1 and 3 form the human's team, seats 0 and 2 the rivals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "match/DealOutcome.h"
#include "match/GamePace.h"

namespace {
using Seats = std::array<int, 4>;

// Turns plain seat numbers into positions in the given order, so a case can write its order out as
// {3, 1}. An empty list stays empty, which the case with no seat out relies on.
std::vector<PlayerPosition> positions(const std::vector<int>& seats) {
    std::vector<PlayerPosition> order;
    for (int seat : seats) order.push_back(static_cast<PlayerPosition>(seat));
    return order;
}

// Checks all four seats even after a mismatch, and names the case and seat in the failure, since
// one loop serves many table rows.
void expectAmounts(const DealOutcome& outcome, const Seats& amounts, const std::string& name) {
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(outcome.amountOf(static_cast<PlayerPosition>(seat)), amounts[seat])
            << name << ", seat " << seat;
    }
}

// Searching backwards from position 0 can match only at the start of the call, so this is a prefix
// test. It accepts both "result won" and "result lost".
bool hasResultCall(const std::vector<std::string>& calls) {
    return std::any_of(calls.begin(), calls.end(),
                       [](const std::string& call) { return call.rfind("result", 0) == 0; });
}

// A pace that, at every pause, notes the table's calls the first time the seats' outcome reads as
// decided, and can stop the deal there or at the very first pause.
class OutcomeWatchPace : public GamePace {
public:
    // Never only observes, FirstPause stops before anything is decided, and Decision stops in a
    // pause where the outcome is already stored.
    enum class StopAt { Never, FirstPause, Decision };

    OutcomeWatchPace(DDZPlayerMgr& watchedSeats, RecordingTable& watchedTable, StopAt stopPoint)
        : seats(watchedSeats), table(watchedTable), stopAt(stopPoint) {}

    // Runs inside the turn loop, so it sees the seats exactly as the loop left them before
    // pausing. The requested duration is ignored, which keeps the tests fast.
    bool pause(std::chrono::milliseconds, const std::stop_token& stop) override {
        // The counter is raised on each pause, but the comparison uses its old value, so only the
        // very first pause counts as first.
        const bool first = pauses++ == 0;
        const bool decided = seats.getDealOutcome().decided;
        if (decided && !sawDecision) {
            // The flag limits the snapshot to the first decided pause. The calls are copied,
            // because the table goes on recording and a later result call would spoil the
            // evidence.
            sawDecision = true;
            callsAtDecision = table.getCalls();
        }
        // The stop must come before the return below, so that this same pause already reports
        // false and the loop does not go on to its next step.
        if ((stopAt == StopAt::FirstPause && first) || (stopAt == StopAt::Decision && decided)) seats.clean();
        return !stop.stop_requested();
    }

    bool sawDecision = false;
    std::vector<std::string> callsAtDecision;

private:
    DDZPlayerMgr& seats;
    RecordingTable& table;
    const StopAt stopAt;
    int pauses = 0;
};
}  // namespace

// One scripted deal of each ending, through the real turn loop, with the outcome it must leave.
struct OutcomeCase {
    const char* name;
    PlayMode mode;
    // Card scores by seat index, 0 to 3. The winner is set by who empties a hand first, so these
    // numbers and the scripts together fix the ending.
    std::vector<std::vector<int>> hands;
    std::vector<std::deque<ScriptedMove>> scripts;
    std::vector<int> outOrder;
    PlayResult result;
    bool humanWon;
    // The multiple of seats 1 and 3; rivalMultiple is that of seats 0 and 2. The stake uses their
    // product, so a bomb by either team raises the amounts of all four seats.
    int ownMultiple;
    int rivalMultiple;
    int basisScore;
    // Bomb rewards and charges by seat, not yet divided. One six-card bomb gives 18 to both seats
    // of its team and takes 6 from both others.
    Seats cbute;
    // Stake plus or minus cbute, divided by the result's divisor. In the single deal the stake is
    // 72 * 1 * 4 = 288, so the winners get (288 + 18) / 2 = 153 and the losers (-288 - 6) / 2 =
    // -147.
    Seats amount;
};

// GoogleTest picks this up by overload and prints the case name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const OutcomeCase& deal, std::ostream* out) {
    *out << deal.name;
}

class DealOutcomeTurnLoopTest : public MatchFixture, public ::testing::WithParamInterface<OutcomeCase> {
protected:
    // Control comes back when the turn loop has ended, so the caller can read the outcome straight
    // away without waiting for a thread.
    void play() { seats.playCardOwn(seats.getStopToken(), *pace); }
};

TEST_P(DealOutcomeTurnLoopTest, TheDecidedDealLeavesItsOutcomeInTheSeats) {
    const OutcomeCase& deal = GetParam();
    // The mode must be set before play, because the basis score is taken from it: 15, 72 and 1200
    // in the three cases.
    judge.setPlayMode(deal.mode);
    dealHands(deal.hands, 3);
    // at() throws if a case lists fewer than four scripts, so a badly written row fails instead of
    // reading past the end.
    for (int index = 0; index < 4; ++index) seat(index).setScript(deal.scripts.at(index));
    play();

    const DealOutcome outcome = seats.getDealOutcome();
    // Stops the test here when nothing was decided, as the remaining fields would then only add
    // misleading failures.
    ASSERT_TRUE(outcome.decided);
    EXPECT_EQ(outcome.result, deal.result);
    EXPECT_EQ(outcome.outOrder, positions(deal.outOrder));
    EXPECT_EQ(outcome.firstOut, static_cast<PlayerPosition>(deal.outOrder.front()));
    EXPECT_EQ(outcome.humanWon(), deal.humanWon);
    // The table was told the same side.
    EXPECT_EQ(table.getCalls().back(), deal.humanWon ? "result won" : "result lost");
    EXPECT_EQ(outcome.ownMultiple, deal.ownMultiple);
    EXPECT_EQ(outcome.rivalMultiple, deal.rivalMultiple);
    EXPECT_EQ(outcome.basisScore, deal.basisScore);
    EXPECT_EQ(outcome.cbute, deal.cbute);
    expectAmounts(outcome, deal.amount, deal.name);
    // The judge must hand out the same amounts as the seats, so callers may ask either one.
    EXPECT_EQ(judge.getDealOutcome().amount, outcome.amount);
}

INSTANTIATE_TEST_SUITE_P(
    EveryResult, DealOutcomeTurnLoopTest,
    ::testing::Values(
        // Seat 3 bombs six 5s (multiple 4, +18 to its team, -6 to the others), leads its 9 and is
        // out; everyone passes, its partner takes over with the 4 and is out.
        OutcomeCase{"CoupleWithTheHumansBomb",
                    PlayMode::Normal,
                    {{6}, {4}, {7}, {5, 5, 5, 5, 5, 5, 9}},
                    {{}, {}, {}, {{{5, 5, 5, 5, 5, 5}, CardComboType::Bomb}}},
                    {3, 1},
                    PlayResult::Couple,
                    true,
                    4,
                    1,
                    15,
                    {-6, 18, -6, 18},
                    {-66, 78, -66, 78}},
        // 3 leads its 5; 2 beats it and is out, 1 beats that and is out, 0 bombs six 10s on it and
        // then leads its 3 out: first and third out are partners, the other team won.
        OutcomeCase{"SingleWithARivalBomb",
                    PlayMode::HuoPin,
                    {{3, 10, 10, 10, 10, 10, 10}, {9}, {7}, {5, 14}},
                    {{{{10, 10, 10, 10, 10, 10}, CardComboType::Bomb}}, {{{9}}}, {{{7}}}, {}},
                    {2, 1, 0},
                    PlayResult::Single,
                    false,
                    1,
                    4,
                    72,
                    {18, -6, 18, -6},
                    {153, -147, 153, -147}},
        // 3 leads its 5 out, 2 beats it and is out, 0 bombs on that and leads its 8 out: the first
        // and the last one left are partners. Thirds truncate toward zero.
        OutcomeCase{"StandoffWithARivalBomb",
                    PlayMode::JingBao,
                    {{8, 10, 10, 10, 10, 10, 10}, {4, 4}, {6}, {5}},
                    {{{{10, 10, 10, 10, 10, 10}, CardComboType::Bomb}}, {}, {{{6}}}, {}},
                    {3, 2, 0},
                    PlayResult::Standoff,
                    true,
                    1,
                    4,
                    1200,
                    {18, -6, 18, -6},
                    {-1594, 1598, -1594, 1598}}),
    [](const ::testing::TestParamInfo<OutcomeCase>& paramInfo) { return std::string(paramInfo.param.name); });

class DealOutcomeLifetimeTest : public MatchFixture {
protected:
    // Seat 3 leads and is out, its partner takes over and is out: Couple, won.
    void dealShortCouple() { dealHands({{6}, {4}, {7}, {5}}, 3); }
};

TEST_F(DealOutcomeLifetimeTest, IsStoredAtTheDecisionBeforeTheTableHearsOfIt) {
    dealShortCouple();
    OutcomeWatchPace watch(seats, table, OutcomeWatchPace::StopAt::Never);
    seats.playCardOwn(seats.getStopToken(), watch);
    ASSERT_TRUE(watch.sawDecision);
    // Looks at the copied calls, not the table's present ones, which do hold the result by now.
    // This proves the order: first the outcome is stored, then a pause follows, then the table is
    // told.
    EXPECT_FALSE(hasResultCall(watch.callsAtDecision));
    EXPECT_EQ(table.getCalls().back(), "result won");
}

TEST_F(DealOutcomeLifetimeTest, AStopBeforeTheDecisionLeavesItUndecidedAndOneAfterKeepsIt) {
    const struct {
        const char* name;
        OutcomeWatchPace::StopAt stopAt;
        bool decided;
    } cases[] = {
        {"stopped at the first pause", OutcomeWatchPace::StopAt::FirstPause, false},
        {"stopped in the pause before the result", OutcomeWatchPace::StopAt::Decision, true},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Both cases share one table, so calls from the first are dropped before the search for a
        // result call in the second.
        table.takeCalls();
        // The previous case ended with clean(), which leaves the seats stopped. init() gives them
        // a fresh stop state, and must come before the token is fetched for the next loop.
        seats.init();
        dealShortCouple();
        OutcomeWatchPace watch(seats, table, entry.stopAt);
        seats.playCardOwn(seats.getStopToken(), watch);
        const DealOutcome outcome = seats.getDealOutcome();
        EXPECT_EQ(outcome.decided, entry.decided);
        EXPECT_FALSE(hasResultCall(table.getCalls()));
        if (entry.decided) {
            EXPECT_EQ(outcome.result, PlayResult::Couple);
            // No bombs and the normal room give 15 * 1 * 1, undivided for a couple. The table
            // never heard the result, yet the settlement is complete.
            EXPECT_EQ(outcome.amountOf(PlayerPosition::Bottom), 15);
        } else {
            EXPECT_EQ(outcome.result, PlayResult::None);
            EXPECT_EQ(outcome.amount, (Seats{0, 0, 0, 0}));
        }
    }
}

// The game thread writes the outcome while the main thread reads it; clean() keeps it, the next
// prepare() (init) forgets it.
TEST_F(DealOutcomeLifetimeTest, IsReadableFromTheMainThreadUntilTheNextDealIsPrepared) {
    const std::vector<std::vector<int>> hands = {{6}, {4}, {7}, {5}};
    for (int index = 0; index < 4; ++index) seat(index).setDealtHand(take(hands[index]));
    // The stored result and the first seat out choose the next leader, so these two calls make
    // seat 3 lead and the deal end as a couple.
    judge.setPlayResult(PlayResult::Single);
    seats.setFirstOutPlayer(&seat(3));
    EXPECT_FALSE(seats.getDealOutcome().decided);
    judge.run();
    // Polls while the game thread may be writing. The loop may never see a decided outcome if the
    // deal ends quickly, so only the checks after it are certain to run.
    while (judge.isDealRunning()) {
        const DealOutcome seen = seats.getDealOutcome();
        // Each pass takes its own copy. Once decided reads true the result must be there too, or a
        // reader could see a half-written outcome.
        if (seen.decided) {
            EXPECT_EQ(seen.result, PlayResult::Couple);
        }
    }
    judge.waitForDealEnd();
    judge.clean();
    const DealOutcome kept = judge.getDealOutcome();
    EXPECT_TRUE(kept.decided);
    EXPECT_EQ(kept.outOrder, positions({3, 1}));
    judge.prepare();
    EXPECT_FALSE(judge.getDealOutcome().decided);
    EXPECT_TRUE(judge.getDealOutcome().outOrder.empty());
}

// Works out settlements without playing a deal. For the standoff case the stake is 15 * 1 * 4 =
// 60, so seats 0 and 2 get (60 + 18) / 3 = 26 and the others (-60 - 6) / 3 = -22.
TEST(DealOutcomeFiguresTest, AmountsFollowTheSettlementOfEachSeat) {
    const struct {
        const char* name;
        PlayResult result;
        std::vector<int> outOrder;
        int own, rival, base;
        Seats cbute;
        Seats amount;
    } cases[] = {
        {"couple won by the human's team",
         PlayResult::Couple,
         {3, 1},
         2,
         1,
         15,
         {0, 0, 0, 0},
         {-30, 30, -30, 30}},
        {"single halves, truncated toward zero",
         PlayResult::Single,
         {0, 1, 2},
         1,
         1,
         15,
         {0, 0, 0, 0},
         {7, -7, 7, -7}},
        {"a charge on a losing seat deepens its loss",
         PlayResult::Standoff,
         {2, 3, 0},
         1,
         4,
         15,
         {18, -6, 18, -6},
         {26, -22, 26, -22}},
        {"a reward on a losing seat softens its loss",
         PlayResult::Couple,
         {0, 2},
         2,
         1,
         15,
         {-6, 18, -6, 18},
         {24, -12, 24, -12}},
        {"charges past the stake turn a win negative, toward zero",
         PlayResult::Single,
         {1, 0, 3},
         1,
         1,
         15,
         {0, -18, 0, -18},
         {-7, -1, -7, -1}},
    };
    for (const auto& entry : cases) {
        const DealOutcome outcome = DealOutcome::fromFigures(entry.result, positions(entry.outOrder),
                                                             entry.own, entry.rival, entry.base, entry.cbute);
        EXPECT_TRUE(outcome.decided) << entry.name;
        EXPECT_EQ(outcome.firstOut, static_cast<PlayerPosition>(entry.outOrder.front())) << entry.name;
        EXPECT_EQ(outcome.multiple(), entry.own * entry.rival) << entry.name;
        // The first seat out decides the winning team, and odd seats are the human's.
        EXPECT_EQ(outcome.humanWon(), entry.outOrder.front() % 2 == 1) << entry.name;
        expectAmounts(outcome, entry.amount, entry.name);
    }
}

// Either gap alone leaves the deal undecided. The multiples, base and charges passed in are
// deliberately not zero, so zero amounts show that they are ignored, not that they cancel out.
TEST(DealOutcomeFiguresTest, WithoutAResultOrASeatOutNothingIsDecidedOrSettled) {
    const struct {
        const char* name;
        PlayResult result;
        std::vector<int> outOrder;
    } cases[] = {
        {"no result", PlayResult::None, {3}},
        {"no seat out", PlayResult::Couple, {}},
    };
    for (const auto& entry : cases) {
        const DealOutcome outcome =
            DealOutcome::fromFigures(entry.result, positions(entry.outOrder), 2, 2, 15, {18, -6, 18, -6});
        EXPECT_FALSE(outcome.decided) << entry.name;
        EXPECT_FALSE(outcome.humanWon()) << entry.name;
        EXPECT_FALSE(outcome.seatWon(PlayerPosition::Left)) << entry.name;
        expectAmounts(outcome, {0, 0, 0, 0}, entry.name);
    }
}
