/*
 * Keeps a card's state as plain values; the setters store whatever they are given.
 */
#include "rules/DDZCard.h"

// The replace score starts at 0, below the lowest rank of 3, until setReplaceScore runs.
DDZCard::DDZCard(CardSuit cardSuit, unsigned int cardScore, CardOwner cardOwner)
    : owner(cardOwner), score(static_cast<int>(cardScore)), suit(cardSuit), replaceScore(0) {}

CardOwner DDZCard::getOwner() const {
    return owner;
}
void DDZCard::setOwner(CardOwner value) {
    owner = value;
}
int DDZCard::getScore() const {
    return score;
}
// Leaves replaceScore untouched; the two change independently.
void DDZCard::setScore(int value) {
    score = value;
}
CardSuit DDZCard::getSuit() const {
    return suit;
}
void DDZCard::setSuit(CardSuit value) {
    suit = value;
}
int DDZCard::getReplaceScore() const {
    return replaceScore;
}
void DDZCard::setReplaceScore(int value) {
    replaceScore = value;
}
