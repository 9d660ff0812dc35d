/*
 * Runs the home screen through its buttons, stored gold, back key, audio, falling blossoms and
 * layout. Settings and balances that the screen reads while it is being built go into store_
 * before runHome(); a balance that matters only when a room is tapped can be set after it. Taps go
 * through the engine, and the results are read from the scene, the store, the backend and the
 * host's recorded calls, with tablesBuilt_ counting the rooms entered.
 */
#include <gtest/gtest.h>

#include <set>

#include "HomeTestBench.h"
#include "engine/Sprite.h"
#include "home/AgePromptLayer.h"
#include "home/AlertDialog.h"
#include "home/DDZSignLayer.h"
#include "home/HelpScene.h"
#include "home/SettingDialog.h"
#include "profile/StoredKeys.h"

namespace {

class HomeScreenTest : public HomeTestBench {
protected:
    // at() throws on a bad index, so a missing button fails the test instead of reading past the
    // list.
    MenuItem* roomButton(int index) const { return homeLayer()->getRoomMenu()->getItems().at(index); }
    MenuItem* panelButton(int index) const { return homeLayer()->getPanelMenu()->getItems().at(index); }
    // No test expects the default of -1, so a balance that was never stored cannot pass for a real
    // one.
    int storedGold() const { return store_->getInt(StoredKeys::kTotalScore, -1); }

    // The blossoms on the home layer: its sprites tagged with a picture number.
    int blossomCount() const {
        int count = 0;
        for (const auto& child : homeLayer()->getChildren()) {
            const int tag = child->getTag();
            // Adds 1 or 0. The tag range keeps out the layer's other sprites, such as the
            // background and the lily pads.
            count += dynamic_cast<Sprite*>(child.get()) != nullptr && tag >= 1 && tag <= 3;
        }
        return count;
    }
    // Keeps the order of the layer's children. The pointers are good only until the engine next
    // advances, because a blossom that fades out is replaced; call this again after each step.
    std::vector<Sprite*> blossoms() const {
        std::vector<Sprite*> found;
        for (const auto& child : homeLayer()->getChildren()) {
            const int tag = child->getTag();
            auto* sprite = dynamic_cast<Sprite*>(child.get());
            if (sprite != nullptr && tag >= 1 && tag <= 3) found.push_back(sprite);
        }
        return found;
    }
    int visibleBlossoms() const {
        int count = 0;
        // Blossoms still waiting for their turn are already children but hidden, so this can be 0
        // while blossomCount() is 5.
        for (Sprite* blossom : blossoms()) count += blossom->isVisible();
        return count;
    }
};

TEST_F(HomeScreenTest, FreshInstallStartsWithTenThousandGold) {
    runHome();
    EXPECT_EQ(storedGold(), 10000);
    EXPECT_EQ(homeLayer()->getGoldLabel()->getString(), "10000");
}

struct RefillCase {
    int storedBefore;
    int expectedAfter;
};

class GoldRefillTest : public HomeScreenTest, public ::testing::WithParamInterface<RefillCase> {};

// Only a balance of exactly 0 is refilled on the way home.
TEST_P(GoldRefillTest, RefillsOnlyAnEmptyBalance) {
    // Stored before runHome(), because the refill happens while the screen comes up.
    store_->setInt(StoredKeys::kTotalScore, GetParam().storedBefore);
    runHome();
    EXPECT_EQ(storedGold(), GetParam().expectedAfter);
    EXPECT_EQ(homeLayer()->getGoldLabel()->getString(), std::to_string(GetParam().expectedAfter));
}

// A balance of 1 is the nearest one above the refill: it stays 1, although it is far too little
// for the rooms that ask for gold.
INSTANTIATE_TEST_SUITE_P(Balances, GoldRefillTest,
                         ::testing::Values(RefillCase{0, 10000}, RefillCase{1, 1}, RefillCase{9999, 9999},
                                           RefillCase{250000, 250000}));

struct RoomCase {
    int balance;
    int room;
    bool enters;
    // Compared only when enters is true; the refused cases carry Normal as a filler.
    PlayMode mode;
};

class RoomEntryTest : public HomeScreenTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(RoomEntryTest, EntersWithEnoughGoldOtherwiseAlerts) {
    const RoomCase& room = GetParam();
    runHome();
    // Starting from JingBao makes a change visible for rooms 0 to 2: entering room 0 has to write
    // Normal, and a refusal at room 1 or 2 has to leave JingBao in place.
    DDZJudge::getInstance()->setPlayMode(PlayMode::JingBao);
    // Set after runHome(), which would have refilled the first case's balance of 0 to 10000.
    store_->setInt(StoredKeys::kTotalScore, room.balance);
    // Kept to compare by identity: after a refusal this same scene must still be running, not a
    // new home screen.
    Scene* home = running();
    tap(roomButton(room.room));
    settle();
    if (room.enters) {
        EXPECT_EQ(tablesBuilt_, 1);
        EXPECT_NE(dynamic_cast<TableStandIn*>(running()), nullptr);
        EXPECT_EQ(DDZJudge::getInstance()->getPlayMode(), room.mode);
        return;
    }
    EXPECT_EQ(tablesBuilt_, 0);
    EXPECT_EQ(running(), home);
    EXPECT_EQ(DDZJudge::getInstance()->getPlayMode(), PlayMode::JingBao);
    AlertDialog* alert = findOnScene<AlertDialog>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getContext(), "您的金币不足！");
}

