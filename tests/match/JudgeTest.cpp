#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "LowestCardSeat.h"
#include "MatchFixture.h"
#include "match/DealTableRelay.h"
#include "match/NoGamePace.h"
#include "match/RealGamePace.h"
#include "rules/GameRandom.h"

namespace {
using Calls = std::vector<std::string>;
}  // namespace

class JudgeTest : public MatchFixture {
protected:
    // Hands for a short deal: seat 3 leads and goes out, its partner takes over and goes out.
    void setShortDeal() {
        const std::vector<std::vector<int>> hands = {{6}, {4}, {7}, {5}};
        for (int index = 0; index < 4; ++index) seat(index).setDealtHand(take(hands[index]));
        judge.setPlayResult(PlayResult::Single);
        seats.setFirstOutPlayer(&seat(3));
    }

    static Calls shortDealCalls() {
        return {"shot 3",  "clear 2",       "follow 2 pass", "clear 1", "follow 1 pass",
                "clear 0", "follow 0 pass", "clear 3",       "clear 0", "clear 1",
                "clear 2", "shot 1",        "result won"};
    }
};

TEST(JudgeStateTest, AFreshJudgeStartsAtZero) {
    DDZCardMgr shoe;
    DDZPlayerMgr seats;
    DDZJudge judge(seats, shoe);
    EXPECT_EQ(judge.getPlayMethod(), PlayMethod::Unset);
    EXPECT_EQ(judge.getPlayStep(), PlayStep::Deal);
    EXPECT_EQ(judge.getPlayMode(), PlayMode::Normal);
    EXPECT_EQ(judge.getPlayResult(), PlayResult::None);
    EXPECT_EQ(judge.getEGLevel(), 0);
    EXPECT_FALSE(judge.isDealRunning());
    EXPECT_EQ(seats.getJudge(), &judge);
    judge.prepare();
    EXPECT_EQ(shoe.getShoeCards().size(), 108u);
    EXPECT_TRUE(seats.isInitialized());
    EXPECT_FALSE(judge.isStopRequested());
}

TEST_F(JudgeTest, ADealRunsFromTheDealThroughTheTurnLoopOnItsOwnThread) {
    setShortDeal();
    judge.run();
    judge.waitForDealEnd();
    EXPECT_FALSE(judge.isDealRunning());
    EXPECT_EQ(table.getCalls(), shortDealCalls());
    EXPECT_EQ(judge.getPlayStep(), PlayStep::Play);
    EXPECT_EQ(judge.getPlayResult(), PlayResult::Couple);
    // 500 ms after the deal and after the bidding step, then the turn pauses and the result pause.
    const std::vector<int> pauses = pace->getPauses();
    ASSERT_GE(pauses.size(), 3u);
    EXPECT_EQ(pauses[0], 500);
    EXPECT_EQ(pauses[1], 500);
    EXPECT_EQ(pauses[2], 1000);
    // The deal drew from the shoe it was given, so four hands were taken from a full shoe.
    EXPECT_EQ(seat(3).handCards.size(), 0u);
}

TEST_F(JudgeTest, PrepareAfterAFinishedDealKeepsTheResultAndStartsAtTheDeal) {
    setShortDeal();
    judge.run();
    judge.waitForDealEnd();
    judge.clean();
    EXPECT_TRUE(judge.isStopRequested());
    EXPECT_EQ(shoe.getShoeCards().size(), 108u);
    judge.prepare();
    EXPECT_FALSE(judge.isStopRequested());
    EXPECT_FALSE(seats.isStopped());
    EXPECT_EQ(judge.getPlayStep(), PlayStep::Deal);
    EXPECT_EQ(judge.getPlayResult(), PlayResult::Couple);
}

TEST_F(JudgeTest, DealsRunBackToBackWithTheSameOutcome) {
    for (int deal = 0; deal < 3; ++deal) {
        used.clear();
        setShortDeal();
        table.takeCalls();
        judge.run();
        judge.waitForDealEnd();
        EXPECT_EQ(table.getCalls(), shortDealCalls()) << "deal " << deal;
        judge.clean();
        judge.prepare();
    }
}

TEST_F(JudgeTest, CleanWhileTheThreadSleepsEndsItBeforeItActsAgain) {
    auto gate = std::make_shared<GatePace>();
    judge.setGamePace(gate);
    setShortDeal();
    judge.run();
    gate->waitUntilEntered(1);  // the pause after the deal
    judge.clean();
    judge.waitForDealEnd();
    EXPECT_EQ(gate->getEntered(), 1);
    EXPECT_TRUE(table.getCalls().empty());
    EXPECT_EQ(judge.getPlayStep(), PlayStep::Call);
    EXPECT_EQ(seats.getOutPlayers().size(), 0u);
}

