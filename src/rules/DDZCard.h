#pragma once

#include "rules/CardOwner.h"
#include "rules/CardSuit.h"

// One physical card. Cards are created once by DDZCardMgr and never copied: every list elsewhere
// holds borrowed pointers, and removing a card from a list compares pointers.
class DDZCard {
public:
    DDZCard(CardSuit suit, unsigned int score, CardOwner owner);
    virtual ~DDZCard() = default;
    DDZCard(const DDZCard&) = delete;
    DDZCard& operator=(const DDZCard&) = delete;

    virtual CardOwner getOwner() const;
    virtual void setOwner(CardOwner owner);
    virtual int getScore() const;
    virtual void setScore(int score);
    virtual CardSuit getSuit() const;
    virtual void setSuit(CardSuit suit);
    // The rank a wild joker currently stands for; written by the run checks.
    virtual int getReplaceScore() const;
    virtual void setReplaceScore(int score);

private:
    CardOwner owner;
    int score;
    CardSuit suit;
    int replaceScore;
};
