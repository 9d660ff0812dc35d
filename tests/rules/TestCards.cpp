/*
 * Turns rank tokens into card objects for tests and turns selections back into tokens, so that
 * expected results can be written as short text. make() splits on white space and hands each token
 * to makeOne(), which stores the new card in the owned list and returns a plain pointer to it. The
 * scores used in both directions must agree, with 3 to 15 standing for the ranks "3" up to "2".
 */
#include "TestCards.h"

#include <sstream>
#include <stdexcept>

#include "rules/CardScore.h"
#include "rules/DDZJokerCard.h"

namespace {
int scoreOfToken(std::string_view token) {
    static const char* kRanks[] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"};
    for (int i = 0; i < 13; ++i) {
        // The position in the list gives the score: "J" is at index 8 and scores 11, "2" is at
        // index 12 and scores 15.
        if (token == kRanks[i]) return 3 + i;
    }
    throw std::invalid_argument("bad test token " + std::string(token));
}
}  // namespace

DDZCard* TestCards::makeOne(std::string_view token) {
    if (token == "SJ") {
        owned.push_back(std::make_unique<DDZJokerCard>(JokerClassify::Small));
    } else if (token == "BJ") {
        owned.push_back(std::make_unique<DDZJokerCard>(JokerClassify::Big));
    } else {
        // Suits go round by the number of cards made so far, jokers included, so four equal ranks
        // in a row get four different suits and a fifth repeats the first.
        const int suit = static_cast<int>(owned.size() % 4);
        owned.push_back(std::make_unique<DDZCard>(
            static_cast<CardSuit>(suit), static_cast<unsigned int>(scoreOfToken(token)), CardOwner::Shoe));
    }
    // The pointer stays valid until this TestCards is destroyed, even as more cards are made.
    return owned.back().get();
}

std::vector<DDZCard*> TestCards::make(std::string_view tokens) {
    std::vector<DDZCard*> cards;
    std::istringstream in{std::string(tokens)};
    std::string token;
    while (in >> token) cards.push_back(makeOne(token));
    return cards;
}

std::string TestCards::rankToken(int score) {
    static const char* kRanks[] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"};
    if (score >= 3 && score <= 15) return kRanks[score - 3];
    if (score == CardScore::kSmallJoker) return "SJ";
    if (score == CardScore::kBigJoker) return "BJ";
    return std::to_string(score);
}

std::string TestCards::describe(const std::vector<DDZCard*>& cards) {
    std::string text;
    for (const DDZCard* card : cards) {
        if (!text.empty()) text += ' ';
        text += rankToken(card->getScore());
        // A joker whose replace score equals its own score is written plainly, without the "="
        // part.
        if (CardScore::isJoker(card->getScore()) && card->getReplaceScore() != card->getScore()) {
            text += "=" + rankToken(card->getReplaceScore());
        }
    }
    return text;
}
