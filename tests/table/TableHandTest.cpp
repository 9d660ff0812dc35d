// The table before and during the deal of the human hand, the fan, and selection by tapping and
// sliding.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "TableBench.h"
#include "engine/Texture.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "match/DDZJudge.h"
#include "rules/CardOwner.h"
#include "rules/DDZCard.h"
#include "table/DDZPortraitSprite.h"
#include "table/HandFanLayout.h"

namespace {

// Seat numbers as the probe takes them; the human sits at the bottom.
constexpr int kLeft = 0, kTop = 1, kRight = 2, kBottom = 3;

class TableHandTest : public ::testing::Test {
protected:
    void SetUp() override { bench.start(); }

    // In hand order, so index 0 is the rightmost and lowest card.
    std::vector<bool> raisedFlags() const {
        std::vector<bool> flags;
        // getAHead tells whether a card is raised. getSelected is something else, the tint a card
        // carries while a finger slides over it, whereas getSelectedSprites lists the raised
        // cards.
        for (const DDZCardSprite* sprite : bench.probe().getHandSprites())
            flags.push_back(sprite->getAHead());
        return flags;
    }
    std::vector<size_t> raisedIndices() const {
        std::vector<size_t> indices;
        const auto flags = raisedFlags();
        for (size_t i = 0; i < flags.size(); ++i)
            if (flags[i]) indices.push_back(i);
        return indices;
    }

    // Built anew for each test and started by SetUp in the default Normal room.
    TableBench bench;
};

TEST_F(TableHandTest, NewTableShowsSeatsMarksAndTheReadyButtonOnly) {
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    ASSERT_NE(table, nullptr);
    for (int seat : {kLeft, kTop, kRight, kBottom}) EXPECT_NE(probe.getPortrait(seat), nullptr) << seat;
    for (int seat : {kLeft, kTop, kRight}) {
        ASSERT_NE(probe.getSeatMark(seat), nullptr) << seat;
        EXPECT_TRUE(probe.getSeatMark(seat)->isVisible());
    }
    // The human's seat has a portrait but no mark, so its play anchor below is a fixed point and
    // not one taken from a mark.
    EXPECT_EQ(probe.getSeatMark(kBottom), nullptr);
    ASSERT_NE(probe.getReadyMenu(), nullptr);
    EXPECT_EQ(probe.getReadyMenu()->getItems().size(), 1u);
    ASSERT_NE(probe.getPlayMenu(), nullptr);
    EXPECT_FALSE(probe.getPlayMenu()->isVisible());
    EXPECT_TRUE(probe.getHandSprites().empty());
    // Touches stay off until the deal's last step, so a tap cannot reach a hand that is still
    // being laid out.
    EXPECT_FALSE(probe.isTouchEnabled());
    EXPECT_EQ(probe.getHandArea().size.width, 844.0f);
    // The play anchors follow the marks: 40 beside the side seats' marks, on the top seat's mark.
    EXPECT_FLOAT_EQ(probe.getPlayAnchor(kLeft).x, probe.getSeatMark(kLeft)->getPositionX() + 40);
    EXPECT_FLOAT_EQ(probe.getPlayAnchor(kRight).x, probe.getSeatMark(kRight)->getPositionX() - 40);
    EXPECT_EQ(probe.getPlayAnchor(kTop), probe.getSeatMark(kTop)->getPosition());
    EXPECT_EQ(probe.getPlayAnchor(kBottom), Vec2(854 * 0.5f + 20, 186));
    // The portraits stand where their seats are.
    EXPECT_EQ(probe.getPortrait(kBottom)->Node::getPosition(), Vec2(20, 144));
    EXPECT_EQ(probe.getPortrait(kLeft)->Node::getPosition(), Vec2(20, 480 * 0.5f + 30));
    EXPECT_EQ(probe.getPortrait(kRight)->Node::getPosition(), Vec2(854 - 20, 480 * 0.5f + 30));
    EXPECT_EQ(probe.getPortrait(kTop)->Node::getPosition(), Vec2(854 / 3.0f - 5, 480 - 15));
    // The grade panel shows its captions and the room's base score.
    EXPECT_EQ(probe.getOwnMultipleLabel()->getString(), "本方倍数: ");
    EXPECT_EQ(probe.getRivalMultipleLabel()->getString(), "对方倍数: ");
    EXPECT_EQ(probe.getBaseScoreLabel()->getString(), "底分: 15");
}

// Not built on the fixture, which would already have started a Normal table; each room needs a
// bench of its own.
TEST(TableRoomTest, EachRoomShowsItsTitleFaintlyAndItsBaseScore) {
    struct Case {
        PlayMode mode;
        const char* title;
        const char* baseScore;
    };
    const Case cases[] = {
        {PlayMode::Normal, "images/normal_title_bg.png", "底分: 15"},
        {PlayMode::HuoPin, "images/huoping_title_bg.png", "底分: 72"},
        {PlayMode::QianBian, "images/qianbian_title_bg.png", "底分: 480"},
        {PlayMode::JingBao, "images/jingbao_title_bg.png", "底分: 1200"},
    };
    for (const Case& c : cases) {
        TableBench bench;
        bench.start(c.mode);
        DDZGameLayer* table = bench.layer();
        const TableProbe probe(*table);
        Sprite* title = nullptr;
        for (const auto& child : table->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child.get());
            // The title is found by the tail of its texture's name, so a directory in front of the
            // path makes no difference.
            if (sprite && sprite->getTexture() && sprite->getTexture()->getSourceName().ends_with(c.title))
                title = sprite;
        }
        ASSERT_NE(title, nullptr) << c.title;
        EXPECT_EQ(title->getOpacity(), 50);
        EXPECT_FLOAT_EQ(title->getScale(), 0.8f);
        EXPECT_EQ(title->getPosition(), Vec2(854 * 0.5f + 10, 480 * 0.5f + 30));
        EXPECT_EQ(probe.getBaseScoreLabel()->getString(), c.baseScore);
    }
    // The judge outlives the bench and would otherwise stay in the last room, JingBao.
    DDZJudge::getInstance()->setPlayMode(PlayMode::Normal);
}