TEST_F(JudgeTest, CleanDuringATurnPauseStartsNoFurtherTurn) {
    auto gate = std::make_shared<GatePace>(2);
    judge.setGamePace(gate);
    setShortDeal();
    judge.run();
    gate->waitUntilEntered(3);  // deal, bidding, then the first turn pause after seat 3's lead
    judge.clean();
    judge.waitForDealEnd();
    EXPECT_EQ(table.getCalls(), (Calls{"shot 3", "clear 2"}));
    EXPECT_EQ(gate->getEntered(), 3);
}

// The human seat waits for its lead while the table is left; the next table prepares and starts
// a new deal before the old seat is released. The old thread must end without acting, and the new
// deal must run exactly as if it had been alone.
TEST_F(JudgeTest, AStoppedThreadNeverActsInTheNextDeal) {
    setShortDeal();
    seat(3).waitsForTable = true;
    judge.run();
    table.waitForCall("shot 3");

    judge.clean();
    judge.prepare();
    judge.setMutual(&table);
    seat(3).waitsForTable = false;
    used.clear();
    setShortDeal();
    table.takeCalls();
    judge.run();
    // The new deal waits for the old thread, which still waits for its human.
    EXPECT_FALSE(judge.waitForDealEnd(std::chrono::milliseconds(20)));

    table.releaseShot();
    judge.waitForDealEnd();
    EXPECT_EQ(table.getCalls(), shortDealCalls());
    EXPECT_EQ(judge.getPlayResult(), PlayResult::Couple);
    EXPECT_EQ(seats.getOutPlayers(), (std::vector<DDZPlayer*>{&seat(3), &seat(1)}));
}

TEST_F(JudgeTest, ADealWithoutATableRunsToItsEnd) {
    judge.setMutual(nullptr);
    setShortDeal();
    judge.run();
    judge.waitForDealEnd();
    EXPECT_TRUE(table.getCalls().empty());
    EXPECT_EQ(judge.getPlayResult(), PlayResult::Couple);
}

TEST_F(JudgeTest, UpdateRunsTheDealOnTheCallingThread) {
    judge.setGamePace(std::make_shared<NoGamePace>());
    setShortDeal();
    judge.update();
    EXPECT_EQ(table.getCalls(), shortDealCalls());
}

TEST(GamePaceTest, ARealPauseEndsAtOnceWhenTheDealStops) {
    RealGamePace pace;
    std::stop_source stop;
    bool completed = true;
    std::thread sleeper([&] { completed = pace.pause(std::chrono::hours(1), stop.get_token()); });
    // Give the sleeper a moment to begin waiting; the stop must end the wait either way.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stop.request_stop();
    sleeper.join();
    EXPECT_FALSE(completed);
    EXPECT_FALSE(pace.pause(std::chrono::hours(1), stop.get_token()));
}

TEST(GamePaceTest, APauseWithoutAStopRunsOut) {
    RealGamePace real;
    NoGamePace none;
    std::stop_source stop;
    EXPECT_TRUE(real.pause(std::chrono::milliseconds(1), stop.get_token()));
    EXPECT_TRUE(real.pause(std::chrono::milliseconds(0), stop.get_token()));
    EXPECT_TRUE(none.pause(std::chrono::hours(1), stop.get_token()));
    stop.request_stop();
    EXPECT_FALSE(none.pause(std::chrono::milliseconds(0), stop.get_token()));
}

// Whole deals from real shuffles of a shoe of its own.
class JudgeReplayTest : public ::testing::Test {
protected:
    JudgeReplayTest() {
        seats.setSeatFactory([this](PlayerPosition) { return std::make_unique<LowestCardSeat>(shoe); });
        judge.setGamePace(std::make_shared<NoGamePace>());
    }

    Calls playDeal(uint64_t seed) {
        GameRandom::shared().seed(seed);
        judge.prepare();
        judge.setMutual(&table);
        table.takeCalls();
        judge.run();
        judge.waitForDealEnd();
        EXPECT_TRUE(seats.isCardStateConsistent());
        EXPECT_EQ(seats.countAccountedCards(), 108u);
        Calls calls = table.takeCalls();
        lastOutCount = seats.getOutPlayers().size();
        judge.clean();
        return calls;
    }

    DDZCardMgr shoe;
    RecordingTable table;
    DDZPlayerMgr seats;
    DDZJudge judge{seats, shoe};
    size_t lastOutCount = 0;
};

TEST_F(JudgeReplayTest, ASeedReplaysTheSameDealAfterOtherDeals) {
    judge.setPlayResult(PlayResult::None);
    const Calls first = playDeal(11);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back().rfind("result ", 0), 0u);
    const int deals = std::getenv("QUILLMOOR_SANITIZED") ? 3 : 20;
    for (int deal = 0; deal < deals; ++deal) playDeal(100 + deal);
    // The previous result decides the first lead, so replay from the same starting result.
    judge.setPlayResult(PlayResult::None);
    EXPECT_EQ(playDeal(11), first);
}