// Each room that asks for gold is tried one coin short and at its exact minimum: 9999 is refused
// at room 1 and 10000 enters. Room 0 opens with nothing.
INSTANTIATE_TEST_SUITE_P(Rooms, RoomEntryTest,
                         ::testing::Values(RoomCase{0, 0, true, PlayMode::Normal},
                                           RoomCase{9999, 1, false, PlayMode::Normal},
                                           RoomCase{10000, 1, true, PlayMode::HuoPin},
                                           RoomCase{49999, 2, false, PlayMode::Normal},
                                           RoomCase{50000, 2, true, PlayMode::QianBian},
                                           RoomCase{99999, 3, false, PlayMode::Normal},
                                           RoomCase{100000, 3, true, PlayMode::JingBao}));

TEST_F(HomeScreenTest, RoomButtonsCarryTheirMinimumGoldAndDrawAboveTheRest) {
    runHome();
    // The tag holds the gold a room asks for. The first is negative, so even a balance of 0 lies
    // above it.
    const int tags[] = {-100000, 10000, 50000, 100000};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(roomButton(i)->getTag(), tags[i]);
    EXPECT_EQ(homeLayer()->getRoomMenu()->getLocalZOrder(), DDZHomeLayer::kRoomMenuZOrder);
    // The z order alone would not show that no sibling has a higher one; being the last child
    // does.
    EXPECT_EQ(homeLayer()->getChildren().back().get(), homeLayer()->getRoomMenu());
}

TEST_F(HomeScreenTest, AlertButtonsCloseTheAlertAndLeaveTheScreen) {
    // One coin short of the second room's 10000, so each tap on it raises the alert.
    store_->setInt(StoredKeys::kTotalScore, 9999);
    runHome();
    // Both passes use the same screen, so the second also shows that the room button works again
    // once an alert has closed.
    for (int button = 0; button < 2; ++button) {
        tap(roomButton(1));
        AlertDialog* alert = findOnScene<AlertDialog>();
        ASSERT_NE(alert, nullptr);
        // The alert is modal: the room button behind it does not fire again.
        tap(roomButton(1));
        EXPECT_EQ(countOnScene<AlertDialog>(), 1);
        // The menu is a grandchild of the alert, inside one of its children, hence the two nested
        // loops.
        Menu* buttons = nullptr;
        for (const auto& panelChild : alert->getChildren()) {
            for (const auto& child : panelChild->getChildren()) {
                if (auto* menu = dynamic_cast<Menu*>(child.get())) buttons = menu;
            }
        }
        ASSERT_NE(buttons, nullptr);
        tap(buttons->getItems().at(button));
        EXPECT_EQ(countOnScene<AlertDialog>(), 0);
    }
    EXPECT_EQ(tablesBuilt_, 0);
}

TEST_F(HomeScreenTest, SignInRewardShowsOnTheLabelAtOnce) {
    store_->setInt(StoredKeys::kTotalScore, 2000);
    runHome();
    // No frame passes between the reward and the checks, so the label has to change within the
    // call itself: 2000 + 1200 = 3200.
    homeLayer()->signWithGold(1200);
    EXPECT_EQ(homeLayer()->getGoldLabel()->getString(), "3200");
    EXPECT_EQ(storedGold(), 3200);
}

TEST_F(HomeScreenTest, SignInRewardNeverOverflowsTheBalance) {
    store_->setInt(StoredKeys::kTotalScore, 2147483000);
    runHome();
    // The plain sum, 2147486000, is 2353 more than a 32-bit int can hold, so the balance has to
    // stop at the largest value.
    homeLayer()->signWithGold(3000);
    EXPECT_EQ(storedGold(), 2147483647);
}

