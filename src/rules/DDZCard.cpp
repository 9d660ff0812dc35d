#include "rules/DDZCard.h"

DDZCard::DDZCard(CardSuit suit, unsigned int score, CardOwner owner)
    : owner(owner), score(static_cast<int>(score)), suit(suit), replaceScore(0) {}

CardOwner DDZCard::getOwner() const {
    return owner;
}
void DDZCard::setOwner(CardOwner value) {
    owner = value;
}
int DDZCard::getScore() const {
    return score;
}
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
