// The end of a deal on the table: open hands, the result sound, the dialog and its settlement,
// the win counter, the interstitial, and the next deal on a fresh table.
#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "TableBench.h"
#include "engine/KeyCode.h"
#include "engine/Label.h"
#include "engine/platform/PlatformApi.h"
#include "engine/platform/PlatformHost.h"
#include "engine/store/KeyValueStore.h"
#include "engine/widgets/Menu.h"
#include "match/DDZPlayer.h"
#include "match/DDZPlayerMgr.h"
#include "match/DealOutcome.h"
#include "match/DealSettlement.h"
#include "match/GradeManager.h"
#include "profile/StoredKeys.h"
#include "rules/GameRandom.h"
#include "table/DDZPortraitSprite.h"
#include "table/DDZSeatLayout.h"

namespace {

// These index the probe's seat arrays and are also cast to PlayerPosition below, so they must keep
// that enum's values.
constexpr int kLeft = 0, kTop = 1, kRight = 2;

// A host that counts interstitials and answers "ratetimes" when given one.
class CountingHost : public PlatformHost {
public:
    void login() override {}
    void initAdSdk(int) override {}
    void onUserAgreed() override {}
    void exitGame(int) override {}
    void loadInterAd(int) override { ++loads; }
    void showInterAd(int) override { ++shows; }
    void openBrowser(const std::string&) override {}
    std::optional<std::string> getConfigUMParams(const std::string& key) override {
        // Other keys have no value, and neither has "ratetimes" until a test sets it.
        return key == "ratetimes" ? rateTimes : std::nullopt;
    }
    int loads = 0;
    int shows = 0;
    std::optional<std::string> rateTimes;
};

// The amount text of one of the dialog's seat lines.
std::string amountTextOf(Node* line) {
    for (const auto& child : line->getChildren())
        if (auto* label = dynamic_cast<Label*>(child.get()); label && label->getString().ends_with("分"))
            return label->getString();
    // Without a matching label the text is empty, which then fails the comparison with the
    // expected amount instead of crashing.
    return {};
}

class TableEndOfDealTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host and the store are shared by the process, so each test starts by putting both
        // into a known state: a balance of 5000 and 3 counted wins.
        PlatformApi::setHost(host);
        KeyValueStore::getInstance().setInt(StoredKeys::kTotalScore, 5000);
        KeyValueStore::getInstance().setInt(StoredKeys::kWinGameNum, 3);
    }
    // Detaches the host so that tests running later do not reach this one's counters.
    void TearDown() override { PlatformApi::setHost(nullptr); }

    std::shared_ptr<CountingHost> host = std::make_shared<CountingHost>();
};