TEST_F(JudgeReplayTest, EveryDealIsDecidedAndEveryCardAccountedFor) {
    const int deals = std::getenv("QUILLMOOR_SANITIZED") ? 5 : 50;
    for (int deal = 0; deal < deals; ++deal) {
        playDeal(1000 + deal);
        EXPECT_NE(judge.getPlayResult(), PlayResult::None) << "deal " << deal;
        EXPECT_TRUE(lastOutCount == 2 || lastOutCount == 3) << "deal " << deal;
    }
}

// The table is left while a seat is still deciding its lead and the next table registers before
// the seat tells the table: the play must reach neither table, and a seat that waits for the
// table is released at once instead of waiting for ever.
TEST_F(JudgeTest, ALeadDecidedAfterTheStopReachesNoTable) {
    for (bool waits : {false, true}) {
        RecordingTable nextTable;
        used.clear();
        judge.prepare();
        judge.setMutual(&table);
        table.takeCalls();
        setShortDeal();
        seat(3).waitsForTable = waits;
        seat(3).beforeLead = [&] {
            judge.clean();
            judge.prepare();
            judge.setMutual(&nextTable);
        };
        judge.run();
        judge.waitForDealEnd();
        seat(3).beforeLead = nullptr;
        EXPECT_TRUE(table.getCalls().empty()) << "waits " << waits;
        EXPECT_TRUE(nextTable.getCalls().empty())
            << "waits " << waits << ": " << (nextTable.getCalls().empty() ? "" : nextTable.getCalls()[0]);
        EXPECT_EQ(seats.getLastShotPlayer(), nullptr) << "waits " << waits;
        judge.setMutual(&table);
    }
}

TEST(DealTableRelayTest, ForwardsUntilTheStopThenAnswersCallbacksItself) {
    RecordingTable table;
    std::stop_source stop;
    DealTableRelay relay(&table, stop.get_token());
    DDZPlayer seat;
    relay.clearShotCardResponse(&seat);
    relay.showGrade(2, 1, 0);
    EXPECT_EQ(table.getCalls(), (Calls{"clear 0", "grade 2 1 0"}));

    stop.request_stop();
    int done = 0, shots = 0, answers = 0;
    relay.showHandCards(&seat, [&] { ++done; });
    relay.shotCardOwn(&seat, [&](std::vector<DDZCard*>& cards) { shots += cards.empty() ? 1 : 100; });
    relay.followCardOwn(&seat, [&](bool played, std::vector<DDZCard*>& cards) {
        answers += !played && cards.empty() ? 1 : 100;
    });
    relay.followCardOwnUnable(&seat, [&](bool played, std::vector<DDZCard*>& cards) {
        answers += !played && cards.empty() ? 1 : 100;
    });
    std::vector<DDZPlayer*> players;
    relay.clearShotCardResponse(&seat);
    relay.showGrade(4, 4, 0);
    relay.showResult(true, players);
    relay.shotCardOwn(&seat, {});  // an empty callback is simply dropped
    EXPECT_EQ(done, 1);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(table.getCalls().size(), 2u);
}

// The table is left while the deal's thread sleeps, and the next deal starts at once: whether
// the shoe was refilled by clean() or by the next deal's thread, the next deal deals all 108
// cards exactly once.
TEST_F(JudgeReplayTest, TheNextDealDealsAFullShoeEvenWhenTheStoppedThreadWasStillAlive) {
    const int rounds = std::getenv("QUILLMOOR_SANITIZED") ? 3 : 10;
    for (int round = 0; round < rounds; ++round) {
        auto gate = std::make_shared<GatePace>();
        judge.setGamePace(gate);
        judge.prepare();
        judge.setMutual(&table);
        judge.run();
        gate->waitUntilEntered(1);
        judge.clean();
        judge.setGamePace(std::make_shared<NoGamePace>());
        judge.prepare();
        judge.run();
        judge.waitForDealEnd();
        EXPECT_TRUE(seats.isCardStateConsistent()) << "round " << round;
        EXPECT_EQ(seats.countAccountedCards(), 108u) << "round " << round;
        judge.clean();
    }
}

// A stopped deal's seat may still ask for its stop token while the next table prepares the
// next deal on the main thread; TSan watches this test for a race on the token's source.
TEST(DealStopTest, TheStopTokenCanBeReadWhileTheNextDealReplacesIt) {
    DDZPlayerMgr seats;
    seats.init();
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done.load()) {
            std::stop_token token = seats.getStopToken();
            (void)token.stop_requested();
            (void)seats.isStopped();
        }
    });
    const int rounds = std::getenv("QUILLMOOR_SANITIZED") ? 200 : 2000;
    for (int round = 0; round < rounds; ++round) {
        seats.clean();
        seats.init();
    }
    done.store(true);
    reader.join();
    EXPECT_FALSE(seats.isStopped());
}
