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

constexpr int kLeft = 0, kTop = 1, kRight = 2, kBottom = 3;

class TableHandTest : public ::testing::Test {
protected:
    void SetUp() override { bench.start(); }

    std::vector<bool> raisedFlags() const {
        std::vector<bool> flags;
        for (const DDZCardSprite* sprite : bench.layer()->getHandSprites())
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

    TableBench bench;
};

TEST_F(TableHandTest, NewTableShowsSeatsMarksAndTheReadyButtonOnly) {
    DDZGameLayer* table = bench.layer();
    ASSERT_NE(table, nullptr);
    for (int seat : {kLeft, kTop, kRight, kBottom}) EXPECT_NE(table->getPortrait(seat), nullptr) << seat;
    for (int seat : {kLeft, kTop, kRight}) {
        ASSERT_NE(table->getSeatMark(seat), nullptr) << seat;
        EXPECT_TRUE(table->getSeatMark(seat)->isVisible());
    }
    EXPECT_EQ(table->getSeatMark(kBottom), nullptr);
    ASSERT_NE(table->getReadyMenu(), nullptr);
    EXPECT_EQ(table->getReadyMenu()->getItems().size(), 1u);
    ASSERT_NE(table->getPlayMenu(), nullptr);
    EXPECT_FALSE(table->getPlayMenu()->isVisible());
    EXPECT_TRUE(table->getHandSprites().empty());
    EXPECT_FALSE(table->isTouchEnabled());
    EXPECT_EQ(table->getHandArea().size.width, 844.0f);
    // The play anchors follow the marks: 40 beside the side seats' marks, on the top seat's mark.
    EXPECT_FLOAT_EQ(table->getPlayAnchor(kLeft).x, table->getSeatMark(kLeft)->getPositionX() + 40);
    EXPECT_FLOAT_EQ(table->getPlayAnchor(kRight).x, table->getSeatMark(kRight)->getPositionX() - 40);
    EXPECT_EQ(table->getPlayAnchor(kTop), table->getSeatMark(kTop)->getPosition());
    EXPECT_EQ(table->getPlayAnchor(kBottom), Vec2(854 * 0.5f + 20, 186));
    // The portraits stand where their seats are.
    EXPECT_EQ(table->getPortrait(kBottom)->Node::getPosition(), Vec2(20, 144));
    EXPECT_EQ(table->getPortrait(kLeft)->Node::getPosition(), Vec2(20, 480 * 0.5f + 30));
    EXPECT_EQ(table->getPortrait(kRight)->Node::getPosition(), Vec2(854 - 20, 480 * 0.5f + 30));
    EXPECT_EQ(table->getPortrait(kTop)->Node::getPosition(), Vec2(854 / 3.0f - 5, 480 - 15));
    // The grade panel shows its captions and the room's base score.
    EXPECT_EQ(table->getOwnMultipleLabel()->getString(), "本方倍数: ");
    EXPECT_EQ(table->getRivalMultipleLabel()->getString(), "对方倍数: ");
    EXPECT_EQ(table->getBaseScoreLabel()->getString(), "底分: 15");
}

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
        Sprite* title = nullptr;
        for (const auto& child : table->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child.get());
            if (sprite && sprite->getTexture() && sprite->getTexture()->getSourceName().ends_with(c.title))
                title = sprite;
        }
        ASSERT_NE(title, nullptr) << c.title;
        EXPECT_EQ(title->getOpacity(), 50);
        EXPECT_FLOAT_EQ(title->getScale(), 0.8f);
        EXPECT_EQ(title->getPosition(), Vec2(854 * 0.5f + 10, 480 * 0.5f + 30));
        EXPECT_EQ(table->getBaseScoreLabel()->getString(), c.baseScore);
    }
    DDZJudge::getInstance()->setPlayMode(PlayMode::Normal);
}

TEST_F(TableHandTest, TouchBeforeTheDealChangesNothing) {
    bench.tap({400, 60});
    EXPECT_TRUE(bench.layer()->getSelectedSprites().empty());
}

