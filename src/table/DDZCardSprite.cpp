/*
 * Cuts a card's face out of the shared sheet and tints it while it is selected. The score picks
 * the column and the suit picks the row; initWithCard turns that cell into a sprite frame, and
 * setSelected then switches between the tint and the colour recorded there.
 */
#include "table/DDZCardSprite.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/SpriteFrame.h"
#include "rules/CardScore.h"
#include "rules/DDZCard.h"

namespace {

constexpr int kJokerColumn = 13;
constexpr int kKingScore = 13;

// Aces and twos lead the sheet's rows; 3 ... K follow in order; both jokers share the last column.
int columnOfScore(int score) {
    if (score == CardScore::kAce) return 0;
    if (score == CardScore::kTwo) return 1;
    // Columns 0 and 1 are taken by ace and two, so 3 lands in column 2 and a king (13) in column
    // 12.
    if (score >= CardScore::kLowest && score <= kKingScore) return score - 1;
    if (score == CardScore::kSmallJoker || score == CardScore::kBigJoker) return kJokerColumn;
    return 0;
}

float rowTopOfSuit(CardSuit suit) {
    // The jokers share their row tops with Suit2 and Suit3; column 13 keeps the cells apart.
    switch (suit) {
        case CardSuit::Suit0:
            return 348.0f;
        case CardSuit::Suit1:
            return 232.0f;
        case CardSuit::Suit2:
            return 0.0f;
        case CardSuit::Suit3:
            return 116.0f;
        case CardSuit::BigJoker:
            return 0.0f;
        case CardSuit::SmallJoker:
            return 116.0f;
    }
    return 0.0f;
}

}  // namespace

RefPtr<DDZCardSprite> DDZCardSprite::create(DDZCard* card) {
    RefPtr<DDZCardSprite> sprite(new DDZCardSprite());
    if (!sprite->initWithCard(card)) return nullptr;
    return sprite;
}

Rect DDZCardSprite::getCardCellRect(int score, CardSuit suit) {
    // A ten of Suit3 is in column 9, so its cell starts at x 864, y 116.
    return Rect(static_cast<float>(columnOfScore(score)) * kCellWidth, rowTopOfSuit(suit), kCellWidth,
                kCellHeight);
}

bool DDZCardSprite::initWithCard(DDZCard* shown) {
    card = shown;
    if (!card) {
        EngineLog::warn("card", "a card sprite needs a card");
        return false;
    }
    Engine* engine = Engine::current();
    Texture* texture = engine ? engine->getTextureCache().addImage(kCardSheetFile) : nullptr;
    if (!texture) return false;
    const Rect cell = getCardCellRect(card->getScore(), card->getSuit());
    const bool initialised = initWithSpriteFrame(SpriteFrame::createWithTexture(texture, cell).get());
    // Read before any tint is set; recorded later, it could hold the tint, and setSelected(false)
    // would no longer remove it.
    baseColor = getColor();
    return initialised;
}

void DDZCardSprite::setSelected(bool flag) {
    selected = flag;
    setColor(flag ? kSelectedTint : baseColor);
}
