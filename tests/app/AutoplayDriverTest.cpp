/*
 * Runs the autoplay driver against the real game on a headless engine and checks what it did
 * through its counters, the profile and the running scene. The engine moves on virtual time while
 * the deal's game thread runs on real time, so the tests step in small pieces until a condition
 * holds. Except in the last test, the driver is stepped by hand. The judge and the seats are
 * shared by the whole process, so a deal has to end before its results are read or its table goes.
 */
#include "app/AutoplayDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "AppTestBench.h"
#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/widgets/ControlCheckBox.h"
#include "engine/widgets/Menu.h"
#include "home/DDZHomeScene.h"
#include "home/HomeNoticeLayer.h"
#include "home/SettingDialog.h"
#include "home/UserAgreedLayer.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "match/DealSettlement.h"
#include "match/NoGamePace.h"
#include "players/DDZExpertPlayer.h"
#include "profile/StoredKeys.h"
#include "table/DDZGameLayer.h"
#include "table/DDZGameScene.h"
#include "table/TableProbe.h"

namespace {

using Clock = std::chrono::steady_clock;

// Steps the engine (virtual time) and the driver until done() or a generous real-time limit;
// the deal's game thread runs beside it on real time, without pauses.
template <typename Done>
bool driveUntil(AppTestBench& bench, AutoplayDriver& driver, Done done) {
    // The limit is on the real clock because the game thread does not follow virtual time. A deal
    // that hangs therefore gives false instead of blocking the test run.
    const auto limit = Clock::now() + std::chrono::seconds(120);
    while (Clock::now() < limit) {
        // Time moves by one look of the driver, so scenes and animations advance before it acts on
        // what it finds.
        bench.advance(AutoplayDriver::kLookSeconds);
        driver.step();
        if (done()) return true;
        // Gives the game thread real time to work; without the pause, virtual time would race far
        // ahead of it.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

template <typename T>
T* findDescendant(Node& node) {
    // Searches depth first: a child is tested before its own children, and the start node itself
    // is not tested. The pointer found belongs to the tree and is good only while its node stays
    // there.
    for (const RefPtr<Node>& child : node.getChildren()) {
        if (T* found = dynamic_cast<T*>(child.get())) return found;
        if (T* found = findDescendant<T>(*child)) return found;
    }
    return nullptr;
}

// The levels the three computer seats are set to play (their next deal) or played (the deal
// that ended: read only once its thread has ended).
std::vector<PlayerLevel> computerLevels(bool played) {
    std::vector<PlayerLevel> levels;
    std::vector<DDZPlayer*>& seats = DDZPlayerMgr::getInstance()->getPlayers();
    // Seats 0 to 2 are the computer's. A seat that is missing or of another type adds nothing, so
    // the result is shorter and fails the comparison with three levels.
    for (int seat = 0; seat < 3 && seat < static_cast<int>(seats.size()); ++seat) {
        auto* computer = dynamic_cast<DDZExpertPlayer*>(seats[static_cast<size_t>(seat)]);
        if (computer) levels.push_back(played ? computer->getPlayingLevel() : computer->getLevel());
    }
    return levels;
}

// Takes the pauses out of the deal for these tests. The judge is shared, so the pace is removed
// again afterwards. A test's bench is a local of its body and is gone by then, which means the
// deal was told to stop before the pace changes.
class AutoplayDriverTest : public ::testing::Test {
protected:
    void SetUp() override { DDZJudge::getInstance()->setGamePace(std::make_shared<NoGamePace>()); }
    void TearDown() override { DDZJudge::getInstance()->setGamePace(nullptr); }
};

TEST_F(AutoplayDriverTest, PlaysAWholeDealThroughTheScreensAndStartsTheNext) {
    // The process-wide store is needed because the home screens and the table must see the same
    // balance for the sums below.
    AppTestBench bench({854.0f, 480.0f}, ProfileChoice::ProcessWide);
    GameApp app;
    ASSERT_TRUE(bench.engine->launch(app));
    // Declared after the bench, so it is destroyed first, while the engine it refers to still
    // exists.
    AutoplayDriver driver(*bench.engine, PlayMode::Normal, true, nullptr);

    ASSERT_TRUE(driveUntil(bench, driver, [&] { return driver.getStartedDeals() >= 1; }));
    // The notices were answered, the agreement first, with the host calls in their order.
    EXPECT_EQ(bench.host->accountCalls(), (std::vector<std::string>{"onUserAgreed", "login", "initAdSdk 1"}));
    EXPECT_TRUE(bench.profile().getBool(StoredKeys::kIsUserAgreed, false));
    // Read before the first deal is settled, since the settlement is worked out from this balance
    // further down.
    const int before = bench.profile().getInt(StoredKeys::kTotalScore, 0);
    EXPECT_EQ(before, StoredKeys::kTotalScoreRefill) << "a fresh profile starts with the refill";

    // A second start shows that the driver got past the result of the first deal, which is why one
    // settled deal and one line are expected next.
    ASSERT_TRUE(driveUntil(bench, driver, [&] { return driver.getStartedDeals() >= 2; }))
        << "settled " << driver.getSettledDeals() << " deal(s)";
    ASSERT_EQ(driver.getSettledDeals(), 1);
    ASSERT_EQ(driver.getDealLines().size(), 1u);

    // The line's figures give its amount by the settlement formula, and the stored balance.
    std::smatch m;
    const std::string& line = driver.getDealLines()[0];
    // The whole line has to match, so any change of its format shows here. The groups are amount,
    // stored score, won or lost, kind of result, base, multiple and cbute, in that order.
    ASSERT_TRUE(
        std::regex_match(line, m,
                         std::regex(R"(deal 1 settled: amount (-?\d+), TotalScore (\d+) )"
                                    R"(\((won|lost), (\w+), base (\d+), multiple (\d+), cbute (-?\d+)\))")))
        << line;
    // The matches point into the driver's own line, so the driver must not be stepped until they
    // have been converted.
    const long long amount = std::stoll(m[1]);
    const int stored = std::stoi(m[2]);
    const bool won = m[3] == "won";
    const std::string result = m[4];
    const int base = std::stoi(m[5]), multiple = std::stoi(m[6]), cbute = std::stoi(m[7]);
    EXPECT_EQ(base, 15) << "the classic room";
    // An unknown word becomes None, which the next check reports together with the line.
    const PlayResult kind = result == "single"     ? PlayResult::Single
                            : result == "couple"   ? PlayResult::Couple
                            : result == "standoff" ? PlayResult::Standoff
                                                   : PlayResult::None;
    EXPECT_NE(kind, PlayResult::None) << line;
    // Works the deal out again from the balance before it and the printed figures. The printed
    // amount, the printed balance and the stored balance must all agree with that.
    const DealSettlement expected = settleDeal(before, won, cbute, base, multiple, kind);
    EXPECT_EQ(amount, expected.signedAmount) << line;
    EXPECT_EQ(stored, expected.balance) << line;
    EXPECT_EQ(bench.profile().getInt(StoredKeys::kTotalScore, 0), expected.balance);
    EXPECT_EQ(driver.getExitStatus(), 0);
}

// A balance of 99999 does not open this room, so the driver has to give up instead of trying for
// ever. The profile is filled before launch, so the start-up already finds the agreement given.
TEST_F(AutoplayDriverTest, ARoomBeyondThePlayersGoldEndsTheRunWithStatusOne) {
    AppTestBench bench({854.0f, 480.0f}, ProfileChoice::Fresh);
    bench.profile().setBool(StoredKeys::kIsUserAgreed, true);
    bench.profile().setInt(StoredKeys::kTotalScore, 99999);
    GameApp app;
    ASSERT_TRUE(bench.engine->launch(app));
    AutoplayDriver driver(*bench.engine, PlayMode::JingBao, false, nullptr);
    // The status is 0 while nothing has failed, so any other value ends the wait.
    ASSERT_TRUE(driveUntil(bench, driver, [&] { return driver.getExitStatus() != 0; }));
    EXPECT_EQ(driver.getExitStatus(), AutoplayDriver::kFailureExitStatus);
    EXPECT_TRUE(bench.engine->isQuitRequested());
    EXPECT_NE(dynamic_cast<DDZHomeScene*>(bench.engine->getDirector().getRunningScene()), nullptr)
        << "the player stays home";
    EXPECT_EQ(driver.getStartedDeals(), 0);
}

// The balance of 60000 is enough for this room. The mode is read from the judge, which shows that
// the choice reached the deal and not just the home screen.
TEST_F(AutoplayDriverTest, EntersTheRoomItWasGiven) {
    AppTestBench bench({854.0f, 480.0f}, ProfileChoice::Fresh);
    bench.profile().setBool(StoredKeys::kIsUserAgreed, true);
    bench.profile().setInt(StoredKeys::kTotalScore, 60000);
    GameApp app;
    ASSERT_TRUE(bench.engine->launch(app));
    AutoplayDriver driver(*bench.engine, PlayMode::QianBian, false, nullptr);
    ASSERT_TRUE(driveUntil(bench, driver, [&] { return driver.getStartedDeals() >= 1; }));
    EXPECT_EQ(DDZJudge::getInstance()->getPlayMode(), PlayMode::QianBian);
}

// 高手 chosen in the settings at the table, in the middle of a deal: that deal goes on as it
// began, and the next deal's table sets the three computer seats to the new level.
TEST_F(AutoplayDriverTest, TheComputerLevelChosenMidDealPlaysFromTheNextDeal) {
    AppTestBench bench({854.0f, 480.0f}, ProfileChoice::Fresh);
    bench.profile().setBool(StoredKeys::kIsUserAgreed, true);
    GameApp app;
    ASSERT_TRUE(bench.engine->launch(app));
    AutoplayDriver driver(*bench.engine, PlayMode::Normal, true, nullptr);
    ASSERT_TRUE(driveUntil(bench, driver, [&] { return driver.getStartedDeals() >= 1; }));
    // Each list holds three equal levels, one for each computer seat, so a single seat that
    // differs makes the comparison fail.
    const std::vector<PlayerLevel> classic(3, PlayerLevel::Classic);
    const std::vector<PlayerLevel> expert(3, PlayerLevel::Expert);
    EXPECT_EQ(computerLevels(false), classic) << "a fresh profile plays classic";

    auto* scene = dynamic_cast<DDZGameScene*>(bench.engine->getDirector().getRunningScene());
    ASSERT_TRUE(scene && scene->getGameLayer());
    // Calls the button's handler directly, which opens the dialog inside the running scene, where
    // the search below finds it.
    scene->getGameLayer()->onMenuItemSetting(nullptr);
    SettingDialog* dialog = findDescendant<SettingDialog>(*scene);
    ASSERT_NE(dialog, nullptr);
    ControlCheckBox* expertBox = dialog->getLevelCheckBox(PlayerLevel::Expert);
    ASSERT_NE(expertBox, nullptr);
    // What a tap does: the box flips, then tells the dialog.
    expertBox->setChecked(true);
    dialog->onLevelCheckBoxSelected(expertBox, ControlEvent::ValueChanged);
    dialog->onMenuItemClose(nullptr);
    // The default of -1 shows when the dialog stored nothing.
    EXPECT_EQ(bench.profile().getInt(StoredKeys::kComputerLevel, -1), StoredKeys::kComputerLevelExpert);
    EXPECT_EQ(computerLevels(false), classic) << "nothing changes in the middle of a deal";

    ASSERT_TRUE(driveUntil(bench, driver, [&] { return driver.getSettledDeals() >= 1; }));
    // The settlement can be seen before the game thread has finished, and the played level may be
    // read only after that.
    DDZJudge::getInstance()->waitForDealEnd();
    EXPECT_EQ(computerLevels(true), classic) << "the first deal ended as it began";
    ASSERT_TRUE(driveUntil(bench, driver, [&] { return driver.getStartedDeals() >= 2; }));
    // Once the second deal has started the seats are set to the new level. That they also played
    // it is checked after that deal has ended.
    EXPECT_EQ(computerLevels(false), expert);
    ASSERT_TRUE(driveUntil(bench, driver, [&] { return driver.getSettledDeals() >= 2; }));
    DDZJudge::getInstance()->waitForDealEnd();
    EXPECT_EQ(computerLevels(true), expert);
}

TEST_F(AutoplayDriverTest, AtTheExpertLevelItPlaysWholeDeals) {
    AppTestBench bench({854.0f, 480.0f}, ProfileChoice::Fresh);
    bench.profile().setBool(StoredKeys::kIsUserAgreed, true);
    GameApp app;
    ASSERT_TRUE(bench.engine->launch(app));
    AutoplayDriver driver(*bench.engine, PlayMode::HuoPin, true, nullptr);
    EXPECT_EQ(driver.getLevel(), PlayerLevel::Classic);
    // Set before the first step, so the driver's first turn is already played at this level.
    driver.setLevel(PlayerLevel::Expert);
    EXPECT_EQ(driver.getLevel(), PlayerLevel::Expert);
    ASSERT_TRUE(driveUntil(bench, driver, [&] { return driver.getSettledDeals() >= 1; }));
    EXPECT_EQ(driver.getExitStatus(), 0);
    EXPECT_FALSE(driver.getDecisionMillis().empty()) << "the human seat's turns were the expert's";
    // The human's autopilot has a level of its own: the computer seats stay as the settings say.
    EXPECT_EQ(computerLevels(false), std::vector<PlayerLevel>(3, PlayerLevel::Classic));
}

// Here the driver should take the player to the table, press ready once and then leave the cards
// alone.
TEST_F(AutoplayDriverTest, WithTheTurnsLeftToThePlayerItStopsAfterReady) {
    AppTestBench bench({854.0f, 480.0f}, ProfileChoice::Fresh);
    bench.profile().setBool(StoredKeys::kIsUserAgreed, true);
    GameApp app;
    ASSERT_TRUE(bench.engine->launch(app));
    AutoplayDriver driver(*bench.engine, PlayMode::Normal, true, nullptr, AutoplayDriver::Reach::FirstReady);
    driver.start();
    // Looks up the scene afresh on each call, because the table replaces the home scene along the
    // way. Until there is a table with a layer the answer is false.
    auto humanWaits = [&] {
        auto* table = dynamic_cast<DDZGameScene*>(bench.engine->getDirector().getRunningScene());
        DDZGameLayer* layer = table ? table->getGameLayer() : nullptr;
        return layer != nullptr && TableProbe(*layer).isHumanTurn();
    };
    // The driver's own timer does the looking now; the test only moves time.
    const auto limit = Clock::now() + std::chrono::seconds(120);
    while (!humanWaits() && Clock::now() < limit) {
        bench.advance(AutoplayDriver::kLookSeconds);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(humanWaits());
    EXPECT_EQ(driver.getStartedDeals(), 1);
    // Five seconds of virtual time give a driver that was still active the chance to take the
    // turn.
    bench.advance(5.0);
    auto* table = dynamic_cast<DDZGameScene*>(bench.engine->getDirector().getRunningScene());
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(humanWaits()) << "the turn stays the player's";
    // Counted after the wait: a card played for the player would leave fewer than 27.
    EXPECT_EQ(TableProbe(*table->getGameLayer()).getHandSprites().size(), 27u);
    // The driver's timer must be gone as well, so nothing can wake it later in the deal.
    EXPECT_FALSE(bench.engine->getScheduler().isTimerScheduled(nullptr, "quillmoor.autoplay"));
}

}  // namespace