TEST_F(TableHandTest, DealShowsOneMoreCardEveryStepAndReleasesTheSeatAtTheEnd) {
    DDZGameLayer* table = bench.layer();
    table->onMenuItemReady(nullptr);
    EXPECT_TRUE(table->getReadyMenu()->getItems().empty());
    for (int seat : {kLeft, kTop, kRight}) EXPECT_FALSE(table->getSeatMark(seat)->isVisible());
    ASSERT_TRUE(bench.pumpUntil([table] { return table->getHandSprites().size() == 27; }, 0.0));
    auto visibleCount = [table] {
        int n = 0;
        for (const DDZCardSprite* sprite : table->getHandSprites()) n += sprite->isVisible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(visibleCount(), 0);
    EXPECT_NEAR(table->getCardSpacing(), 28.77f, 0.01f);
    EXPECT_EQ(table->getCardSize(), Size(96, 116));
    EXPECT_FLOAT_EQ(table->getRaiseHeight(), 116.0f / 8.0f);
    // First step at 0.1 s, then one every 0.08 s: the 27th card at 2.18 s, the end at 2.26 s.
    bench.pump(0.09);
    EXPECT_EQ(visibleCount(), 0);
    bench.pump(0.02);  // 0.11 s
    EXPECT_EQ(visibleCount(), 1);
    bench.pump(0.08);  // 0.19 s
    EXPECT_EQ(visibleCount(), 2);
    bench.pump(1.98);  // 2.17 s
    EXPECT_EQ(visibleCount(), 26);
    bench.pump(0.02);  // 2.19 s
    EXPECT_EQ(visibleCount(), 27);
    EXPECT_FALSE(table->isTouchEnabled());
    bench.pump(0.06);  // 2.25 s
    EXPECT_FALSE(table->isTouchEnabled());
    bench.pump(0.02);  // 2.27 s
    EXPECT_TRUE(table->isTouchEnabled());
    EXPECT_FALSE(table->hasPendingCallback() && !bench.isHumanTurn());
}

TEST_F(TableHandTest, DealtHandIsAFanOfTwentySevenCardsCentredRightOfTheHandAreaEdge) {
    ASSERT_TRUE(bench.dealHand());
    DDZGameLayer* table = bench.layer();
    const auto& hand = table->getHandSprites();
    ASSERT_EQ(hand.size(), 27u);
    const float spacing = (844.0f - 96.0f) / 26.0f;
    for (size_t i = 0; i < hand.size(); ++i) {
        const Vec2 expected = HandFanLayout::getCardPosition(table->getHandArea(), 854, 96, 116, spacing,
                                                             static_cast<int>(i), 27);
        // The human may already have raised or played nothing; the deal leaves every card down.
        EXPECT_NEAR(hand[i]->getPositionX(), expected.x, 0.01f) << i;
        EXPECT_NEAR(hand[i]->getPositionY(), 5 + 58, 0.01f) << i;
        EXPECT_TRUE(hand[i]->isVisible());
        EXPECT_EQ(hand[i]->getLocalZOrder(), 1000 - static_cast<int>(i));
        if (i > 0) {
            EXPECT_LE(hand[i - 1]->getCard()->getScore(), hand[i]->getCard()->getScore());
        }
    }
}

TEST_F(TableHandTest, TapsHitTheVisibleStripOfACoveredCardAndTheRaisedPartOfARaisedCard) {
    ASSERT_TRUE(bench.dealHand());
    DDZGameLayer* table = bench.layer();
    const auto& hand = table->getHandSprites();
    const float spacing = table->getCardSpacing();
    // Card 5 is covered by card 4 on its right except for a strip `spacing` wide on its left.
    const float left5 = hand[5]->getPositionX() - 48.0f;
    bench.tap({left5 + spacing - 2.0f, 60});
    EXPECT_EQ(raisedIndices(), std::vector<size_t>{5});
    // Just right of that strip lies card 4.
    bench.tap({left5 + spacing + 2.0f, 60});
    EXPECT_EQ(raisedIndices(), (std::vector<size_t>{4, 5}));
    EXPECT_EQ(table->getSelectedSprites(), (std::vector<DDZCardSprite*>{hand[5], hand[4]}));
    // Lower card 4 again; card 5 stays raised and its top strip stands above card 4.
    bench.tap({left5 + spacing + 2.0f, 60});
    EXPECT_EQ(raisedIndices(), std::vector<size_t>{5});
    const float raisedTop = hand[5]->getPositionY() + 58.0f;
    EXPECT_FLOAT_EQ(hand[5]->getPositionY(), 63.0f + table->getRaiseHeight());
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
    // From the third card to the seventh (index 2 .. 6, moving left across the fan).
    bench.slide(bench.stripPointOf(2), bench.stripPointOf(6));
    EXPECT_EQ(raisedIndices(), (std::vector<size_t>{2, 3, 4, 5, 6}));
    for (const DDZCardSprite* sprite : table->getHandSprites()) EXPECT_FALSE(sprite->getSelected());
    // The same slide, the other way, lowers them again.
    bench.slide(bench.stripPointOf(6), bench.stripPointOf(2));
    EXPECT_TRUE(raisedIndices().empty());
    // A mix flips each card.
    bench.tap(bench.stripPointOf(3));
    bench.tap(bench.stripPointOf(5));
    bench.slide(bench.stripPointOf(2), bench.stripPointOf(6));
    EXPECT_EQ(raisedIndices(), (std::vector<size_t>{2, 4, 6}));
    EXPECT_EQ(table->getSelectedSprites().size(), 3u);
    EXPECT_TRUE(table->getPlayMenu()->getItemByTag(DDZGameLayer::kPlayItemTag)->isEnabled());
}

TEST_F(TableHandTest, SlideTintsWhileMovingAndUntintsWhenTheFingerTurnsBack) {
    ASSERT_TRUE(bench.dealHand());
    DDZGameLayer* table = bench.layer();
    const auto& hand = table->getHandSprites();
    bench.touchDown(bench.stripPointOf(2));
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
    EXPECT_EQ(raisedIndices(), (std::vector<size_t>{2, 3, 4, 5}));
    for (const DDZCardSprite* sprite : hand) EXPECT_FALSE(sprite->getSelected());
}

TEST_F(TableHandTest, SlideEndingOutsideTheHandOrOffTheCardsChangesNothingAndClearsTints) {
    ASSERT_TRUE(bench.dealHand());
    DDZGameLayer* table = bench.layer();
    bench.touchDown(bench.stripPointOf(2));
    bench.touchMove(bench.stripPointOf(5));
    bench.touchMove({400, 300});
    bench.touchUp({400, 300});
    EXPECT_TRUE(raisedIndices().empty());
    for (const DDZCardSprite* sprite : table->getHandSprites()) EXPECT_FALSE(sprite->getSelected());
    // Ending inside the hand area but above every card selects nothing and leaves no tint.
    bench.touchDown(bench.stripPointOf(2));
    bench.touchMove(bench.stripPointOf(5));
    const Vec2 aboveTheCards(bench.stripPointOf(5).x, 170.0f);
    ASSERT_TRUE(table->getHandArea().containsPoint(aboveTheCards));
    bench.touchMove(aboveTheCards);
    bench.touchUp(aboveTheCards);
    EXPECT_TRUE(raisedIndices().empty());
    for (const DDZCardSprite* sprite : table->getHandSprites()) EXPECT_FALSE(sprite->getSelected());
    // A touch that starts outside the hand area is not claimed.
    bench.touchDown({400, 300});
    bench.touchMove(bench.stripPointOf(3));
    bench.touchUp(bench.stripPointOf(3));
    EXPECT_TRUE(raisedIndices().empty());
}

// A table whose hand is set up directly, to lay small hands out.
class FanProbe : public DDZGameLayer {
public:
    FanProbe() = default;
    using DDZGameLayer::handSprites;
};

TEST_F(TableHandTest, ResortLaysOutThreeCardsAndOneCardAtFullSpacing) {
    std::vector<std::unique_ptr<DDZCard>> cards;
    for (unsigned score : {3u, 7u, 14u})
        cards.push_back(std::make_unique<DDZCard>(CardSuit::Suit2, score, CardOwner{}));
    RefPtr<FanProbe> probe(new FanProbe());
    ASSERT_TRUE(probe->init());
    for (auto& card : cards) {
        RefPtr<DDZCardSprite> sprite = DDZCardSprite::create(card.get());
        ASSERT_NE(sprite, nullptr);
        probe->handSprites.push_back(sprite.get());
        probe->addChild(sprite);
    }
    const float centre = 5.0f + (854.0f - 5.0f) * 0.5f;
    probe->resortWithHandCard();
    EXPECT_FLOAT_EQ(probe->getCardSpacing(), 96.0f);
    EXPECT_FLOAT_EQ(probe->handSprites[0]->getPositionX(), centre + 96.0f);
    EXPECT_FLOAT_EQ(probe->handSprites[1]->getPositionX(), centre);
    EXPECT_FLOAT_EQ(probe->handSprites[2]->getPositionX(), centre - 96.0f);
    probe->handSprites.resize(1);
    probe->resortWithHandCard();
    EXPECT_FLOAT_EQ(probe->getCardSpacing(), 96.0f);
    EXPECT_FLOAT_EQ(probe->handSprites[0]->getPositionX(), centre);
    EXPECT_FLOAT_EQ(probe->handSprites[0]->getPositionY(), 63.0f);
    // The probe registered itself as the table; give the bench's table back its seats.
    DDZJudge::getInstance()->setMutual(bench.layer());
}

}  // namespace
