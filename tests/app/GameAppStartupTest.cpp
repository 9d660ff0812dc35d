/*
 * Launches the game on a test bench and checks the state that the launch, scene changes and
 * backgrounding leave behind: the running scene, its notice layers, the loaded pictures and the
 * ordered list of host calls. A test that needs an earlier agreement stores it in the bench's
 * profile before launch, because the launch already acts on it. Time moves only through advance(),
 * so a check placed between launch and the first advance sees the game before any frame. Scene
 * changes go through HomeRoutes or a layer's own handler, and the scene is then read again from
 * the Director.
 */
#include "app/GameApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestBench.h"
#include "app/SharedResources.h"
#include "engine/Director.h"
#include "engine/EngineLog.h"
#include "engine/Label.h"
#include "home/DDZHomeScene.h"
#include "home/HelpScene.h"
#include "home/HomeNoticeLayer.h"
#include "home/HomeRoutes.h"
#include "home/LaunchNotices.h"
#include "home/UserAgreedLayer.h"
#include "profile/StoredKeys.h"
#include "table/DDZGameLayer.h"
#include "table/DDZGameScene.h"

namespace {

using Calls = std::vector<std::string>;

// Gives null when another kind of scene is running, so the result doubles as a check of which
// screen is up. Fetch it again after a scene change instead of keeping the old pointer.
DDZHomeScene* runningHome(AppTestBench& bench) {
    return dynamic_cast<DDZHomeScene*>(bench.engine->getDirector().getRunningScene());
}

TEST(GameAppStartupTest, FirstLaunchShowsBothNoticesAndCallsNoHostUntilAgreed) {
    AppTestBench bench;
    GameApp app;
    ASSERT_TRUE(bench.engine->launch(app));
    bench.advance(0.5);

    DDZHomeScene* home = runningHome(bench);
    ASSERT_NE(home, nullptr) << "the first scene is the home scene";
    ASSERT_NE(home->getHomeLayer(), nullptr);
    std::vector<HomeNoticeLayer*> notices = childrenOfType<HomeNoticeLayer>(*home);
    std::vector<UserAgreedLayer*> agreements = childrenOfType<UserAgreedLayer>(*home);
    ASSERT_EQ(notices.size(), 1u);
    ASSERT_EQ(agreements.size(), 1u);
    // Among siblings the higher order is drawn later, so 2000 over 1000 puts the agreement on top
    // of the notice.
    EXPECT_EQ(notices[0]->getLocalZOrder(), 1000);
    EXPECT_EQ(agreements[0]->getLocalZOrder(), 2000);
    // Comparing the whole list catches an unexpected call as well as a wrong order.
    EXPECT_EQ(bench.host->accountCalls(), Calls{});

    // Agreeing: stored, then the host hears of it, signs in and starts advertising, in that order.
    agreements[0]->onAgree(nullptr);
    // The agreement layer has left the scene once these frames have run, so its old pointer is not
    // used again and the children are looked up afresh.
    bench.advance(0.1);
    // The outer parentheses keep the preprocessor from splitting the braced list at its commas
    // into extra macro arguments.
    EXPECT_EQ(bench.host->accountCalls(), (Calls{"onUserAgreed", "login", "initAdSdk 1"}));
    EXPECT_TRUE(bench.profile().getBool(StoredKeys::kIsUserAgreed, false));
    EXPECT_TRUE(childrenOfType<UserAgreedLayer>(*home).empty());
    EXPECT_EQ(childrenOfType<HomeNoticeLayer>(*home).size(), 1u) << "the anti-gambling notice stays";
}

// Under the agreement the anti-gambling notice's panel waits for the first frame to be drawn:
// its texts are not rendered before it. Its layer takes keys and touches all along.
// On a first launch the agreement covers the anti-gambling notice wholly in the first frame, so
// the notice is built after that frame and drawn from the next; once agreed, it shows at once.
TEST(GameAppStartupTest, TheCoveredNoticeIsDrawnFromTheFrameAfterTheFirst) {
    for (const bool agreedBefore : {false, true}) {
        SCOPED_TRACE(agreedBefore ? "agreed before" : "first launch");
        AppTestBench bench;
        // Must come before launch: with true stored, the notice is already there before the first
        // frame; with false there is none yet.
        bench.profile().setBool(StoredKeys::kIsUserAgreed, agreedBefore);
        GameApp app;
        ASSERT_TRUE(bench.engine->launch(app));
        DDZHomeScene* home = runningHome(bench);
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(childrenOfType<HomeNoticeLayer>(*home).size(), agreedBefore ? 1u : 0u)
            << "before the first frame";
        bench.advance(0.1);
        // Guards the checks below: without a drawn frame they would say nothing about what happens
        // after the first one.
        ASSERT_GT(bench.engine->getDirector().getFrameCount(), 0u);
        std::vector<HomeNoticeLayer*> notices = childrenOfType<HomeNoticeLayer>(*home);
        ASSERT_EQ(notices.size(), 1u) << "after the first frame";
        EXPECT_EQ(notices[0]->getLocalZOrder(), LaunchNotices::kHomeNoticeZOrder);
        ASSERT_NE(notices[0]->getTitle(), nullptr);
        // The panel is reached as the title's parent. Its visibility is checked apart from the
        // layer's, since the layer may be present while its panel is still held back.
        const Node* panel = notices[0]->getTitle()->getParent();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(notices[0]->isVisible());
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(childrenOfType<UserAgreedLayer>(*home).size(), agreedBefore ? 0u : 1u);
    }
}

TEST(GameAppStartupTest, RefusingTheAgreementAsksTheHostToExit) {
    AppTestBench bench;
    GameApp app;
    ASSERT_TRUE(bench.engine->launch(app));
    bench.advance(0.1);
    std::vector<UserAgreedLayer*> agreements = childrenOfType<UserAgreedLayer>(*runningHome(bench));
    ASSERT_EQ(agreements.size(), 1u);
    // No frame runs between this call and the checks, so the exit request has to reach the host
    // within the handler itself.
    agreements[0]->onRefuse(nullptr);
    EXPECT_EQ(bench.host->accountCalls(), Calls{"exitGame 1"});
    EXPECT_FALSE(bench.profile().getBool(StoredKeys::kIsUserAgreed, false));
}

// The stored flag stands in for the tap on the agreement. The host list therefore lacks
// onUserAgreed, which is sent when the player agrees, and starts with login.
TEST(GameAppStartupTest, LaterLaunchShowsOnlyTheNoticeAndSignsInBeforeTheFirstFrame) {
    AppTestBench bench;
    bench.profile().setBool(StoredKeys::kIsUserAgreed, true);
    GameApp app;
    ASSERT_TRUE(bench.engine->launch(app));
    // Nothing drawn yet, and the host already called.
    EXPECT_EQ(bench.engine->getDirector().getFrameCount(), 0u);
    EXPECT_EQ(bench.host->accountCalls(), (Calls{"login", "initAdSdk 1"}));

    bench.advance(0.1);
    DDZHomeScene* home = runningHome(bench);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(childrenOfType<HomeNoticeLayer>(*home).size(), 1u);
    EXPECT_TRUE(childrenOfType<UserAgreedLayer>(*home).empty());
    EXPECT_EQ(bench.host->accountCalls(), (Calls{"login", "initAdSdk 1"})) << "called once";
}

// Samples one texture and three sheet frames by name, and relies on the waiting count of zero for
// the rest. It runs no frames, so whatever the caller did must have finished loading already.
void expectEverySharedResourceLoaded(Engine& engine) {
    TextureCache& textures = engine.getTextureCache();
    EXPECT_NE(textures.getTextureForKey("images/card.png"), nullptr);
    // A frame of the first sheet, of a large result sheet and of the last sheet.
    SpriteFrameCache& frames = engine.getSpriteFrameCache();
    EXPECT_TRUE(frames.hasSpriteFrame("room_setting_normal.png"));
    EXPECT_TRUE(frames.hasSpriteFrame("zhuan_num0001.png"));
    EXPECT_TRUE(frames.hasSpriteFrame("taohua1.png"));
    EXPECT_EQ(SharedResources::getWaitingCount(), 0u);
}

// Follows the loading through three stages: the home sheet during launch, the settings sheet once
// a frame has been drawn, and the remaining pictures when the table is built.
TEST(GameAppStartupTest, TheHomeSheetsComeFirstAndTheRestWhenATableIsBuilt) {
    AppTestBench bench;
    GameApp app;
    // The counter belongs to the class and not to this bench, so earlier tests may have raised it;
    // later checks compare with this starting value instead of zero.
    const int warningsBefore = EngineLog::getWarningCount();
    ASSERT_TRUE(bench.engine->launch(app));
    EXPECT_TRUE(bench.engine->getSpriteFrameCache().hasSpriteFrame("room_setting_normal.png"));
    EXPECT_GT(SharedResources::getWaitingCount(), 0u) << "the table's pictures wait for a table";
    EXPECT_FALSE(bench.engine->getSpriteFrameCache().hasSpriteFrame("settingboard.png"))
        << "the settings dialog's sheet waits for the first frame";
    // Zero seconds must still draw a frame, as the next check demands.
    bench.advance(0.0);
    EXPECT_GT(bench.engine->getDirector().getFrameCount(), 0u);
    bench.advance(2.0);
    EXPECT_TRUE(bench.engine->getSpriteFrameCache().hasSpriteFrame("settingboard.png"))
        << "and is in right after it, before anyone can open the dialog";
    EXPECT_GT(SharedResources::getWaitingCount(), 0u) << "the home screen alone never needs them";
    EXPECT_EQ(bench.engine->getTextureCache().getTextureForKey("images/card.png"), nullptr);
    EXPECT_EQ(EngineLog::getWarningCount(), warningsBefore) << "the home screen finds every frame it shows";
    HomeRoutes::goToTable();
    // Checked before any advance: goToTable() has to load everything that waits before it returns.
    expectEverySharedResourceLoaded(*bench.engine);
    bench.advance(1.0);
    EXPECT_EQ(EngineLog::getWarningCount(), warningsBefore) << "every sheet and texture is in assets/";
}

TEST(GameAppStartupTest, TheSignInGoldFramesWaitUntilTheyAreShown) {
    AppTestBench bench;
    GameApp app;
    ASSERT_TRUE(bench.engine->launch(app));
    bench.advance(2.0);
    HomeRoutes::goToTable();
    bench.advance(0.5);
    TextureCache& textures = bench.engine->getTextureCache();
    // These twenty textures, numbered 1 to 20, must stay out of the cache even with the table
    // running. They are not part of what the table's loading brings in.
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(textures.getTextureForKey("images/anim/win_gold_fly_" + std::to_string(i) + ".png"),
                  nullptr)
            << i;
}

TEST(GameAppStartupTest, ATableBuiltAtOnceFindsEverySharedPictureLoaded) {
    AppTestBench bench;
    GameApp app;
    ASSERT_TRUE(bench.engine->launch(app));
    // No frame has run since launch, so the work that normally follows the first frame is still
    // undone and the table has to bring in those pictures too.
    HomeRoutes::goToTable();
    expectEverySharedResourceLoaded(*bench.engine);
    bench.advance(1.0);
    EXPECT_NE(dynamic_cast<DDZGameScene*>(bench.engine->getDirector().getRunningScene()), nullptr);
}

TEST(GameAppStartupTest, LoadingEverythingAtOnceLeavesNothingWaiting) {
    AppTestBench bench;
    // Needs just the bench's engine: no app is launched and no scene is built.
    SharedResources::loadAll(*bench.engine);
    expectEverySharedResourceLoaded(*bench.engine);
}

TEST(GameAppStartupTest, DesignWidthIs854AtEveryAspectRatio) {
    struct Case {
        Size window;
        float visibleHeight;
    };
    // Fitting the width gives a height of 854 * window height / window width: 854 * 768 / 1024 =
    // 640.5 for the first case. For 960x480 that would be 427, below the design height, so 480 is
    // kept and 960 - 854 = 106 units are left over, 53 on each side.
    const Case cases[] = {
        {{1024.0f, 768.0f}, 640.5f},  // 4:3
        {{1280.0f, 720.0f}, 480.0f},  // 16:9
        {{960.0f, 480.0f}, 480.0f},   // 2:1: the design height, with bands at the sides
        {{854.0f, 480.0f}, 480.0f},
    };
    for (const Case& c : cases) {
        AppTestBench bench(c.window);
        GameApp app;
        ASSERT_TRUE(bench.engine->launch(app));
        const Size visible = bench.engine->getDirector().getVisibleSize();
        EXPECT_FLOAT_EQ(visible.width, 854.0f) << c.window.width << "x" << c.window.height;
        // The tolerance lets the rounded table entry for 1280x720 pass: the exact height is 854 *
        // 720 / 1280 = 480.375, not 480.
        EXPECT_NEAR(visible.height, c.visibleHeight, 0.6f) << c.window.width << "x" << c.window.height;
        EXPECT_DOUBLE_EQ(bench.engine->getDirector().getFrameInterval(), 1.0 / 60.0);
    }
}

TEST(GameAppStartupTest, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    AppTestBench bench;
    bench.profile().setBool(StoredKeys::kIsUserAgreed, true);
    GameApp app;
    ASSERT_TRUE(bench.engine->launch(app));
    bench.advance(0.1);
    bench.backend->injectEvent({BackendEvent::Kind::EnterBackground});
    bench.advance(0.1);
    EXPECT_FALSE(bench.engine->getDirector().isFrameLoopRunning());
    // Taken after the loop has stopped, so frames drawn before the event was handled do not count
    // as drawn while hidden.
    const auto framesWhileHidden = bench.engine->getDirector().getFrameCount();
    bench.advance(1.0);
    EXPECT_EQ(bench.engine->getDirector().getFrameCount(), framesWhileHidden) << "nothing drawn while hidden";
    bench.backend->injectEvent({BackendEvent::Kind::EnterForeground});
    bench.advance(0.1);
    EXPECT_TRUE(bench.engine->getDirector().isFrameLoopRunning());
    EXPECT_GT(bench.engine->getDirector().getFrameCount(), framesWhileHidden);
}

// Every way back to the home screen builds a plain home scene: the notices belong to the launch.
TEST(GameAppStartupTest, ReturningHomeFromTheTableOrTheHelpPageShowsNoNotice) {
    // The agreement is left unanswered, so a home scene that looked at the stored flag on its own
    // would show the agreement again on the way back.
    AppTestBench bench;
    GameApp app;
    ASSERT_TRUE(bench.engine->launch(app));
    bench.advance(0.1);
    Director& director = bench.engine->getDirector();

    HomeRoutes::goToTable();
    // A second of frames lets the scene change finish before the running scene is read; the later
    // route changes wait in the same way.
    bench.advance(1.0);
    auto* table = dynamic_cast<DDZGameScene*>(director.getRunningScene());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->getGameLayer(), nullptr);
    table->getGameLayer()->onToolBarMenuItemGoBack(nullptr);
    bench.advance(1.0);
    DDZHomeScene* home = runningHome(bench);
    ASSERT_NE(home, nullptr) << "the table's quit button leads home";
    EXPECT_TRUE(childrenOfType<HomeNoticeLayer>(*home).empty());
    EXPECT_TRUE(childrenOfType<UserAgreedLayer>(*home).empty());

