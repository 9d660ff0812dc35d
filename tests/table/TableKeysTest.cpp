// The keyboard at the table: each key presses the button it names through the button itself, so
// it does what a tap does and nothing a disabled button would refuse; the focus mark over the
// hand; and the mouse's extras that lower every raised card.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TableBench.h"
#include "engine/KeyCode.h"
#include "engine/LayerColor.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "rules/DDZCard.h"
#include "rules/GameRandom.h"
#include "table/HandFocus.h"

namespace {

constexpr int kBottom = 3;

// The tips on screen: sprites of the tip picture at the tip's z-order.
int countTips(DDZGameLayer* table) {
    int tips = 0;
    for (const auto& child : table->getChildren()) tips += child->getLocalZOrder() == DDZGameLayer::kTipZ;
    return tips;
}

class TableKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameRandom::shared().seed(7);
        bench.start();
    }

    void press(KeyCode key) {
        bench.backend().injectKeyDown(key);
        bench.backend().injectKeyUp(key);
        bench.pump();
    }

    // Deals with Enter, then plays on (as the bench does) until the human is to move with state.
    bool playUntilHumanState(PlayState state) {
        press(KeyCode::Enter);
        if (!bench.pumpUntil([this] { return bench.probe().isTouchEnabled(); })) return false;
        for (int turns = 0; turns < 300; ++turns) {
            if (!bench.waitForHumanTurnOrResult()) return false;
            const TableProbe probe = bench.probe();
            if (probe.isResultShown()) return false;
            if (probe.getPlayState() == state) return true;
            bench.playHumanTurn();
        }
        return false;
    }

    // Positions in the hand of the raised cards, in the order they were raised.
    std::vector<size_t> raisedPositions() const {
        const TableProbe probe = bench.probe();
        std::vector<size_t> positions;
        for (DDZCardSprite* raised : probe.getSelectedSprites()) {
            const auto& hand = probe.getHandSprites();
            positions.push_back(
                static_cast<size_t>(std::find(hand.begin(), hand.end(), raised) - hand.begin()));
        }
        return positions;
    }

    TableBench bench;
};

}  // namespace

TEST_F(TableKeysTest, EnterPressesReadyWithItsClickAndTheDealStarts) {
    const TableProbe probe = bench.probe();
    ASSERT_EQ(probe.getReadyMenu()->getItems().size(), 1u);
    // Keys of a turn do nothing before it.
    for (KeyCode key : {KeyCode::H, KeyCode::P, KeyCode::Space, KeyCode::Left}) press(key);
    EXPECT_EQ(probe.getReadyMenu()->getItems().size(), 1u);
    EXPECT_EQ(bench.countEffect(DDZGameLayer::kClickSound), 0);
    press(KeyCode::Enter);
    EXPECT_TRUE(probe.getReadyMenu()->getItems().empty());
    EXPECT_EQ(bench.countEffect(DDZGameLayer::kClickSound), 1);
    ASSERT_TRUE(bench.pumpUntil([&probe] { return probe.isTouchEnabled(); }));
    EXPECT_EQ(probe.getHandSprites().size(), 27u);
}

