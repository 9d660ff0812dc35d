/*
 * Plays the daily sign-in through the home screen with a clock, now_, that the tests move by hand.
 * Each claim is judged by the stored gold, day count and time, and by the dialog's tiles, texts
 * and button. A run of days goes on while claims are at most 48 hours apart, and the one button
 * claims first and starts a game once the day is claimed. Separate tests check the reward table
 * and the layout.
 */
#include <gtest/gtest.h>

#include "HomeTestBench.h"
#include "engine/widgets/ControlButton.h"
#include "home/DDZSignLayer.h"
#include "home/SignGoldItem.h"
#include "profile/StoredKeys.h"

namespace {

// In seconds, the unit of now_; a day is 24 * 3600 = 86400.
constexpr std::int64_t kHour = 3600;

// A node's content box in world space (no node here is rotated).
Rect worldBoxOf(const Node& node) {
    const Vec2 low = node.convertToWorldSpace(Vec2(0.0f, 0.0f));
    const Size size = node.getContentSize();
    // Both corners are converted, so scaling is included: a node 100 wide shown at 0.8 gives a box
    // 80 wide.
    const Vec2 high = node.convertToWorldSpace(Vec2(size.width, size.height));
    return Rect(low, Size(high.x - low.x, high.y - low.y));
}

// Boxes that share more than their edges.
bool overlaps(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

class SignInDialogTest : public HomeTestBench {
protected:
    void SetUp() override {
        HomeTestBench::SetUp();
        // Stored before the home screen starts, so that it shows this balance. Totals below build
        // on it: the first claim gives 1000 + 1200 = 2200.
        store_->setInt(StoredKeys::kTotalScore, 1000);
        runHome();
    }

    DDZSignLayer* openDialog() {
        tap(homeLayer()->getPanelMenu()->getItems().at(0));
        return findOnScene<DDZSignLayer>();
    }
    void closeDialog(DDZSignLayer* dialog) {
        tap(dialog->getCloseButton());
        ASSERT_EQ(findOnScene<DDZSignLayer>(), nullptr);
    }
    // Opens the dialog, claims and closes it; returns the gold the claim added.
    int claim() {
        const int before = gold();
        DDZSignLayer* dialog = openDialog();
        // The day must still be unclaimed, since the same tap would otherwise start a game. These
        // checks are not fatal because a function that returns a value cannot use the ASSERT
        // forms.
        EXPECT_FALSE(dialog->isClaimedToday());
        tap(dialog->getSignButton());
        EXPECT_TRUE(dialog->isClaimedToday());
        closeDialog(dialog);
        // The difference comes from the store, not from the label on the home screen.
        return gold() - before;
    }
    int gold() const { return store_->getInt(StoredKeys::kTotalScore, -1); }
    int signedTiles(DDZSignLayer* dialog) const {
        int marked = 0;
        for (int i = 0; i < DDZSignLayer::kTileCount; ++i) marked += dialog->getTile(i)->isSigned();
        return marked;
    }
};

TEST_F(SignInDialogTest, FirstClaimPaysTheFirstDay) {
    DDZSignLayer* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getCount(), 0);
    EXPECT_EQ(dialog->getSignButton()->getTitleForState(ControlState::Normal), "领取奖励");
    EXPECT_EQ(signedTiles(dialog), 0);

    tap(dialog->getSignButton());
    EXPECT_EQ(gold(), 2200);
    EXPECT_EQ(homeLayer()->getGoldLabel()->getString(), "2200");
    EXPECT_EQ(store_->getInt(StoredKeys::kSignCount, -1), 1);
    // Whole seconds of this size fit a double exactly, so the time can be compared without a
    // tolerance.
    EXPECT_DOUBLE_EQ(store_->getDouble(StoredKeys::kSignTime, 0.0), static_cast<double>(now_));
    EXPECT_EQ(dialog->getSignButton()->getTitleForState(ControlState::Normal), "开始游戏");
    EXPECT_TRUE(dialog->getTile(0)->isSigned());
    EXPECT_EQ(dialog->getTipLabel()->getString(), "您已连续登录1天，成功领取1200金币奖励！");
    // The tap that claims must not also start a game, although the button now offers one.
    EXPECT_EQ(tablesBuilt_, 0);
}

TEST_F(SignInDialogTest, TheClaimedBannerAndTheClaimedLineStandClearOfEachOtherAndOfTheTiles) {
    DDZSignLayer* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getGoldAnimation(), nullptr);
    tap(dialog->getSignButton());
    ASSERT_NE(dialog->getGoldAnimation(), nullptr);
    // Long enough for the animation to reach the frames that carry the banner.
    settle(2.5);
    const Rect banner = dialog->getGoldBannerBox();
    const Rect line = worldBoxOf(*dialog->getTipLabel());
    // An empty box could pass the overlap checks without anything being drawn there.
    ASSERT_GT(banner.size.width, 0.0f);
    ASSERT_GT(line.size.height, 0.0f);
    EXPECT_FALSE(overlaps(banner, line)) << "banner y " << banner.getMinY() << ".." << banner.getMaxY()
                                         << ", line y " << line.getMinY() << ".." << line.getMaxY();
    // The line stays above the banner, and both above the tiles.
    EXPECT_GT(line.getMinY(), banner.getMaxY());
    for (int i = 0; i < DDZSignLayer::kTileCount; ++i) {
        const Rect tile = worldBoxOf(*dialog->getTile(i));
        EXPECT_FALSE(overlaps(line, tile)) << "tile " << i;
        EXPECT_FALSE(overlaps(banner, tile)) << "tile " << i;
    }
}