    HomeRoutes::goToHelp();
    bench.advance(1.0);
    ASSERT_NE(dynamic_cast<HelpScene*>(director.getRunningScene()), nullptr);
    HomeRoutes::goToHomeFromHelp();
    bench.advance(1.0);
    home = runningHome(bench);
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(childrenOfType<HomeNoticeLayer>(*home).empty());
    EXPECT_TRUE(childrenOfType<UserAgreedLayer>(*home).empty());
    // Covers the whole trip: leaving the launch's home screen without answering must not count as
    // agreeing.
    EXPECT_EQ(bench.host->accountCalls(), Calls{}) << "still not agreed: no sign-in";
}

// The table's settings button opens the home screens' settings dialog on the table scene.
TEST(GameAppStartupTest, TheTablesSettingsButtonOpensTheSettingsDialog) {
    AppTestBench bench;
    GameApp app;
    ASSERT_TRUE(bench.engine->launch(app));
    HomeRoutes::goToTable();
    bench.advance(1.0);
    auto* table = dynamic_cast<DDZGameScene*>(bench.engine->getDirector().getRunningScene());
    ASSERT_NE(table, nullptr);
    // The table scene has children of its own, so the dialog shows up as one more than before. No
    // frame runs in between, so the handler must add it directly.
    const std::size_t before = table->getChildrenCount();
    table->getGameLayer()->onMenuItemSetting(nullptr);
    EXPECT_EQ(table->getChildrenCount(), before + 1);
}

}  // namespace
