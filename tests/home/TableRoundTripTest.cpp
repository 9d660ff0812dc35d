/*
 * Goes from the home screen to the real table and back, to check that the installed routes join
 * the two. The set-up already enters the first room, so every test starts at the table.
 */
#include <gtest/gtest.h>

#include <utility>

#include "HomeTestBench.h"
#include "home/DDZHomeScene.h"
#include "home/SettingDialog.h"
#include "table/DDZGameLayer.h"
#include "table/DDZGameScene.h"
#include "table/TableRoutes.h"

namespace {

// The real table scene behind the rooms, with the routes the program installs: its settings
// button opens the home's settings dialog and leaving it comes back to a plain home screen.
class TableRoundTripTest : public HomeTestBench {
protected:
    void SetUp() override {
        HomeTestBench::SetUp();
        // Emptied after the base set-up and before the routes are installed, so that no earlier
        // factory answers the room tap.
        HomeRoutes::setTableSceneFactory({});
        TableRoutes routes;
        // The routes capture nothing from the fixture, so they hold no pointer into it.
        routes.makeHomeScene = []() -> RefPtr<Scene> { return DDZHomeScene::create(); };
        routes.openSettings = [](Node* parent) {
            if (RefPtr<SettingDialog> dialog = SettingDialog::create()) parent->addChild(dialog);
        };
        TableRoutes::install(std::move(routes));
        runHome();
        tap(homeLayer()->getRoomMenu()->getItems().at(0));
        settle();
    }
    void TearDown() override {
        // Routes are global, so they are cleared before the next test can meet them.
        TableRoutes::install({});
        HomeTestBench::TearDown();
    }
    DDZGameLayer* table() const {
        // Null when another scene is running, so the tests' first assertion also proves that the
        // room opened.
        auto* scene = dynamic_cast<DDZGameScene*>(running());
        return scene != nullptr ? scene->getGameLayer() : nullptr;
    }
};

TEST_F(TableRoundTripTest, TheClassicRoomOpensTheTable) {
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(DDZJudge::getInstance()->getPlayMode(), PlayMode::Normal);
}

TEST_F(TableRoundTripTest, TheTablesSettingsButtonOpensTheSettingsDialogOverTheTable) {
    ASSERT_NE(table(), nullptr);
    // Calls the button's handler directly, with no sender, instead of tapping it.
    table()->onMenuItemSetting(nullptr);
    engine_->advance();
    EXPECT_NE(findOnScene<SettingDialog>(), nullptr);
}

TEST_F(TableRoundTripTest, LeavingTheTableComesBackToAHomeScreen) {
    ASSERT_NE(table(), nullptr);
    table()->onToolBarMenuItemGoBack(nullptr);
    // The change of scene needs time before the home screen can be found.
    settle();
    EXPECT_NE(homeLayer(), nullptr);
}

}  // namespace