TEST_F(SignInDialogTest, ReopeningTheSameDayShowsTheClaim) {
    EXPECT_EQ(claim(), 1200);
    // The clock must start at least three hours before midnight for this to remain the same day.
    now_ += 3 * kHour;
    DDZSignLayer* dialog = openDialog();
    EXPECT_TRUE(dialog->isClaimedToday());
    EXPECT_EQ(dialog->getSignButton()->getTitleForState(ControlState::Normal), "开始游戏");
    EXPECT_EQ(dialog->getTipLabel()->getString(), "您已连续登录1天，成功领取1200金币奖励！");
    EXPECT_TRUE(dialog->getTile(0)->isSigned());
    EXPECT_EQ(signedTiles(dialog), 1);
}

TEST_F(SignInDialogTest, ConsecutiveDaysPayMoreAndTheSixthPaysTheFifthsReward) {
    const int expected[] = {1200, 1500, 1600, 2100, 3000, 3000, 3000};
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(claim(), expected[day]) << "day " << day + 1;
        // The clock moves on after every claim, so the dialog below opens on an unclaimed eighth
        // day: seven days counted, but only five tiles marked.
        now_ += 24 * kHour;
    }
    DDZSignLayer* dialog = openDialog();
    EXPECT_EQ(dialog->getCount(), 7);
    EXPECT_EQ(signedTiles(dialog), 5);
}

// 23:00 on the 10th, then 22:00 on the 12th: a calendar day lies between, but 47 hours only.
TEST_F(SignInDialogTest, ClaimsWithin48HoursAcrossACalendarGapKeepTheRun) {
    now_ = localTime(2026, 3, 10, 23, 0);
    EXPECT_EQ(claim(), 1200);
    now_ = localTime(2026, 3, 12, 22, 0);
    EXPECT_EQ(claim(), 1500);
}

TEST_F(SignInDialogTest, AGapOfMoreThan48HoursRestartsTheRun) {
    EXPECT_EQ(claim(), 1200);
    now_ += 24 * kHour;
    EXPECT_EQ(claim(), 1500);
    // One second past the limit. The run drops to zero and the claim makes it day one again,
    // paying 1200 where a third day would pay 1600.
    now_ += 48 * kHour + 1;
    EXPECT_EQ(claim(), 1200);
    EXPECT_EQ(store_->getInt(StoredKeys::kSignCount, -1), 1);
}

TEST_F(SignInDialogTest, AClockTurnedBackNeitherPaysTwiceNorBreaksTheRun) {
    EXPECT_EQ(claim(), 1200);
    now_ += 24 * kHour;
    EXPECT_EQ(claim(), 1500);
    // Back to the evening before the last claim: that claim still counts as today's.
    now_ -= 18 * kHour;
    DDZSignLayer* dialog = openDialog();
    EXPECT_TRUE(dialog->isClaimedToday());
    EXPECT_EQ(dialog->getCount(), 2);
    tap(dialog->getSignButton());
    // Still 3700: the tap on a claimed day adds nothing.
    EXPECT_EQ(gold(), 1000 + 1200 + 1500);
    settle();
    // The shortcut started a game instead of claiming.
    EXPECT_EQ(tablesBuilt_, 1);
}

TEST_F(SignInDialogTest, AClockSetFarBackStartsANewRun) {
    EXPECT_EQ(claim(), 1200);
    // Ten days back is beyond the 48 hours tolerated in either direction, so the old run is
    // dropped. The new claim replaces the stored time, and the next day counts from it.
    now_ -= 10 * 24 * kHour;
    EXPECT_EQ(claim(), 1200);
    now_ += 24 * kHour;
    EXPECT_EQ(claim(), 1500);
}