TEST_F(TableHandTest, TouchBeforeTheDealChangesNothing) {
    // This point would lie on the cards of a dealt hand.
    bench.tap({400, 60});
    EXPECT_TRUE(bench.probe().getSelectedSprites().empty());
}

TEST_F(TableHandTest, DealShowsOneMoreCardEveryStepAndReleasesTheSeatAtTheEnd) {
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    table->onMenuItemReady(nullptr);
    EXPECT_TRUE(probe.getReadyMenu()->getItems().empty());
    for (int seat : {kLeft, kTop, kRight}) EXPECT_FALSE(probe.getSeatMark(seat)->isVisible());
    // A step of 0.0 keeps virtual time still while the game thread deals, so the timeline below
    // starts from zero however long the thread takes.
    ASSERT_TRUE(bench.pumpUntil([probe] { return probe.getHandSprites().size() == 27; }, 0.0));
    auto visibleCount = [probe] {
        int n = 0;
        for (const DDZCardSprite* sprite : probe.getHandSprites()) n += sprite->isVisible() ? 1 : 0;
        return n;
    };
    // All 27 sprites exist from the start but are hidden; the timed steps only make them visible.
    EXPECT_EQ(visibleCount(), 0);
    // (844 - 96) / 26: the last card needs its full width, and the rest is shared by the 26 gaps.
    EXPECT_NEAR(probe.getCardSpacing(), 28.77f, 0.01f);
    EXPECT_EQ(probe.getCardSize(), Size(96, 116));
    EXPECT_FLOAT_EQ(probe.getRaiseHeight(), 116.0f / 8.0f);
    // First step at 0.1 s, then one every 0.08 s: the 27th card at 2.18 s, the end at 2.26 s.
    bench.pump(0.09);
    EXPECT_EQ(visibleCount(), 0);
    bench.pump(0.02);  // 0.11 s
    EXPECT_EQ(visibleCount(), 1);
    bench.pump(0.08);  // 0.19 s
    EXPECT_EQ(visibleCount(), 2);
    // One long pass has to catch up on every step that fell due in it: 24 of them, from the 2nd
    // card at 0.18 s to the 26th at 2.10 s.
    bench.pump(1.98);  // 2.17 s
    EXPECT_EQ(visibleCount(), 26);
    bench.pump(0.02);  // 2.19 s
    EXPECT_EQ(visibleCount(), 27);
    EXPECT_FALSE(probe.isTouchEnabled());
    bench.pump(0.06);  // 2.25 s
    EXPECT_FALSE(probe.isTouchEnabled());
    bench.pump(0.02);  // 2.27 s
    EXPECT_TRUE(probe.isTouchEnabled());
    // A callback may be waiting at this point only if it is already the human's turn.
    EXPECT_FALSE(probe.hasPendingCallback() && !bench.isHumanTurn());
}