TEST_F(TableEndOfDealTest, DealEndsWithOpenHandsTheDialogTheSettlementAndTheInterstitial) {
    GameRandom::shared().seed(11);
    TableBench bench;
    bench.start();
    EXPECT_EQ(host->loads, 1);
    ASSERT_TRUE(bench.dealHand());
    ASSERT_TRUE(bench.playToResult());
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    // The checks below read the seats' hands on this thread, so the game thread must have finished
    // with them first.
    ASSERT_TRUE(bench.waitForGameThread());
    DDZPlayerMgr* seats = DDZPlayerMgr::getInstance();
    const std::vector<DDZPlayer*> outs = seats->getOutPlayers();
    ASSERT_FALSE(outs.empty());
    // The first seat out decides the deal, and its partner shares the win. The test takes the
    // winner from here and does not rely on the seed giving a certain one.
    const bool won = seats->isUserTeam(outs.front());

    // Open hands: rows of 12 for the side seats, one row on top, nothing for a seat that is out.
    for (int seat : {kLeft, kTop, kRight}) {
        DDZPlayer* player = seats->getPlayer(static_cast<PlayerPosition>(seat));
        const auto& open = probe.getOpenHandSprites(seat);
        ASSERT_EQ(open.size(), player->handCards.size()) << seat;
        const Vec2 anchor = probe.getPlayAnchor(seat);
        const int direction = seat == kRight ? -1 : 1;
        const float step = seat == kTop ? DDZSeatLayout::getOpenRowStep(anchor, 854.0f, 96.0f * 0.55f,
                                                                        static_cast<int>(open.size()))
                                        : 22.0f;
        // For a side seat, card 14 falls in row 1 at place 2: 44 points from the anchor sideways
        // and 50 + 63.8 = 113.8 below it. The top seat keeps a single row, so there the place is n
        // itself and only the step varies.
        for (size_t n = 0; n < open.size(); ++n) {
            const int row = seat == kTop ? 0 : static_cast<int>(n) / 12;
            const int i = seat == kTop ? static_cast<int>(n) : static_cast<int>(n) % 12;
            EXPECT_EQ(open[n]->getCard(), player->handCards[n]);
            EXPECT_FLOAT_EQ(open[n]->getPositionX(), anchor.x + step * static_cast<float>(i * direction));
            EXPECT_FLOAT_EQ(open[n]->getPositionY(),
                            anchor.y - 50.0f - 116.0f * 0.55f * static_cast<float>(row));
            // The right seat's row runs leftwards with falling order, the others' run rightwards
            // with rising order, so in either case the card further right lies in front.
            EXPECT_EQ(open[n]->getLocalZOrder(), 1000 + i * direction);
            EXPECT_FLOAT_EQ(open[n]->getScale(), 0.55f);
        }
    }
    EXPECT_EQ(bench.countEffect(won ? DDZGameLayer::kWinSound : DDZGameLayer::kLoseSound), 1);
    EXPECT_EQ(bench.countEffect(won ? DDZGameLayer::kLoseSound : DDZGameLayer::kWinSound), 0);

    // The Back key is ignored while the result is up.
    bench.backend().injectKeyUp(KeyCode::Back);
    bench.pump();
    EXPECT_FALSE(probe.hasLeft());

    // One second later the dialog settles the deal.
    EXPECT_EQ(bench.resultDialog(), nullptr);
    // The two pumps bracket the delay: 0.9 s is too early for the dialog, 1.05 s is past it.
    bench.pump(0.9);
    EXPECT_EQ(bench.resultDialog(), nullptr);
    bench.pump(0.15);
    ResultDialog* dialog = bench.resultDialog();
    ASSERT_NE(dialog, nullptr);
    const int cbute = seats->getUserPlayer()->getPlayerCbute();
    const int multiple = seats->getOwnMultiple() * seats->getRivalMultiple();
    // The same figures the table settles with, starting from the 5000 stored in SetUp, so the
    // expected balance follows whichever side won.
    const DealSettlement expected = settleDeal(5000, won, cbute, GradeManager::getBasisScore(), multiple,
                                               DDZJudge::getInstance()->getPlayResult());
    ASSERT_TRUE(probe.getSettlement().has_value());
    EXPECT_EQ(probe.getSettlement()->balance, expected.balance);
    EXPECT_EQ(KeyValueStore::getInstance().getInt(StoredKeys::kTotalScore, -1), expected.balance);
    EXPECT_GE(expected.balance, 0);
    EXPECT_EQ(dialog->getHeadingLabel()->getString(),
              expected.headingWon ? ResultDialog::kWonHeading : ResultDialog::kLostHeading);
    // The host gives no limit here, so a win takes the count from 3 to 4; with a limit of 3 it
    // would go to 0, as the counter test below shows.
    EXPECT_EQ(KeyValueStore::getInstance().getInt(StoredKeys::kWinGameNum, -1), won ? 4 : 3);
    // The dialog shows the outcome the table copied when the deal was decided.
    EXPECT_TRUE(probe.getOutcome().decided);
    EXPECT_EQ(probe.getOutcome().humanWon(), won);
    EXPECT_EQ(probe.getOutcome().result, DDZJudge::getInstance()->getPlayResult());
    EXPECT_EQ(dialog->getOutcome().amount, probe.getOutcome().amount);
    // The other seats' lines: top (the partner) shares the human's outcome, left and right have the
    // other one; each line carries its own amount's sign.
    const PlayerPosition lineSeats[] = {PlayerPosition::Top, PlayerPosition::Left, PlayerPosition::Right};
    // The count is asserted first because the loop indexes the lines.
    ASSERT_EQ(dialog->getSeatLines().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const bool partner = lineSeats[i] == PlayerPosition::Top;
        const int amount = seatSettlementAmount(
            partner == won, seats->getPlayer(lineSeats[i])->getPlayerCbute(), GradeManager::getBasisScore(),
            multiple, DDZJudge::getInstance()->getPlayResult());
        const std::string text =
            std::string(amount >= 0 ? "+" : "-") + std::to_string(std::abs(amount)) + "分";
        EXPECT_EQ(amountTextOf(dialog->getSeatLines()[i]), text) << i;
    }

    // Half a second after the dialog, the interstitial.
    EXPECT_EQ(host->shows, 0);
    // 0.55 s passes the half second even if its timer only started in the pump that opened the
    // dialog.
    bench.pump(0.55);
    EXPECT_EQ(host->shows, 1);

    // OK starts the next deal on a fresh table with its ready button.
    dialog->onMenuItemCancel(nullptr);
    EXPECT_TRUE(probe.hasLeft());
    // Time for the change of scene; afterwards layer() and resultDialog() look at the new scene,
    // so the old dialog is no longer found.
    bench.pump(0.3);
    bench.pump(0.3);
    DDZGameLayer* next = bench.layer();
    ASSERT_NE(next, nullptr);
    // Only the old table's address is compared; the checks from here on use a probe over the new
    // one.
    EXPECT_NE(next, table);
    const TableProbe nextProbe(*next);
    EXPECT_FALSE(nextProbe.isResultShown());
    EXPECT_EQ(nextProbe.getReadyMenu()->getItems().size(), 1u);
    EXPECT_TRUE(nextProbe.getHandSprites().empty());
    EXPECT_EQ(host->loads, 2);
    EXPECT_EQ(bench.resultDialog(), nullptr);
    ASSERT_TRUE(bench.dealHand());
    EXPECT_EQ(nextProbe.getHandSprites().size(), 27u);
}

