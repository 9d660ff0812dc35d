// The keyboard on the home screen and over its dialogs: 1-4 press the room buttons (with their
// gold checks), Tab and the arrows walk a visible focus over the rooms, sign-in, help and
// settings and Enter presses it; over a dialog or a notice Enter presses its affirmative button.
// Every key goes through the button itself, so it does what a tap does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeTestBench.h"
#include "engine/KeyCode.h"
#include "home/AgePromptLayer.h"
#include "home/AlertDialog.h"
#include "home/DDZSignLayer.h"
#include "home/HelpScene.h"
#include "home/HomeFocus.h"
#include "home/HomeNoticeLayer.h"
#include "home/SettingDialog.h"
#include "home/UserAgreedLayer.h"
#include "match/DDZJudge.h"
#include "profile/StoredKeys.h"

namespace {

class HomeKeysTest : public HomeTestBench {
protected:
    void press(KeyCode key) {
        backend_->injectKeyDown(key);
        backend_->injectKeyUp(key);
        engine_->advance();
    }
    bool exitAsked() const {
        for (const std::string& call : host_->calls)
            if (call.rfind("exitGame", 0) == 0) return true;
        return false;
    }
};

}  // namespace

// The digit keys as the room buttons: enough gold enters the room, too little shows the alert.
TEST_F(HomeKeysTest, DigitKeysEnterTheirRoomsWithTheGoldChecks) {
    struct Case {
        KeyCode key;
        int balance;
        bool enters;
        PlayMode mode;
    };
    const Case cases[] = {
        {KeyCode::Digit1, 0, true, PlayMode::Normal},      {KeyCode::Digit2, 9999, false, PlayMode::Normal},
        {KeyCode::Digit2, 10000, true, PlayMode::HuoPin},  {KeyCode::Digit3, 50000, true, PlayMode::QianBian},
        {KeyCode::Digit4, 99999, false, PlayMode::Normal}, {KeyCode::Digit4, 100000, true, PlayMode::JingBao},
    };
    for (const Case& c : cases) {
        runHome();
        tablesBuilt_ = 0;
        DDZJudge::getInstance()->setPlayMode(PlayMode::Normal);
        store_->setInt(StoredKeys::kTotalScore, c.balance);
        const int clicks = clickCount();
        press(c.key);
        settle();
        const std::string name =
            std::to_string(static_cast<int>(c.key)) + " with " + std::to_string(c.balance);
        EXPECT_EQ(clickCount(), clicks + 1) << name;
        EXPECT_EQ(tablesBuilt_, c.enters ? 1 : 0) << name;
        EXPECT_EQ(DDZJudge::getInstance()->getPlayMode(), c.mode) << name;
        if (!c.enters) {
            AlertDialog* alert = findOnScene<AlertDialog>();
            ASSERT_NE(alert, nullptr) << name;
            // The alert takes the keys now: another digit does nothing behind it; Enter is its OK.
            press(KeyCode::Digit1);
            settle();
            EXPECT_EQ(tablesBuilt_, 0) << name;
            press(KeyCode::Enter);
            EXPECT_EQ(findOnScene<AlertDialog>(), nullptr) << name;
        }
    }
}