TEST_F(TableHandTest, DealtHandIsAFanOfTwentySevenCardsCentredRightOfTheHandAreaEdge) {
    ASSERT_TRUE(bench.dealHand());
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    const auto& hand = probe.getHandSprites();
    ASSERT_EQ(hand.size(), 27u);
    const float spacing = (844.0f - 96.0f) / 26.0f;
    for (size_t i = 0; i < hand.size(); ++i) {
        // Index 0 is at the right end of the fan, and positions run leftwards from there.
        const Vec2 expected = HandFanLayout::getCardPosition(probe.getHandArea(), 854, 96, 116, spacing,
                                                             static_cast<int>(i), 27);
        // The human may already have raised or played nothing; the deal leaves every card down.
        EXPECT_NEAR(hand[i]->getPositionX(), expected.x, 0.01f) << i;
        EXPECT_NEAR(hand[i]->getPositionY(), 5 + 58, 0.01f) << i;
        EXPECT_TRUE(hand[i]->isVisible());
        // Lower indices lie in front, so each card covers the right part of its left neighbour and
        // leaves the neighbour's left strip open to touches.
        EXPECT_EQ(hand[i]->getLocalZOrder(), 1000 - static_cast<int>(i));
        if (i > 0) {
            // Scores never fall as the index grows, which puts the lowest card at the right; equal
            // scores may stand side by side.
            EXPECT_LE(hand[i - 1]->getCard()->getScore(), hand[i]->getCard()->getScore());
        }
    }
}

TEST_F(TableHandTest, TapsHitTheVisibleStripOfACoveredCardAndTheRaisedPartOfARaisedCard) {
    ASSERT_TRUE(bench.dealHand());
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    const auto& hand = probe.getHandSprites();
    const float spacing = probe.getCardSpacing();
    // Card 5 is covered by card 4 on its right except for a strip `spacing` wide on its left.
    const float left5 = hand[5]->getPositionX() - 48.0f;
    bench.tap({left5 + spacing - 2.0f, 60});
    EXPECT_EQ(raisedIndices(), std::vector<size_t>{5});
    // Just right of that strip lies card 4.
    bench.tap({left5 + spacing + 2.0f, 60});
    EXPECT_EQ(raisedIndices(), (std::vector<size_t>{4, 5}));
    EXPECT_EQ(probe.getSelectedSprites(), (std::vector<DDZCardSprite*>{hand[5], hand[4]}));
    // Lower card 4 again; card 5 stays raised and its top strip stands above card 4.
    bench.tap({left5 + spacing + 2.0f, 60});
    EXPECT_EQ(raisedIndices(), std::vector<size_t>{5});
    const float raisedTop = hand[5]->getPositionY() + 58.0f;
    EXPECT_FLOAT_EQ(hand[5]->getPositionY(), 63.0f + probe.getRaiseHeight());
    // The raised card reaches 77.5 + 58 = 135.5 while the lowered ones end at 121, so a tap at
    // 132.5 can only mean card 5, even though x lies past card 4's strip.
    bench.tap({left5 + spacing + 30.0f, raisedTop - 3.0f});
    EXPECT_TRUE(raisedIndices().empty());
    EXPECT_FLOAT_EQ(hand[5]->getPositionY(), 63.0f);
    // The rightmost card shows its whole width.
    bench.tap({hand[0]->getPositionX() + 40.0f, 60});
    EXPECT_EQ(raisedIndices(), std::vector<size_t>{0});
    // Every tap clicks.
    EXPECT_EQ(bench.countEffect(DDZGameLayer::kCardClickSound), 5);
}