TEST_F(HomeScreenTest, PanelButtonsOpenTheirDialogsOnTheScene) {
    runHome();
    tap(panelButton(0));
    DDZSignLayer* sign = findOnScene<DDZSignLayer>();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->getDelegate(), homeLayer());
    // Taken off by hand so that the dialog cannot swallow the next tap. No button is pressed for
    // it, so the three clicks counted at the end are those of the three openings.
    sign->removeFromParent();

    tap(panelButton(2));
    EXPECT_NE(findOnScene<AgePromptLayer>(), nullptr);
    findOnScene<AgePromptLayer>()->removeFromParent();

    tap(homeLayer()->getSettingMenu()->getItems().at(0));
    EXPECT_NE(findOnScene<SettingDialog>(), nullptr);
    EXPECT_EQ(clickCount(), 3);
}

TEST_F(HomeScreenTest, AgeNoticeClosesWithItsButton) {
    runHome();
    tap(panelButton(2));
    AgePromptLayer* notice = findOnScene<AgePromptLayer>();
    ASSERT_NE(notice, nullptr);
    tap(notice->getButtons()->getItems().at(0));
    EXPECT_EQ(findOnScene<AgePromptLayer>(), nullptr);
    EXPECT_TRUE(host_->calls.empty());
}

// The lily pads float at the foot of the pond, where the player's panel begins: the panel
// covers them (and their ripples) rather than the pads lying on the wood and its buttons.
TEST_F(HomeScreenTest, ThePlayerPanelCoversThePondsFoot) {
    runHome();
    engine_->advance(5.5);  // every blossom has shown itself
    Node* panel = homeLayer()->getPanelMenu()->getParent();
    ASSERT_NE(panel, nullptr);
    // index numbers the nodes in the order they are drawn, so a smaller number lies further back.
    // Only the layer's own sprites are collected, not those inside the panel or the buttons.
    // panelIndex stays -1 if the walk never meets the panel.
    int index = 0, panelIndex = -1;
    std::vector<std::pair<Node*, int>> sprites;
    homeLayer()->walkInDrawingOrder([&](Node* n) {
        if (n == panel) panelIndex = index;
        if (n->getParent() == homeLayer() && n != panel && dynamic_cast<Sprite*>(n) != nullptr)
            sprites.push_back({n, index});
        ++index;
    });
    ASSERT_GE(panelIndex, 0);
    // 1 + 1 + 2 + 5 = 9. Without this check the loop below would pass on an empty list.
    ASSERT_GE(sprites.size(), 9u) << "background, top bar, two pads and five blossoms";
    for (const auto& [sprite, drawn] : sprites) EXPECT_LT(drawn, panelIndex);
}

TEST_F(HomeScreenTest, BackKeyAsksTheHostToExit) {
    runHome();
    pressBack();
    // Compares the whole list, so a second request or any other call to the host fails too.
    EXPECT_EQ(host_->calls, std::vector<std::string>{"exitGame 1"});
}

TEST_F(HomeScreenTest, HelpButtonMovesToTheHelpPage) {
    runHome();
    tap(panelButton(1));
    settle();
    EXPECT_NE(dynamic_cast<HelpScene*>(running()), nullptr);
}