TEST_F(SignInDialogTest, StartGameShortcutAlwaysOpensTheClassicRoom) {
    EXPECT_EQ(claim(), 1200);
    // Another mode is set first, so that finding Normal afterwards shows the shortcut chose it.
    DDZJudge::getInstance()->setPlayMode(PlayMode::QianBian);
    DDZSignLayer* dialog = openDialog();
    tap(dialog->getSignButton());
    settle();
    EXPECT_EQ(tablesBuilt_, 1);
    EXPECT_EQ(DDZJudge::getInstance()->getPlayMode(), PlayMode::Normal);
    EXPECT_NE(dynamic_cast<TableStandIn*>(running()), nullptr);
}

TEST_F(SignInDialogTest, ClosingStoresNothingAndTheDialogIsModal) {
    DDZSignLayer* dialog = openDialog();
    // A room button lies under the dialog: it must not react.
    tap(homeLayer()->getRoomMenu()->getItems().at(0));
    EXPECT_EQ(tablesBuilt_, 0);
    closeDialog(dialog);
    EXPECT_FALSE(store_->hasKey(StoredKeys::kSignCount));
    EXPECT_FALSE(store_->hasKey(StoredKeys::kSignTime));
}

TEST_F(SignInDialogTest, WithoutADelegateTheClaimIsRecordedButPaysNothing) {
    // Created directly and not by the home screen, so nobody is set to receive the gold. The count
    // is still written, which shows that recording the claim and paying it are separate steps.
    RefPtr<DDZSignLayer> dialog = DDZSignLayer::create();
    running()->addChild(dialog);
    engine_->advance();
    tap(dialog->getSignButton());
    EXPECT_EQ(store_->getInt(StoredKeys::kSignCount, -1), 1);
    EXPECT_EQ(gold(), 1000);
}

// A store whose run says "claimed today" with no day counted must not lose its way.
TEST_F(SignInDialogTest, ADamagedRunOpensWithoutFault) {
    store_->setDouble(StoredKeys::kSignTime, static_cast<double>(now_));
    store_->setInt(StoredKeys::kSignCount, 0);
    DDZSignLayer* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The stored time alone decides this; the count of 0 only means that no tile is marked.
    EXPECT_TRUE(dialog->isClaimedToday());
    EXPECT_EQ(signedTiles(dialog), 0);
}

struct RewardCase {
    int day;
    int gold;
    const char* rewardText;
};

// Needs no home screen, because getInfo is called without an object.
class SignRewardTableTest : public ::testing::TestWithParam<RewardCase> {};

TEST_P(SignRewardTableTest, DaysMapToTheirRewards) {
    std::string picture, dayText, rewardText;
    // The gold is the return value and the texts come back through the arguments. The picture and
    // day text must be passed but are not compared.
    EXPECT_EQ(SignGoldItem::getInfo(GetParam().day, picture, dayText, rewardText), GetParam().gold);
    EXPECT_EQ(rewardText, GetParam().rewardText);
}

// Day 9 stands for the days past the fifth, which go on paying the fifth day's reward.
INSTANTIATE_TEST_SUITE_P(Days, SignRewardTableTest,
                         ::testing::Values(RewardCase{1, 1200, "1200金币"}, RewardCase{2, 1500, "1500金币"},
                                           RewardCase{3, 1600, "1600金币"}, RewardCase{4, 2100, "2100金币"},
                                           RewardCase{5, 3000, "3000金币"}, RewardCase{9, 3000, "3000金币"}));

}  // namespace

// Each tile's reward line stands under its gold picture's box, inside the tile, not across the
// box's lower edge.
TEST_F(SignInDialogTest, EachRewardLineStandsUnderItsGoldBoxInsideTheTile) {
    DDZSignLayer* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < DDZSignLayer::kTileCount; ++i) {
        SignGoldItem* tile = dialog->getTile(i);
        ASSERT_NE(tile, nullptr);
        const Label* reward = nullptr;
        const Sprite* gold = nullptr;
        // The parts are recognised by kind: the reward is a label ending in the word for gold
        // coins, the picture is the first sprite among the children. A sprite added in front of it
        // would be measured instead.
        for (const auto& child : tile->getChildren()) {
            if (auto* label = dynamic_cast<const Label*>(child.get());
                label && label->getString().ends_with("金币"))
                reward = label;
            else if (auto* sprite = dynamic_cast<const Sprite*>(child.get()); sprite && !gold)
                gold = sprite;
        }
        ASSERT_NE(reward, nullptr) << i;
        ASSERT_NE(gold, nullptr) << i;
        const Rect line = worldBoxOf(*reward);
        // Touching edges are allowed; only a line reaching into the picture's box fails.
        EXPECT_LE(line.getMaxY(), worldBoxOf(*gold).getMinY()) << "tile " << i;
        EXPECT_GE(line.getMinY(), worldBoxOf(*tile).getMinY()) << "tile " << i;
    }
}