TEST_F(TableHandTest, SlidesRaiseLowerAndFlipRanges) {
    ASSERT_TRUE(bench.dealHand());
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    // From the third card to the seventh (index 2 .. 6, moving left across the fan).
    bench.slide(bench.stripPointOf(2), bench.stripPointOf(6));
    EXPECT_EQ(raisedIndices(), (std::vector<size_t>{2, 3, 4, 5, 6}));
    for (const DDZCardSprite* sprite : probe.getHandSprites()) EXPECT_FALSE(sprite->getSelected());
    // The same slide, the other way, lowers them again.
    bench.slide(bench.stripPointOf(6), bench.stripPointOf(2));
    EXPECT_TRUE(raisedIndices().empty());
    // A mix flips each card.
    bench.tap(bench.stripPointOf(3));
    bench.tap(bench.stripPointOf(5));
    // Cards 3 and 5 were up and go down, while 2, 4 and 6 come up: each card is flipped by itself
    // and the range is not set to one state.
    bench.slide(bench.stripPointOf(2), bench.stripPointOf(6));
    EXPECT_EQ(raisedIndices(), (std::vector<size_t>{2, 4, 6}));
    EXPECT_EQ(probe.getSelectedSprites().size(), 3u);
    EXPECT_TRUE(probe.getPlayMenu()->getItemByTag(DDZGameLayer::kPlayItemTag)->isEnabled());
}

TEST_F(TableHandTest, SlideTintsWhileMovingAndUntintsWhenTheFingerTurnsBack) {
    ASSERT_TRUE(bench.dealHand());
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    const auto& hand = probe.getHandSprites();
    bench.touchDown(bench.stripPointOf(2));
    // The finger jumps two cards at a time, so card 3 never has a move reported on it, yet it is
    // among the raised cards at the end.
    bench.touchMove(bench.stripPointOf(4));
    bench.touchMove(bench.stripPointOf(6));
    EXPECT_TRUE(hand[4]->getSelected());
    EXPECT_TRUE(hand[6]->getSelected());
    // Back towards the start (moving right while left of it): the card and those left of it clear.
    bench.touchMove(bench.stripPointOf(5));
    EXPECT_FALSE(hand[5]->getSelected());
    EXPECT_FALSE(hand[6]->getSelected());
    EXPECT_TRUE(hand[4]->getSelected());
    bench.touchUp(bench.stripPointOf(5));
    // The range runs from where the finger went down to where it lifts, not over the tinted cards:
    // card 5 had lost its tint and is raised all the same.
    EXPECT_EQ(raisedIndices(), (std::vector<size_t>{2, 3, 4, 5}));
    for (const DDZCardSprite* sprite : hand) EXPECT_FALSE(sprite->getSelected());
}

TEST_F(TableHandTest, SlideEndingOutsideTheHandOrOffTheCardsChangesNothingAndClearsTints) {
    ASSERT_TRUE(bench.dealHand());
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    bench.touchDown(bench.stripPointOf(2));
    bench.touchMove(bench.stripPointOf(5));
    // Well above the hand area, so lifting here drops the whole slide.
    bench.touchMove({400, 300});
    bench.touchUp({400, 300});
    EXPECT_TRUE(raisedIndices().empty());
    for (const DDZCardSprite* sprite : probe.getHandSprites()) EXPECT_FALSE(sprite->getSelected());
    // Ending inside the hand area but above every card selects nothing and leaves no tint.
    bench.touchDown(bench.stripPointOf(2));
    bench.touchMove(bench.stripPointOf(5));
    // Above the 121 at which lowered cards end but, as the assertion confirms, still within the
    // hand area, so it is the missing card and not the area that cancels the slide.
    const Vec2 aboveTheCards(bench.stripPointOf(5).x, 170.0f);
    ASSERT_TRUE(probe.getHandArea().containsPoint(aboveTheCards));
    bench.touchMove(aboveTheCards);
    bench.touchUp(aboveTheCards);
    EXPECT_TRUE(raisedIndices().empty());
    for (const DDZCardSprite* sprite : probe.getHandSprites()) EXPECT_FALSE(sprite->getSelected());
    // A touch that starts outside the hand area is not claimed.
    bench.touchDown({400, 300});
    bench.touchMove(bench.stripPointOf(3));
    bench.touchUp(bench.stripPointOf(3));
    EXPECT_TRUE(raisedIndices().empty());
}

