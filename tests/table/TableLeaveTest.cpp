// Leaving the table at any moment: the game thread is released and ends, nothing hangs, and the
// stored balance changes only by decided deals, each settled once, whether or not their dialog
// was up when the table was left.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "TableBench.h"
#include "engine/KeyCode.h"
#include "engine/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayer.h"
#include "match/DDZPlayerMgr.h"
#include "match/DealOutcome.h"
#include "match/DealSettlement.h"
#include "match/GradeManager.h"
#include "profile/StoredKeys.h"
#include "rules/GameRandom.h"
#include "table/TableRoutes.h"

namespace {

int countEffects(TableBench& bench, const std::string& file) {
    return bench.countEffect(file);
}

// What the deal on the table settles from balance, read from the seats before the table is left
// (leaving cleans them).
DealSettlement settlementOfDecidedDeal(int balance) {
    DDZPlayerMgr* seats = DDZPlayerMgr::getInstance();
    const std::vector<DDZPlayer*> outs = seats->getOutPlayers();
    const bool won = !outs.empty() && seats->isUserTeam(outs.front());
    return settleDeal(balance, won, seats->getUserPlayer()->getPlayerCbute(), GradeManager::getBasisScore(),
                      seats->getOwnMultiple() * seats->getRivalMultiple(),
                      DDZJudge::getInstance()->getPlayResult());
}

// Leaving the table goes to a plain scene, kept in home.
void installHomeRoute(RefPtr<Scene>& home) {
    TableRoutes routes;
    routes.makeHomeScene = [&home] {
        home = Scene::create();
        return home;
    };
    TableRoutes::install(std::move(routes));
}

TEST(TableLeaveTest, QuitInTheSecondBeforeTheDialogStillChargesALostDeal) {
    constexpr int kBalance = 50000;
    RefPtr<Scene> home;
    installHomeRoute(home);
    KeyValueStore::getInstance().setInt(StoredKeys::kTotalScore, kBalance);
    TableBench bench;
    bench.start();
    DDZGameLayer* table = bench.layer();
    TableProbe probe(*table);
    // A lost deal (the left seat went out first) is on the table, its dialog a second away.
    const DealOutcome lost =
        DealOutcome::fromFigures(PlayResult::Couple, {PlayerPosition::Left}, 2, 2, 15, {});
    const DealSettlement expected = settleDeal(kBalance, false, 0, 15, 4, PlayResult::Couple);
    ASSERT_LT(expected.signedAmount, 0);
    probe.showResult(lost);
    bench.pump(0.5);
    ASSERT_EQ(bench.resultDialog(), nullptr);
    EXPECT_EQ(KeyValueStore::getInstance().getInt(StoredKeys::kTotalScore, -1), kBalance);

    table->onToolBarMenuItemGoBack(nullptr);
    EXPECT_TRUE(probe.hasLeft());
    EXPECT_TRUE(probe.isDealSettled());
    EXPECT_EQ(KeyValueStore::getInstance().getInt(StoredKeys::kTotalScore, -1), kBalance - expected.amount);
    // Past the moment the dialog would have come: it never does, and nothing is charged again.
    bench.pump(0.6);
    bench.pump(1.0);
    EXPECT_EQ(bench.engine().getDirector().getRunningScene(), home.get());
    EXPECT_EQ(bench.resultDialog(), nullptr);
    EXPECT_EQ(KeyValueStore::getInstance().getInt(StoredKeys::kTotalScore, -1), kBalance - expected.amount);
    TableRoutes::install({});
}

TEST(TableLeaveTest, ATableTornDownInTheSecondBeforeTheDialogStillSettlesTheDeal) {
    constexpr int kBalance = 50000;
    KeyValueStore::getInstance().setInt(StoredKeys::kTotalScore, kBalance);
    GameRandom::shared().seed(43);
    int expected = -1;
    {
        TableBench bench;
        bench.start();
        ASSERT_TRUE(bench.dealHand());
        ASSERT_TRUE(bench.playToResult());
        ASSERT_TRUE(bench.waitForGameThread());
        bench.pump(0.5);
        ASSERT_EQ(bench.resultDialog(), nullptr);
        expected = settlementOfDecidedDeal(kBalance).balance;
        ASSERT_NE(expected, kBalance) << "a seed whose deal moves the balance";
        EXPECT_EQ(KeyValueStore::getInstance().getInt(StoredKeys::kTotalScore, -1), kBalance);
        // The engine shuts down (the window closes) before the dialog comes: no button is pressed,
        // the table's scene goes off the screen and that settles the deal.
        ASSERT_TRUE(bench.shutDown());
        EXPECT_EQ(KeyValueStore::getInstance().getInt(StoredKeys::kTotalScore, -1), expected);
    }
    EXPECT_EQ(KeyValueStore::getInstance().getInt(StoredKeys::kTotalScore, -1), expected) << "settled once";
}

TEST(TableLeaveTest, ClosingTheWindowDuringTheHumansTurnEndsTheDealAndMovesNoGold) {
    KeyValueStore::getInstance().setInt(StoredKeys::kTotalScore, 7000);
    GameRandom::shared().seed(5);
    TableBench bench;
    bench.start();
    ASSERT_TRUE(bench.dealHand());
    ASSERT_TRUE(bench.waitForHumanTurnOrResult());
    ASSERT_TRUE(bench.isHumanTurn());
    ASSERT_TRUE(bench.shutDown()) << "the waiting seat was let go";
    EXPECT_FALSE(DDZJudge::getInstance()->isDealRunning());
    EXPECT_EQ(KeyValueStore::getInstance().getInt(StoredKeys::kTotalScore, -1), 7000);
}

TEST(TableLeaveTest, ATableThatGoesWithoutBeingLeftSettlesNothing) {
    KeyValueStore::getInstance().setInt(StoredKeys::kTotalScore, 3000);
    TableBench bench;
    bench.start();
    {
        // A table built but never on screen, with a decided deal shown on it.
        RefPtr<DDZGameLayer> offScreen = DDZGameLayer::create();
        ASSERT_NE(offScreen, nullptr);
        const DealOutcome lost =
            DealOutcome::fromFigures(PlayResult::Couple, {PlayerPosition::Left}, 2, 2, 15, {});
        TableProbe(*offScreen).showResult(lost);
        ASSERT_TRUE(TableProbe(*offScreen).isResultShown());
    }
    // Its destructor let it go without touching the gold.
    EXPECT_EQ(KeyValueStore::getInstance().getInt(StoredKeys::kTotalScore, -1), 3000);
    // It had registered as the seats' table; give them back to the table on screen.
    DDZJudge::getInstance()->setMutual(bench.layer());
}

TEST(TableLeaveTest, QuitDuringTheDealAnimationReleasesTheSeatOnceAndGoesHome) {
    KeyValueStore::getInstance().setInt(StoredKeys::kTotalScore, 4000);
    RefPtr<Scene> home;
    installHomeRoute(home);
    TableBench bench;
    bench.start();
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    table->onMenuItemReady(nullptr);
    ASSERT_TRUE(bench.pumpUntil([probe] { return probe.getHandSprites().size() == 27; }, 0.0));
    bench.pump(1.0);
    EXPECT_TRUE(probe.hasPendingCallback());
    // The ready button clicked; the quit button clicks once more.
    const int clicksBefore = countEffects(bench, DDZGameLayer::kClickSound);
    table->onToolBarMenuItemGoBack(nullptr);
    EXPECT_FALSE(probe.hasPendingCallback());
    EXPECT_TRUE(probe.hasLeft());
    EXPECT_EQ(countEffects(bench, DDZGameLayer::kClickSound), clicksBefore + 1);
    ASSERT_TRUE(bench.waitForGameThread());
    // The old table stops dealing with the leave (it stays on screen only for the fade).
    auto visibleCards = [probe] {
        int n = 0;
        for (const DDZCardSprite* sprite : probe.getHandSprites()) n += sprite->isVisible() ? 1 : 0;
        return n;
    };
    const int shown = visibleCards();
    bench.pump(0.4);
    EXPECT_EQ(visibleCards(), shown);
    bench.pump(0.4);
    EXPECT_EQ(bench.engine().getDirector().getRunningScene(), home.get());
    EXPECT_EQ(KeyValueStore::getInstance().getInt(StoredKeys::kTotalScore, -1), 4000);
    TableRoutes::install({});
}

TEST(TableLeaveTest, BackKeyDuringAFollowAnswersAPassAndEndsTheDeal) {
    GameRandom::shared().seed(5);
    TableBench bench;
    bench.start();
    ASSERT_TRUE(bench.dealHand());
    for (int turns = 0; turns < 300; ++turns) {
        ASSERT_TRUE(bench.waitForHumanTurnOrResult());
        ASSERT_FALSE(bench.probe().isResultShown());
        if (bench.probe().getPlayState() == PlayState::Follow) break;
        bench.playHumanTurn();
    }
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    ASSERT_EQ(probe.getPlayState(), PlayState::Follow);
    const size_t hand = probe.getHandSprites().size();
    bench.backend().injectKeyUp(KeyCode::Back);
    bench.pump();
    EXPECT_TRUE(probe.hasLeft());
    EXPECT_FALSE(probe.hasPendingCallback());
    EXPECT_FALSE(probe.getPlayMenu()->isVisible());
    EXPECT_EQ(probe.getHandSprites().size(), hand);
    ASSERT_TRUE(bench.waitForGameThread());
    // A second Back during the fade does not leave the next table.
    bench.backend().injectKeyUp(KeyCode::Back);
    bench.pump(0.6);
    ASSERT_NE(bench.layer(), nullptr);
    EXPECT_NE(bench.layer(), table);
    EXPECT_FALSE(bench.probe().hasLeft());
}

TEST(TableLeaveTest, QuitButtonOnTheSlidingPanelLeavesTheTable) {
    TableBench bench;
    bench.start();
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    MenuItem* popup = probe.getToolBarMenu()->getItems().front();
    bench.tap(popup->convertToWorldSpace(
        {popup->getContentSize().width * 0.5f, popup->getContentSize().height * 0.5f}));
    bench.pump(0.6);
    ASSERT_TRUE(probe.isPanelOpen());
    MenuItem* quit = probe.getSettingMenu()->getItems().front();
    bench.tap(quit->convertToWorldSpace(
        {quit->getContentSize().width * 0.5f, quit->getContentSize().height * 0.5f}));
    EXPECT_TRUE(probe.hasLeft());
}

// Where in a deal the table is left.
enum class Moment { DealAnimation, HumanLead, HumanFollow, ComputerTurn, BeforeDialog, AtDialog };

const char* nameOf(Moment moment) {
    switch (moment) {
        case Moment::DealAnimation:
            return "DealAnimation";
        case Moment::HumanLead:
            return "HumanLead";
        case Moment::HumanFollow:
            return "HumanFollow";
        case Moment::ComputerTurn:
            return "ComputerTurn";
        case Moment::BeforeDialog:
            return "BeforeDialog";
        case Moment::AtDialog:
            return "AtDialog";
    }
    return "?";
}

class TableLeaveStressTest : public ::testing::TestWithParam<Moment> {
protected:
    // Plays the table on screen up to the moment; false when the deal ended before it.
    bool playUpTo(Moment moment, GameRandom& random) {
        DDZGameLayer* table = bench.layer();
        const TableProbe probe(*table);
        table->onMenuItemReady(nullptr);
        if (moment == Moment::DealAnimation) {
            if (!bench.pumpUntil([probe] { return !probe.getHandSprites().empty(); }, 0.0)) return hang();
            bench.pump(0.01 * random.below(230));
            return true;
        }
        if (!bench.pumpUntil([probe] { return probe.isTouchEnabled(); })) return hang();
        const PlayState wanted = moment == Moment::HumanLead ? PlayState::Lead : PlayState::Follow;
        const int skip = random.below(6);
        for (int turns = 0; turns < 400; ++turns) {
            if (moment == Moment::ComputerTurn && turns == skip) {
                // Run a few of the game thread's calls, then leave while it is between them.
                for (int i = random.below(8); i > 0; --i) bench.pump(0.0);
                return !probe.isResultShown();
            }
            if (!bench.waitForHumanTurnOrResult()) return hang();
            if (probe.isResultShown()) break;
            if ((moment == Moment::HumanLead || moment == Moment::HumanFollow) &&
                probe.getPlayState() == wanted && turns >= skip)
                return true;
            bench.playHumanTurn();
        }
        if (!probe.isResultShown()) return false;
        if (moment == Moment::BeforeDialog) {
            bench.pump(0.1 * random.below(10));
            return bench.resultDialog() == nullptr;
        }
        if (moment == Moment::AtDialog) {
            bench.pump(1.0 + 0.1 * random.below(8));
            return bench.resultDialog() != nullptr;
        }
        return false;
    }
    bool hang() {
        hung = true;
        return false;
    }

