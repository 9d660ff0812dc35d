/*
 * Builds the two decks once and deals hands out of them. shoe holds what can still be drawn and
 * shrinks as hands are dealt, while master keeps the full set for refilling the shoe and for
 * deletion, so a new match needs a reset and no new cards.
 */
#include "rules/DDZCardMgr.h"

#include "rules/CardList.h"
#include "rules/CardScore.h"
#include "rules/DDZJokerCard.h"
#include "rules/GameRandom.h"

DDZCardMgr* DDZCardMgr::getInstance() {
    static DDZCardMgr* instance = new DDZCardMgr();
    return instance;
}

DDZCardMgr::~DDZCardMgr() {
    deleteSpareCards();
    for (DDZCard* card : master) delete card;
}

void DDZCardMgr::initCardSet() {
    if (!shoe.empty()) return;
    // Deck 1 then deck 2: 3..2 in four suits each, then the small and the big joker.
    appendDeck();
    appendDeck();
    master = shoe;
}

void DDZCardMgr::appendDeck() {
    // Thirteen scores in four suits plus two jokers make 54 cards, so two calls give 108.
    for (int score = CardScore::kLowest; score <= CardScore::kTwo; ++score) {
        for (int suit = 0; suit < 4; ++suit) {
            appendToShoe(new DDZCard(static_cast<CardSuit>(suit), static_cast<unsigned int>(score),
                                     CardOwner::Unassigned));
        }
    }
    appendToShoe(new DDZJokerCard(JokerClassify::Small));
    appendToShoe(new DDZJokerCard(JokerClassify::Big));
}

void DDZCardMgr::appendToShoe(DDZCard* card) {
    card->setOwner(CardOwner::Shoe);
    shoe.push_back(card);
}

void DDZCardMgr::deleteSpareCards() {
    for (DDZCard* card : spare) delete card;
    spare.clear();
}

void DDZCardMgr::resetCardSet() {
    shoe = master;
    deleteSpareCards();
}

void DDZCardMgr::clean() {
    resetCardSet();
}

std::vector<DDZCard*> DDZCardMgr::getHandCards() {
    std::vector<DDZCard*> hand;
    // Three draws of 27 leave 27 of the 108, which the fourth hand takes whole. They also stay in
    // the shoe, so a further hand without a reset would repeat them.
    if (static_cast<int>(shoe.size()) > kHandSize) {
        hand.reserve(kHandSize);
        GameRandom& random = GameRandom::shared();
        for (int i = 0; i < kHandSize; ++i) {
            const int index = random.below(static_cast<int>(shoe.size()));
            hand.push_back(shoe[static_cast<size_t>(index)]);
            // Erasing the drawn slot keeps a card from being dealt twice.
            shoe.erase(shoe.begin() + index);
        }
    } else {
        hand = shoe;
    }
    CardList::sortByScore(hand);
    return hand;
}