TEST_F(TableHandTest, ResortLaysOutThreeCardsAndOneCardAtFullSpacing) {
    // The test owns these cards and hands the probe plain pointers, so the vector has to stay
    // alive while the sprites are examined.
    std::vector<std::unique_ptr<DDZCard>> cards;
    for (unsigned score : {3u, 7u, 14u})
        cards.push_back(std::make_unique<DDZCard>(CardSuit::Suit2, score, CardOwner{}));
    TableProbe probe = bench.probe();
    // The middle of the span from 5 to 854, that is 429.5.
    const float centre = 5.0f + (854.0f - 5.0f) * 0.5f;
    probe.layOutHand({cards[0].get(), cards[1].get(), cards[2].get()});
    ASSERT_EQ(probe.getHandSprites().size(), 3u);
    // Sharing the area among three cards would give (844 - 96) / 2 = 374, so the spacing is held
    // at one card width and the cards stand side by side without overlapping.
    EXPECT_FLOAT_EQ(probe.getCardSpacing(), 96.0f);
    EXPECT_FLOAT_EQ(probe.getHandSprites()[0]->getPositionX(), centre + 96.0f);
    EXPECT_FLOAT_EQ(probe.getHandSprites()[1]->getPositionX(), centre);
    EXPECT_FLOAT_EQ(probe.getHandSprites()[2]->getPositionX(), centre - 96.0f);
    probe.layOutHand({cards[0].get()});
    ASSERT_EQ(probe.getHandSprites().size(), 1u);
    EXPECT_FLOAT_EQ(probe.getCardSpacing(), 96.0f);
    EXPECT_FLOAT_EQ(probe.getHandSprites()[0]->getPositionX(), centre);
    EXPECT_FLOAT_EQ(probe.getHandSprites()[0]->getPositionY(), 63.0f);
    // The replaced sprites left the table.
    int cardsOnTable = 0;
    // Counted among the layer's children and not through the probe, so sprites dropped from the
    // hand list but still attached to the table would show up.
    for (const auto& child : bench.layer()->getChildren())
        cardsOnTable += dynamic_cast<DDZCardSprite*>(child.get()) != nullptr ? 1 : 0;
    EXPECT_EQ(cardsOnTable, 1);
}

}  // namespace

// The human's gold stays in sight over a full hand with every card raised: the display stands
// clear of the cards, and of the play buttons beside it.
TEST_F(TableHandTest, RaisedCardsLeaveTheGoldDisplayInSight) {
    ASSERT_TRUE(bench.dealHand());
    const TableProbe probe = bench.probe();
    // Seat 3 is the human's, kBottom above.
    DDZPortraitSprite* human = probe.getPortrait(3);
    ASSERT_NE(human, nullptr);
    const Node* gold = nullptr;
    for (const auto& child : human->getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(child.get());
        if (sprite && sprite->getTexture() &&
            sprite->getTexture()->getSourceName() == DDZPortraitSprite::kGoldBackgroundFile)
            gold = sprite;
    }
    ASSERT_NE(gold, nullptr);
    // The gold is a child of the portrait, so its corners are brought into world space before they
    // are held against cards and buttons.
    const Vec2 low = gold->convertToWorldSpace({0.0f, 0.0f});
    const Vec2 high =
        gold->convertToWorldSpace({gold->getContentSize().width, gold->getContentSize().height});
    const Rect goldBox(low, Size(high.x - low.x, high.y - low.y));
    // Each point is worked out just before its tap. Going from the right, every tap lands on a
    // card's own strip and raises that card alone.
    for (size_t i = 0; i < probe.getHandSprites().size(); ++i) bench.tap(bench.stripPointOf(i));
    // Without all cards up, the check for overlap could pass without testing the highest reach of
    // the fan.
    ASSERT_EQ(probe.getSelectedSprites().size(), probe.getHandSprites().size());
    for (const DDZCardSprite* card : probe.getHandSprites())
        EXPECT_GE(goldBox.getMinY(), card->getBoundingBox().getMaxY()) << "a raised card covers the gold";
    for (MenuItem* button : probe.getPlayMenu()->getItems()) {
        const Vec2 left = button->convertToWorldSpace({0.0f, 0.0f});
        // The display has to end at or before the left edge of every button, so it stands to the
        // left of the whole menu.
        EXPECT_LE(goldBox.getMaxX(), left.x) << "the gold runs into a play button";
    }
}