// One lead, key by key: what each key does to the focus and to the raised cards, with the play
// menu's buttons as the lead leaves them (no pass, no hint; play only with cards raised).
TEST_F(TableKeysTest, InALeadTheKeysMoveTheFocusRaiseAndLowerAndOnlyPlayWhatThePlayButtonTakes) {
    ASSERT_TRUE(playUntilHumanState(PlayState::Lead));
    const TableProbe probe = bench.probe();
    const HandFocus& focus = probe.getFocus();
    ASSERT_TRUE(focus.isShown());
    ASSERT_NE(focus.getMark(), nullptr);
    EXPECT_TRUE(focus.getMark()->isVisible());
    EXPECT_EQ(focus.getIndex(), 0u) << "the focus starts on the lowest card";
    const size_t handSize = probe.getHandSprites().size();
    ASSERT_GE(handSize, 3u);

    struct Step {
        KeyCode key;
        size_t focus;
        std::vector<size_t> raised;
    };
    const Step steps[] = {
        {KeyCode::H, 0, {}},      // no hint in a lead: disabled, nothing happens
        {KeyCode::P, 0, {}},      // no pass in a lead
        {KeyCode::Enter, 0, {}},  // play is disabled with nothing raised
        {KeyCode::Down, 0, {}},   // lowering a lowered card does nothing
        {KeyCode::Right, 0, {}},  // the lowest card is the end
        {KeyCode::Left, 1, {}},   {KeyCode::Space, 1, {1}}, {KeyCode::Right, 0, {1}},
        {KeyCode::Up, 0, {1, 0}}, {KeyCode::Down, 0, {1}},  {KeyCode::Left, 1, {1}},
        {KeyCode::Space, 1, {}},  {KeyCode::Right, 0, {}},  {KeyCode::Space, 0, {0}},
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(focus.getIndex(), step.focus) << "key " << static_cast<int>(step.key);
        EXPECT_EQ(raisedPositions(), step.raised) << "key " << static_cast<int>(step.key);
        EXPECT_TRUE(probe.isHumanTurn());
        EXPECT_EQ(probe.getHandSprites().size(), handSize);
    }
    EXPECT_EQ(countTips(bench.layer()), 0) << "a disabled play button shows no tip either";
    // The mark stands over the focused card, raised with it.
    const DDZCardSprite* focused = probe.getHandSprites()[0];
    EXPECT_GT(focus.getMark()->getPositionY(), focused->getPositionY() + probe.getCardSize().height * 0.5f);

    // Enter plays the raised card, as the play button does.
    DDZCard* card = focused->getCard();
    press(KeyCode::Enter);
    EXPECT_FALSE(probe.getPlayMenu()->isVisible());
    ASSERT_EQ(probe.getPlayedSprites(kBottom).size(), 1u);
    EXPECT_EQ(probe.getPlayedSprites(kBottom)[0]->getCard(), card);
    EXPECT_FALSE(focus.getMark()->isVisible()) << "no focus outside the turn";
}

TEST_F(TableKeysTest, EnterOnASelectionTheRulesRefuseShowsTheTipAndPlaysNothing) {
    ASSERT_TRUE(playUntilHumanState(PlayState::Lead));
    const TableProbe probe = bench.probe();
    const auto& hand = probe.getHandSprites();
    // Two cards of different ranks are no lead.
    size_t other = 1;
    while (other < hand.size() && hand[other]->getCard()->getScore() == hand[0]->getCard()->getScore())
        ++other;
    ASSERT_LT(other, hand.size());
    press(KeyCode::Space);
    for (size_t i = 0; i < other; ++i) press(KeyCode::Left);
    press(KeyCode::Space);
    const size_t handSize = hand.size();
    press(KeyCode::Enter);
    EXPECT_EQ(countTips(bench.layer()), 1);
    EXPECT_TRUE(probe.isHumanTurn());
    EXPECT_EQ(probe.getHandSprites().size(), handSize);
    EXPECT_EQ(raisedPositions(), (std::vector<size_t>{0, other}));
}

TEST_F(TableKeysTest, InAFollowPPassesWithThePassMarkAtTheHumanSeat) {
    ASSERT_TRUE(playUntilHumanState(PlayState::Follow));
    const TableProbe probe = bench.probe();
    const size_t handSize = probe.getHandSprites().size();
    const int clicks = bench.countEffect(DDZGameLayer::kClickSound);
    press(KeyCode::P);
    EXPECT_FALSE(probe.getPlayMenu()->isVisible());
    EXPECT_FALSE(probe.hasPendingCallback());
    EXPECT_EQ(probe.getHandSprites().size(), handSize);
    EXPECT_EQ(bench.countEffect(DDZGameLayer::kClickSound), clicks + 1);
    ASSERT_NE(probe.getHumanPassMark(), nullptr);
    EXPECT_TRUE(probe.getHumanPassMark()->isVisible());
    EXPECT_EQ(probe.getHumanPassMark()->getPosition(), probe.getPlayAnchor(kBottom));
    // The mark goes when the turn comes round to the seat again.
    ASSERT_TRUE(bench.waitForHumanTurnOrResult());
    if (!probe.isResultShown()) {
        EXPECT_FALSE(probe.getHumanPassMark()->isVisible());
    }
}