TEST_F(HomeScreenTest, BuildingTheScreenStartsTheMusicAndAppliesStoredSettings) {
    // The two volumes differ, so one applied to the wrong channel would show. All four settings
    // are stored first because building the screen is what applies them.
    store_->setFloat(StoredKeys::kMusicVolume, 0.25f);
    store_->setFloat(StoredKeys::kEffectVolume, 0.75f);
    store_->setFloat(StoredKeys::kShotCardSpeed, 1.0f);
    store_->setBool(StoredKeys::kVibrate, false);
    runHome();
    EXPECT_FLOAT_EQ(engine_->getAudio().getBackgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(engine_->getAudio().getEffectsVolume(), 0.75f);
    EXPECT_FLOAT_EQ(DDZPlayerMgr::getInstance()->getShotCardSpeed(), 1.0f);
    EXPECT_FALSE(DDZAudioMgr::getInstance()->getVibrateEnable());
    // Looks for the asset's name within the path, so a directory in front of it does not matter.
    EXPECT_NE(backend_->getCurrentMusic().find("audio/music/home_BG.mp3"), std::string::npos);
}

TEST_F(HomeScreenTest, NoMusicStartsWhileEffectsAreOff) {
    // Has to be off before runHome(), since building the screen starts the music.
    DDZAudioMgr::getInstance()->setAudioEnable(false);
    runHome();
    EXPECT_EQ(backend_->getCurrentMusic(), "");
}

// The k-th blossom waits k seconds before it shows and starts to fall.
TEST_F(HomeScreenTest, BlossomsShowOneAfterAnotherASecondApart) {
    runHome();
    // The small offset puts the later readings just after each whole second, at about 1.05 s, 2.05
    // s and so on, and not on the moment a blossom appears.
    engine_->advance(0.05);
    EXPECT_EQ(visibleBlossoms(), 0);
    for (int k = 1; k <= 5; ++k) {
        settle(1.0);
        EXPECT_EQ(visibleBlossoms(), k) << "after " << k << " s";
    }
}

TEST_F(HomeScreenTest, BlossomsStartHighOnTheLeftTiltedAndKeepTheirPictures) {
    runHome();
    const float h = engine_->getDirector().getVisibleSize().height;
    std::vector<int> pictures;
    for (Sprite* blossom : blossoms()) {
        pictures.push_back(blossom->getTag());
        EXPECT_GE(blossom->getPositionX(), 0.0f);
        EXPECT_LT(blossom->getPositionX(), 200.0f);
        // The upper half of the screen: on a height of 480, from 240 up to but not including 480.
        EXPECT_GE(blossom->getPositionY(), h / 2);
        EXPECT_LT(blossom->getPositionY(), h);
        EXPECT_FLOAT_EQ(blossom->getScale(), 0.8f);
    }
    // Five blossoms take three pictures in turn, so the fourth starts again at 1 and the fifth has
    // 2.
    EXPECT_EQ(pictures, (std::vector<int>{1, 2, 3, 1, 2}));
    // Replacements keep the pictures: after every blossom fell at least once, the same five.
    settle(scaled(5) * 4.0);
    // Replacements may join the layer in another order, so only the number of each picture is
    // compared: two of 1, two of 2 and one of 3.
    std::multiset<int> later;
    for (Sprite* blossom : blossoms()) later.insert(blossom->getTag());
    EXPECT_EQ(later, (std::multiset<int>{1, 1, 2, 2, 3}));
}

// Each blossom is replaced the moment it fades out, so there are always five.
TEST_F(HomeScreenTest, FiveBlossomsFallForAsLongAsTheScreenStays) {
    runHome();
    const int steps = scaled(600);
    for (int i = 0; i < steps; ++i) {
        engine_->advance(0.1);
        // Counts hidden blossoms as well. ASSERT stops at the first miss, so the message gives its
        // time: i = 41 reads 4.2 s.
        ASSERT_EQ(blossomCount(), 5) << "after " << (i + 1) * 0.1 << " s";
    }
}

}  // namespace

namespace {

struct AspectCase {
    int width;
    int height;
    // The design width times height over width, but at least 480: 1024 x 768 gives 854 * 768 /
    // 1024 = 640.5, while 1600 x 800 would give 427 and so stays at 480.
    float visibleHeight;
};

class HomeAspectTest : public HomeScreenTest, public ::testing::WithParamInterface<AspectCase> {};

// The design width stays 854; the screen lays itself out on the visible height, which never
// falls below the design's 480.
TEST_P(HomeAspectTest, RoomsSitInTheMiddleOfAnyWindow) {
    // The new size gets a frame of its own before runHome(), so the screen is built for it from
    // the start.
    backend_->injectResize(GetParam().width, GetParam().height);
    engine_->advance();
    runHome();
    const Size visible = homeLayer()->getVisibleSize();
    EXPECT_FLOAT_EQ(visible.width, 854.0f);
    EXPECT_NEAR(visible.height, GetParam().visibleHeight, 1.0f);
    EXPECT_FLOAT_EQ(homeLayer()->getRoomMenu()->getPositionY(), visible.height / 2);
    // The room buttons' row is centred and stays inside the screen.
    const auto items = homeLayer()->getRoomMenu()->getItems();
    const Rect first = items.front()->getBoundingBox();
    const Rect last = items.back()->getBoundingBox();
    // The boxes are in the menu's coordinates, where 0 is the middle of the row: a centred row
    // from -380 to 380 adds up to 0.
    EXPECT_NEAR(first.getMinX() + last.getMaxX(), 0.0f, 1.0f);
    // Converted first, because in the menu's own coordinates the left edge of a centred row is
    // negative even when it is on the screen.
    EXPECT_GT(homeLayer()->getRoomMenu()->convertToWorldSpace(first.origin).x, 0.0f);
    // A room still opens at that size.
    tap(items.front());
    settle();
    EXPECT_EQ(tablesBuilt_, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HomeAspectTest,
    ::testing::Values(AspectCase{854, 480, 480.0f}, AspectCase{1024, 768, 640.5f},
                      AspectCase{1280, 720, 480.375f},
                      // Wider than 16:9: the design height shows, with bands at the sides.
                      AspectCase{1600, 800, 480.0f}, AspectCase{2560, 1080, 480.0f},
                      // Portrait: the width fits, the height grows.
                      AspectCase{720, 1280, 1518.22f}));

}  // namespace
