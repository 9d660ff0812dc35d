#pragma once

#include "engine/Color3.h"
#include "engine/Rect.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "rules/CardSuit.h"

class DDZCard;
class DDZPlayer;

// The face of one playing card, cut from the card sheet "images/card.png" (a grid of 96 x 116
// cells, 14 columns by 4 rows), with the two flags the human hand uses while the player
// selects: `selected` (tinted during a slide) and `aHead` (raised for the next play). The sprite
// borrows its card; it holds nothing else of the game. Main thread only.
class DDZCardSprite : public Sprite {
public:
    static constexpr const char* kCardSheetFile = "images/card.png";
    static constexpr float kCellWidth = 96.0f;
    static constexpr float kCellHeight = 116.0f;
    // The tint of a card under the player's sliding finger.
    static constexpr Color3 kSelectedTint{220, 220, 220};

    // A sprite showing card; null when card is null or the card sheet cannot be loaded.
    static RefPtr<DDZCardSprite> create(DDZCard* card);

    // The cell of the card sheet (pixels, top-left origin) that shows a card of score and suit.
    // An unknown score uses the first column; an unknown suit the top row.
    static Rect getCardCellRect(int score, CardSuit suit);

    virtual bool getSelected() const { return selected; }
    // Tints the face light grey while true; gives back the colour it had after initWithCard.
    virtual void setSelected(bool flag);
    virtual bool getAHead() const { return aHead; }
    // Only the flag: raising the card on screen is the table's work.
    virtual void setAHead(bool flag) { aHead = flag; }
    virtual bool initWithCard(DDZCard* card);

    // Cards carry no owner mark in this game; kept so the table can call it after creating a card.
    void showLord(DDZPlayer* owner) {}

    // The card shown (not owned), or null.
    DDZCard* getCard() const { return card; }
    // The colour recorded right after initialisation.
    Color3 getBaseColor() const { return baseColor; }

protected:
    DDZCardSprite() = default;

private:
    bool selected = false;
    bool aHead = false;
    DDZCard* card = nullptr;
    Color3 baseColor;
};