TEST_F(TableKeysTest, InAFollowHRaisesTheHintAndEnterPlaysIt) {
    ASSERT_TRUE(playUntilHumanState(PlayState::Follow));
    const TableProbe probe = bench.probe();
    // Follows without a hint have it disabled: H does nothing there; find one with a hint.
    for (int turns = 0; turns < 100; ++turns) {
        MenuItem* hint = probe.getPlayMenu()->getItemByTag(DDZGameLayer::kHintItemTag);
        if (probe.getPlayState() == PlayState::Follow && hint->isEnabled()) break;
        if (probe.getPlayState() == PlayState::Follow) {
            press(KeyCode::H);
            EXPECT_TRUE(probe.isHumanTurn()) << "a disabled hint button does nothing";
        }
        bench.playHumanTurn();
        ASSERT_TRUE(bench.waitForHumanTurnOrResult());
        if (probe.isResultShown()) GTEST_SKIP() << "the deal ended before a follow with a hint";
    }
    const size_t handSize = probe.getHandSprites().size();
    press(KeyCode::H);
    ASSERT_TRUE(probe.isHumanTurn());
    const size_t raised = probe.getSelectedSprites().size();
    ASSERT_GT(raised, 0u);
    press(KeyCode::Enter);
    EXPECT_FALSE(probe.getPlayMenu()->isVisible());
    EXPECT_EQ(probe.getHandSprites().size(), handSize - raised);
    EXPECT_EQ(probe.getPlayedSprites(kBottom).size(), raised);
}

TEST_F(TableKeysTest, ARightClickOrAClickOnTheFeltLowersEveryRaisedCard) {
    ASSERT_TRUE(playUntilHumanState(PlayState::Lead));
    const TableProbe probe = bench.probe();
    struct Case {
        const char* how;
        std::function<void()> click;
    };
    const Case cases[] = {
        {"right-click on a card",
         [this] {
             const Vec2 at = bench.stripPointOf(0);
             bench.backend().injectSecondaryClick(at.x, TableBench::kScreenHeight - at.y);
             bench.pump();
         }},
        {"right-click on the felt",
         [this] {
             bench.backend().injectSecondaryClick(427.0f, 150.0f);
             bench.pump();
         }},
        {"click on the felt",
         [this] {
             bench.tap({427.0f, 330.0f});
         }},
    };
    for (const Case& c : cases) {
        bench.tap(bench.stripPointOf(0));
        press(KeyCode::Left);
        press(KeyCode::Left);
        press(KeyCode::Space);
        ASSERT_EQ(probe.getSelectedSprites().size(), 2u) << c.how;
        c.click();
        EXPECT_TRUE(probe.getSelectedSprites().empty()) << c.how;
        for (DDZCardSprite* card : probe.getHandSprites()) EXPECT_FALSE(card->getAHead()) << c.how;
        EXPECT_TRUE(probe.isHumanTurn()) << c.how;
        press(KeyCode::Right);
        press(KeyCode::Right);
    }
}

TEST_F(TableKeysTest, KeysDoNothingOnceTheResultIsUp) {
    press(KeyCode::Enter);
    ASSERT_TRUE(bench.pumpUntil([this] { return bench.probe().isTouchEnabled(); }));
    ASSERT_TRUE(bench.playToResult());
    bench.pump(DDZGameLayer::kResultDelay + 0.1);
    ASSERT_NE(bench.resultDialog(), nullptr);
    DDZGameLayer* table = bench.layer();
    for (KeyCode key : {KeyCode::H, KeyCode::P, KeyCode::Space, KeyCode::Left}) press(key);
    EXPECT_FALSE(TableProbe(*table).hasLeft());
    // Enter is the dialog's OK: on to the next deal.
    press(KeyCode::Enter);
    EXPECT_TRUE(TableProbe(*table).hasLeft());
    bench.pump(0.3);
    bench.pump(0.3);
    ASSERT_NE(bench.layer(), nullptr);
    EXPECT_NE(bench.layer(), table);
}
