// The card sprite: which cell of the card sheet each card shows, the slide tint and its undoing,
// and the raised flag that leaves the sprite where it is.
#include <gtest/gtest.h>

#include "PiecesTestBench.h"
#include "rules/DDZCard.h"
#include "table/DDZCardSprite.h"

namespace {

// One expectation: the score goes to getCardCellRect as it stands and is cast to unsigned for the
// DDZCard, which is how the joker scores 65534 and 65535 fit both.
struct CellCase {
    int score;
    CardSuit suit;
    Rect cell;
};

// Cells are 96 wide and 116 high. Scores 14 and 15 take columns 0 and 1, and 3 to 13 take column
// score - 1, so 10 starts at x = 9 * 96 = 864. The rows from the top are Suit2, Suit3, Suit1,
// Suit0, so Suit0 starts at y = 3 * 116 = 348. The jokers share column 13, the big one above the
// small one.
const CellCase kCellCases[] = {
    {14, CardSuit::Suit0, {0, 348, 96, 116}},
    {15, CardSuit::Suit0, {96, 348, 96, 116}},
    {3, CardSuit::Suit1, {192, 232, 96, 116}},
    {10, CardSuit::Suit2, {864, 0, 96, 116}},
    {13, CardSuit::Suit3, {1152, 116, 96, 116}},
    {7, CardSuit::Suit3, {576, 116, 96, 116}},
    {65535, CardSuit::BigJoker, {1248, 0, 96, 116}},
    {65534, CardSuit::SmallJoker, {1248, 116, 96, 116}},
    // Values outside the tables fall back to the first column and the top row.
    {2, CardSuit::Suit1, {0, 232, 96, 116}},
    {16, CardSuit::Suit0, {0, 348, 96, 116}},
    {9, static_cast<CardSuit>(4), {768, 0, 96, 116}},
};

class CardSpriteTest : public PiecesTest {};

TEST_F(CardSpriteTest, EachCardShowsItsCellOfTheSheet) {
    for (const CellCase& c : kCellCases) {
        // The same cell is expected twice: from the static lookup here, and from the frame of a
        // sprite built for the card below.
        EXPECT_EQ(DDZCardSprite::getCardCellRect(c.score, c.suit), c.cell) << c.score << "/" << int(c.suit);
        // The sprite hands back this very address from getCard, so the card is declared first and
        // outlives the sprite.
        DDZCard card(c.suit, static_cast<unsigned>(c.score), CardOwner::Shoe);
        RefPtr<DDZCardSprite> sprite = DDZCardSprite::create(&card);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->getSpriteFrame(), nullptr);
        EXPECT_EQ(sprite->getSpriteFrame()->getRect(), c.cell) << c.score;
        EXPECT_EQ(sprite->getTexture()->getSourceName(), DDZCardSprite::kCardSheetFile);
        EXPECT_EQ(sprite->getContentSize(), Size(96, 116));
        EXPECT_EQ(sprite->getCard(), &card);
    }
}

TEST_F(CardSpriteTest, EveryCellLiesInsideTheSheet) {
    DDZCard card(CardSuit::Suit0, 3, CardOwner::Shoe);
    RefPtr<DDZCardSprite> sprite = DDZCardSprite::create(&card);
    ASSERT_NE(sprite, nullptr);
    // The sheet size is read from the loaded texture rather than written here, so a smaller
    // picture fails the test.
    const Size sheet = sprite->getTexture()->getPixelSize();
    const CardSuit suits[] = {CardSuit::Suit0, CardSuit::Suit1, CardSuit::Suit2, CardSuit::Suit3};
    for (CardSuit suit : suits) {
        // The suited cards reach x = 1248 and y = 464 at most; the jokers' column to the right of
        // them is not part of this sweep.
        for (int score = 3; score <= 15; ++score) {
            const Rect cell = DDZCardSprite::getCardCellRect(score, suit);
            EXPECT_LE(cell.getMaxX(), sheet.width);
            EXPECT_LE(cell.getMaxY(), sheet.height);
        }
    }
}

TEST_F(CardSpriteTest, StartsUnflaggedInItsBaseColour) {
    DDZCard card(CardSuit::Suit2, 8, CardOwner::Shoe);
    RefPtr<DDZCardSprite> sprite = DDZCardSprite::create(&card);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->getSelected());
    EXPECT_FALSE(sprite->getAHead());
    EXPECT_EQ(sprite->getBaseColor(), sprite->getColor());
}

TEST_F(CardSpriteTest, TintIsUndoneToTheColourAfterInitialisation) {
    DDZCard card(CardSuit::Suit1, 12, CardOwner::Shoe);
    RefPtr<DDZCardSprite> sprite = DDZCardSprite::create(&card);
    ASSERT_NE(sprite, nullptr);
    // The colour is taken from the new sprite instead of assumed, since undoing the tint must lead
    // back to exactly this value.
    const Color3 initial = sprite->getColor();

    sprite->setSelected(true);
    EXPECT_TRUE(sprite->getSelected());
    EXPECT_EQ(sprite->getColor(), Color3(220, 220, 220));
    sprite->setSelected(true);  // twice in a row keeps the tint, it does not darken further
    EXPECT_EQ(sprite->getColor(), Color3(220, 220, 220));

    sprite->setSelected(false);
    EXPECT_FALSE(sprite->getSelected());
    EXPECT_EQ(sprite->getColor(), initial);
}

TEST_F(CardSpriteTest, RaisingOnlyKeepsTheFlag) {
    DDZCard card(CardSuit::Suit3, 5, CardOwner::Shoe);
    RefPtr<DDZCardSprite> sprite = DDZCardSprite::create(&card);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(120, 80);
    sprite->setAHead(true);
    EXPECT_TRUE(sprite->getAHead());
    EXPECT_EQ(sprite->getPosition(), Vec2(120, 80));
    EXPECT_EQ(sprite->getColor(), sprite->getBaseColor());
    // A null argument is passed while the card is raised; the flag and position checks that follow
    // would show it if the call disturbed either.
    sprite->showLord(nullptr);
    sprite->setAHead(false);
    EXPECT_FALSE(sprite->getAHead());
    EXPECT_EQ(sprite->getPosition(), Vec2(120, 80));
}

TEST_F(CardSpriteTest, NoSpriteWithoutACardOrWithoutTheSheet) {
    EXPECT_EQ(DDZCardSprite::create(nullptr), nullptr);

    // The cached sheet has to go first, or create could still find it although the asset root now
    // leads nowhere. The fixture builds its own engine for each test, so the bad root ends with
    // this one.
    engine().getTextureCache().removeAllTextures();
    engine().getFiles().setAssetRoot("/nonexistent-quillmoor-assets");
    DDZCard card(CardSuit::Suit0, 9, CardOwner::Shoe);
    EXPECT_EQ(DDZCardSprite::create(&card), nullptr);
}

}  // namespace
