#include <gtest/gtest.h>

#include <string>

#include "HomeTestBench.h"
#include "match/DealOutcome.h"
#include "match/DealSettlement.h"
#include "profile/ProfileService.h"
#include "profile/StoredKeys.h"

namespace {

using P = PlayerPosition;

// The table settles a deal into the profile; the home screen it goes back to reads the same one.
class SettledGoldOnHomeTest : public HomeTestBench {};

TEST_F(SettledGoldOnHomeTest, TheHomeScreenShowsTheBalanceADealWasSettledInto) {
    const struct {
        const char* name;
        int before;
        DealOutcome outcome;
        int shown;
    } cases[] = {
        {"a win", 2000,
         DealOutcome::fromFigures(PlayResult::Couple, {P::Bottom, P::Top}, 2, 2, 72, {0, 0, 0, 18}), 2306},
        {"a loss", 2000,
         DealOutcome::fromFigures(PlayResult::Single, {P::Right, P::Top, P::Left}, 1, 1, 15, {}), 1993},
        // A loss down to nothing comes home as the starting gold.
        {"a loss to nothing", 600,
         DealOutcome::fromFigures(PlayResult::Couple, {P::Left, P::Right}, 2, 2, 600, {}),
         StoredKeys::kTotalScoreRefill},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store_->setInt(StoredKeys::kTotalScore, c.before);
        ProfileService::shared().settleDeal(c.outcome);
        runHome();
        ASSERT_NE(homeLayer(), nullptr);
        EXPECT_EQ(homeLayer()->getGoldLabel()->getString(), std::to_string(c.shown));
        EXPECT_EQ(store_->getInt(StoredKeys::kTotalScore, -1), c.shown);
    }
}

// The sign-in reward the home screen adds is the balance the next settlement starts from.
TEST_F(SettledGoldOnHomeTest, ASettlementStartsFromTheSignInReward) {
    store_->setInt(StoredKeys::kTotalScore, 1000);
    runHome();
    homeLayer()->signWithGold(500);
    const DealOutcome won = DealOutcome::fromFigures(PlayResult::Couple, {P::Top, P::Bottom}, 1, 1, 15, {});
    EXPECT_EQ(ProfileService::shared().settleDeal(won).balance, 1515);
    openStore();
    runHome();
    EXPECT_EQ(homeLayer()->getGoldLabel()->getString(), "1515");
}

}  // namespace