    void leave(Moment moment, GameRandom& random) {
        DDZGameLayer* table = bench.layer();
        const TableProbe probe(*table);
        if (ResultDialog* dialog = bench.resultDialog(); dialog && random.below(2) == 0) {
            dialog->onMenuItemCancel(nullptr);
        } else if (!probe.isResultShown() && random.below(2) == 0) {
            bench.backend().injectKeyUp(KeyCode::Back);
            bench.pump();
        } else {
            table->onToolBarMenuItemGoBack(nullptr);
        }
        EXPECT_TRUE(probe.hasLeft()) << nameOf(moment);
        EXPECT_FALSE(probe.hasPendingCallback()) << nameOf(moment);
    }

    TableBench bench;
    bool hung = false;
};

TEST_P(TableLeaveStressTest, LeavingAtARandomMomentNeverHangsAndSettlesOnlyShownResults) {
    const Moment moment = GetParam();
    const bool wholeDeals = moment == Moment::BeforeDialog || moment == Moment::AtDialog;
    const int deals = TableBench::scaled(wholeDeals ? 60 : 110);
    GameRandom random(1000 + static_cast<int>(moment));
    KeyValueStore& store = KeyValueStore::getInstance();
    store.setInt(StoredKeys::kTotalScore, 100000);
    int expected = 100000;
    int settled = 0;
    bench.start();
    for (int deal = 0; deal < deals; ++deal) {
        GameRandom::shared().seed(static_cast<uint64_t>(deal) * 7919u + static_cast<uint64_t>(moment));
        const bool reached = playUpTo(moment, random);
        ASSERT_FALSE(hung) << nameOf(moment) << " deal " << deal;
        DDZGameLayer* table = bench.layer();
        const TableProbe probe(*table);
        if (bench.resultDialog() != nullptr) {
            // The dialog came up with the deal settled.
            ASSERT_TRUE(probe.getSettlement().has_value()) << nameOf(moment) << " deal " << deal;
            expected = probe.getSettlement()->balance;
            ++settled;
        } else if (probe.isResultShown()) {
            // Decided but not yet settled by a dialog: leaving settles it.
            expected = settlementOfDecidedDeal(expected).balance;
            ++settled;
        }
        (void)reached;
        leave(moment, random);
        EXPECT_EQ(probe.isDealSettled(), probe.isResultShown()) << nameOf(moment) << " deal " << deal;
        ASSERT_TRUE(bench.waitForGameThread())
            << nameOf(moment) << " deal " << deal << ": the game thread hangs";
        bench.pump(0.3);
        bench.pump(0.3);
        ASSERT_EQ(store.getInt(StoredKeys::kTotalScore, -1), expected) << nameOf(moment) << " deal " << deal;
        ASSERT_NE(bench.layer(), nullptr);
        ASSERT_FALSE(bench.probe().hasLeft());
    }
    if (moment == Moment::AtDialog || moment == Moment::BeforeDialog) {
        EXPECT_GT(settled, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, TableLeaveStressTest,
                         ::testing::Values(Moment::DealAnimation, Moment::HumanLead, Moment::HumanFollow,
                                           Moment::ComputerTurn, Moment::BeforeDialog, Moment::AtDialog),
                         [](const auto& paramInfo) { return std::string(nameOf(paramInfo.param)); });

}  // namespace
