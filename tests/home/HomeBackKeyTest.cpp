// The Back key on the home screen: an open dialog takes it first and closes as its own close
// or cancel button does; only with no dialog left does Back ask the host to end the game. The
// user agreement waits for an answer and ignores Back.
#include <gtest/gtest.h>

#include <string>

#include "HomeTestBench.h"
#include "home/AgePromptLayer.h"
#include "home/AlertDialog.h"
#include "home/DDZSignLayer.h"
#include "home/HomeNoticeLayer.h"
#include "home/SettingDialog.h"
#include "home/UserAgreedLayer.h"
#include "profile/StoredKeys.h"

namespace {

class HomeBackKeyTest : public HomeTestBench {
protected:
    MenuItem* panelButton(int index) const { return homeLayer()->getPanelMenu()->getItems().at(index); }
    int dialogsOnScene() const {
        return countOnScene<SettingDialog>() + countOnScene<DDZSignLayer>() + countOnScene<AlertDialog>() +
               countOnScene<NoticeLayer>();
    }
    enum class Dialog { Settings, SignIn, AgeNotice, NotEnoughGold, AntiGamblingNotice };
    // Opens dialog as the player does (the anti-gambling notice as a launch lays it).
    void open(Dialog dialog) {
        switch (dialog) {
            case Dialog::Settings:
                return tap(homeLayer()->getSettingMenu()->getItems().at(0));
            case Dialog::SignIn:
                return tap(panelButton(0));
            case Dialog::AgeNotice:
                return tap(panelButton(2));
            case Dialog::NotEnoughGold:
                return tap(homeLayer()->getRoomMenu()->getItems().at(3));
            case Dialog::AntiGamblingNotice:
                running()->addChild(HomeNoticeLayer::create(), 1000);
                return;
        }
    }
    bool exitAsked() const {
        for (const std::string& call : host_->calls)
            if (call.rfind("exitGame", 0) == 0) return true;
        return false;
    }
};

TEST_F(HomeBackKeyTest, BackClosesTheOpenDialogAndOnlyThenLeaves) {
    for (const Dialog dialog : {Dialog::Settings, Dialog::SignIn, Dialog::AgeNotice, Dialog::NotEnoughGold,
                                Dialog::AntiGamblingNotice}) {
        const int name = static_cast<int>(dialog);
        runHome();
        host_->calls.clear();
        open(dialog);
        ASSERT_EQ(dialogsOnScene(), 1) << name;
        pressBack();
        EXPECT_EQ(dialogsOnScene(), 0) << name;
        EXPECT_FALSE(exitAsked()) << name;
        EXPECT_NE(homeLayer(), nullptr) << name << ": still home";
        pressBack();
        EXPECT_TRUE(exitAsked()) << name << ": Back with nothing open leaves";
    }
}

// Back over the settings dialog stores what its close button stores.
TEST_F(HomeBackKeyTest, BackOverTheSettingsStoresLikeItsCloseButton) {
    runHome();
    tap(homeLayer()->getSettingMenu()->getItems().at(0));
    SettingDialog* dialog = findOnScene<SettingDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->onMenuItemMute(dialog->getVolumeMenu(SettingType::Music)->getItems().at(0));
    const int clicksBefore = clickCount();
    pressBack();
    EXPECT_EQ(findOnScene<SettingDialog>(), nullptr);
    EXPECT_FLOAT_EQ(store_->getFloat(StoredKeys::kMusicVolume, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(store_->getFloat(StoredKeys::kShotCardSpeed, -1.0f), 0.5f);
    EXPECT_EQ(clickCount(), clicksBefore + 1);
}

// Back over an alert runs its cancel action, never its confirm action.
TEST_F(HomeBackKeyTest, BackOverAnAlertIsItsCancelButton) {
    runHome();
    int confirmed = 0, cancelled = 0;
    RefPtr<AlertDialog> alert = AlertDialog::createWithCB([&] { ++confirmed; }, [&] { ++cancelled; });
    running()->addChild(alert);
    alert = nullptr;
    pressBack();
    EXPECT_EQ(findOnScene<AlertDialog>(), nullptr);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(confirmed, 0);
}

// At the first launch the agreement lies over the anti-gambling notice: Back neither closes it
// nor reaches the notice or the home screen below.
TEST_F(HomeBackKeyTest, TheAgreementIgnoresBack) {
    runHome(true);
    pressBack();
    pressBack();
    EXPECT_NE(findOnScene<UserAgreedLayer>(), nullptr);
    EXPECT_NE(findOnScene<HomeNoticeLayer>(), nullptr);
    EXPECT_TRUE(host_->calls.empty());
    EXPECT_FALSE(store_->getBool(StoredKeys::kIsUserAgreed, false));

    tap(findOnScene<UserAgreedLayer>()->getButtons()->getItems().at(1));
    pressBack();
    EXPECT_EQ(findOnScene<HomeNoticeLayer>(), nullptr) << "then Back closes the notice below";
    EXPECT_FALSE(exitAsked());
}

// Two dialogs: each Back closes the top one.
TEST_F(HomeBackKeyTest, EachBackClosesTheTopDialog) {
    runHome();
    tap(panelButton(2));
    running()->addChild(SettingDialog::create());
    pressBack();
    EXPECT_EQ(findOnScene<SettingDialog>(), nullptr);
    EXPECT_NE(findOnScene<AgePromptLayer>(), nullptr);
    pressBack();
    EXPECT_EQ(findOnScene<AgePromptLayer>(), nullptr);
    EXPECT_FALSE(exitAsked());
}

}  // namespace