TEST_F(HomeKeysTest, TabAndTheArrowsWalkTheFocusAndEnterPressesIt) {
    runHome();
    HomeFocus* focus = homeLayer()->getFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_FALSE(focus->isShown()) << "no focus until a key asks for it";
    press(KeyCode::Enter);
    EXPECT_EQ(tablesBuilt_, 0) << "Enter without a focus presses nothing";

    const std::vector<MenuItem*> rooms = homeLayer()->getRoomMenu()->getItems();
    const std::vector<MenuItem*> panel = homeLayer()->getPanelMenu()->getItems();
    MenuItem* settings = homeLayer()->getSettingMenu()->getItems().at(0);
    const std::vector<MenuItem*> order = {rooms[0], rooms[1], rooms[2], rooms[3],
                                          panel[0], panel[1], settings};
    struct Step {
        KeyCode key;
        size_t at;
    };
    const Step steps[] = {
        {KeyCode::Tab, 0},  {KeyCode::Tab, 1}, {KeyCode::Right, 2}, {KeyCode::Down, 3},
        {KeyCode::Tab, 4},  {KeyCode::Tab, 5}, {KeyCode::Tab, 6},   {KeyCode::Tab, 0},
        {KeyCode::Left, 6}, {KeyCode::Up, 5},  {KeyCode::Left, 4},
    };
    for (const Step& step : steps) {
        press(step.key);
        ASSERT_TRUE(focus->isShown());
        EXPECT_EQ(focus->getFocused(), order[step.at]) << "step to " << step.at;
        // The outline is around the focused button.
        ASSERT_NE(focus->getOutline(), nullptr);
        EXPECT_TRUE(focus->getOutline()->isVisible());
        const Vec2 centre = centreOf(*order[step.at]);
        const Rect box = [&] {
            float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
            for (const auto& bar : focus->getOutline()->getChildren()) {
                const Vec2 low = bar->convertToWorldSpace({0.0f, 0.0f});
                const Vec2 high =
                    bar->convertToWorldSpace({bar->getContentSize().width, bar->getContentSize().height});
                left = std::min(left, low.x), right = std::max(right, high.x);
                bottom = std::min(bottom, low.y), top = std::max(top, high.y);
            }
            return Rect(left, bottom, right - left, top - bottom);
        }();
        EXPECT_TRUE(box.containsPoint(centre)) << "step to " << step.at;
    }
    // On sign-in: Enter opens it, as a tap does.
    const int clicks = clickCount();
    press(KeyCode::Enter);
    EXPECT_NE(findOnScene<DDZSignLayer>(), nullptr);
    EXPECT_EQ(clickCount(), clicks + 1);
    // The dialog takes the keys: Tab does not move the focus behind it.
    press(KeyCode::Tab);
    EXPECT_EQ(focus->getFocused(), order[4]);
}

// Enter over each dialog and notice presses its affirmative button: the same thing happens as
// when that button is tapped, with its click.
TEST_F(HomeKeysTest, EnterPressesTheAffirmativeButtonOfEveryDialogAndNotice) {
    // The launch's notices first: the agreement (同意), then the anti-gambling notice (知道了).
    runHome(true);
    ASSERT_NE(findOnScene<UserAgreedLayer>(), nullptr);
    ASSERT_NE(findOnScene<HomeNoticeLayer>(), nullptr);
    int clicks = clickCount();
    press(KeyCode::Enter);
    EXPECT_EQ(findOnScene<UserAgreedLayer>(), nullptr);
    EXPECT_TRUE(profile_->isUserAgreed());
    EXPECT_FALSE(exitAsked()) << "Enter is 同意, not 不同意";
    EXPECT_EQ(clickCount(), clicks + 1);
    ASSERT_NE(findOnScene<HomeNoticeLayer>(), nullptr);
    clicks = clickCount();
    press(KeyCode::Enter);
    EXPECT_EQ(findOnScene<HomeNoticeLayer>(), nullptr);
    EXPECT_EQ(clickCount(), clicks + 1);
    // The home hears keys again.
    press(KeyCode::Tab);
    EXPECT_TRUE(homeLayer()->getFocus()->isShown());

    // The age notice's 确定.
    tap(homeLayer()->getPanelMenu()->getItems().at(2));
    ASSERT_NE(findOnScene<AgePromptLayer>(), nullptr);
    press(KeyCode::Enter);
    EXPECT_EQ(findOnScene<AgePromptLayer>(), nullptr);

    // The settings close; the sign-in claims today's reward.
    tap(homeLayer()->getSettingMenu()->getItems().at(0));
    ASSERT_NE(findOnScene<SettingDialog>(), nullptr);
    press(KeyCode::Enter);
    EXPECT_EQ(findOnScene<SettingDialog>(), nullptr);

    store_->setInt(StoredKeys::kTotalScore, 1000);
    tap(homeLayer()->getPanelMenu()->getItems().at(0));
    DDZSignLayer* sign = findOnScene<DDZSignLayer>();
    ASSERT_NE(sign, nullptr);
    ASSERT_FALSE(sign->isClaimedToday());
    press(KeyCode::Enter);
    EXPECT_TRUE(sign->isClaimedToday());
    EXPECT_EQ(store_->getInt(StoredKeys::kTotalScore, -1), 1000 + 1200);
    EXPECT_FALSE(exitAsked());
}