// The end of a deal whose first seat out is firstOut, shown on a fresh table without playing it.
DealOutcome outcomeWithFirstOut(PlayerPosition firstOut, int basisScore = 15, int multiple = 1) {
    // No thread or cards are involved: the outcome is built from figures alone. With the other
    // multiple at 1 the amount is basisScore * multiple, so 15 and 2 move the balance by 30.
    return DealOutcome::fromFigures(PlayResult::Couple, {firstOut}, multiple, 1, basisScore, {});
}

TEST_F(TableEndOfDealTest, WinCounterCountsWonDealsAndRestartsAtTheRemoteLimit) {
    host->rateTimes = "3";
    struct Case {
        const char* what;
        PlayerPosition firstOut;
        int before;
        int after;
    };
    // The limit is compared with the count as it stood before the win: at 3 the win restarts it at
    // 0, at 1 it goes on to 2. Bottom and Top are the human's team; Left is a rival.
    const Case cases[] = {
        {"a win with the count at the limit starts it again", PlayerPosition::Bottom, 3, 0},
        {"the partner's win counts for the human", PlayerPosition::Top, 1, 2},
        {"a loss leaves the count", PlayerPosition::Left, 3, 3},
    };
    for (const Case& c : cases) {
        KeyValueStore::getInstance().setInt(StoredKeys::kWinGameNum, c.before);
        // A bench per case gives each one a fresh table, created after the stored count is set.
        TableBench bench;
        bench.start();
        bench.probe().showResult(outcomeWithFirstOut(c.firstOut));
        bench.pump(0.9);
        EXPECT_EQ(KeyValueStore::getInstance().getInt(StoredKeys::kWinGameNum, -1), c.before)
            << c.what << ": nothing is counted before the dialog";
        bench.pump(0.15);
        ASSERT_NE(bench.resultDialog(), nullptr) << c.what;
        EXPECT_EQ(KeyValueStore::getInstance().getInt(StoredKeys::kWinGameNum, -1), c.after) << c.what;
    }
}

TEST_F(TableEndOfDealTest, BalanceNeverFallsBelowZero) {
    struct Case {
        const char* what;
        int before;
        PlayerPosition firstOut;
        int basisScore;
        int multiple;
        int after;
    };
    // The amounts lie on either side of the floor: 1 - 30 would be -29 and is held at 0, 30 - 30
    // is 0 exactly, and 0 + 30 shows that an empty balance can still grow.
    const Case cases[] = {
        {"a loss larger than the balance", 1, PlayerPosition::Left, 15, 2, 0},
        {"a loss of exactly the balance", 30, PlayerPosition::Right, 15, 2, 0},
        {"a loss from nothing", 0, PlayerPosition::Left, 1200, 4, 0},
        {"a win from nothing", 0, PlayerPosition::Bottom, 15, 2, 30},
    };
    for (const Case& c : cases) {
        KeyValueStore::getInstance().setInt(StoredKeys::kTotalScore, c.before);
        TableBench bench;
        bench.start();
        bench.probe().showResult(outcomeWithFirstOut(c.firstOut, c.basisScore, c.multiple));
        bench.pump(1.05);
        ASSERT_NE(bench.resultDialog(), nullptr) << c.what;
        const std::optional<DealSettlement>& settled = bench.probe().getSettlement();
        ASSERT_TRUE(settled.has_value()) << c.what;
        const long long moved = c.before + settled->signedAmount;
        // Checked twice: against the amount the settlement reports, cut off at zero, and then
        // against the figure written in the case, so an error shared by amount and balance would
        // still show.
        EXPECT_EQ(KeyValueStore::getInstance().getInt(StoredKeys::kTotalScore, -1),
                  std::max<long long>(0, moved))
            << c.what;
        EXPECT_EQ(KeyValueStore::getInstance().getInt(StoredKeys::kTotalScore, -1), c.after) << c.what;
        EXPECT_EQ(settled->balance, c.after) << c.what;
    }
}

}  // namespace
