#pragma once

#include "match/DDZCardMutual.h"
#include "match/DDZPlayer.h"
#include "rules/DDZCardMgr.h"

// A seat that takes real hands from a shoe, leads its lowest card and beats a single with its
// lowest higher card, telling the table as a computer seat does: whole deals from real shuffles.
class LowestCardSeat : public DDZPlayer {
public:
    explicit LowestCardSeat(DDZCardMgr& cardShoe) : shoe(cardShoe) {}

    void getHandCards() override { handCards = shoe.getHandCards(); }

    void shotCardOwn() override {
        playCard(0);
        if (DDZCardMutual* table = getMutual()) table->shotCardOwn(this, {});
    }

    bool followCardOwn(ShotCards& last) override {
        shotCards.cards.clear();
        bool played = false;
        for (size_t index = 0; index < handCards.size() && !played; ++index) {
            if (handCards[index]->getScore() > last.firstScore) {
                playCard(index);
                played = true;
            }
        }
        if (DDZCardMutual* table = getMutual()) table->followCardOwn(this, {});
        return played;
    }

private:
    void playCard(size_t index) {
        DDZCard* card = handCards[index];
        handCards.erase(handCards.begin() + static_cast<long>(index));
        shotCards.cards = {card};
        shotCards.type = CardComboType::Single;
        shotCards.firstScore = shotCards.lastScore = card->getScore();
        shotCards.cardCount = 1;
    }

    DDZCardMgr& shoe;
};
