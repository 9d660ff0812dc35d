/*
 * Turns rank tokens into card objects and cards back into tokens, so that tests can state hands
 * and results as short strings. make creates the cards and keeps them in the TestHand, handing out
 * plain pointers; describe and rankToken go the other way. The AnalysisText functions render one
 * list of a hand analysis each on top of describe, with one helper for records that store their
 * cards and another for straights that have to append them.
 */
#include "TestHand.h"

#include <sstream>
#include <stdexcept>

#include "rules/CardScore.h"
#include "rules/DDZJokerCard.h"

namespace {
// Ranks are numbered without gaps from kLowest in the order of the table, so "10" at index 7 gives
// kLowest + 7 and "2" ranks above the ace. rankToken reads the same order backwards, so the two
// tables must change together. An unknown token throws, which makes a typing slip in a test row
// fail loudly.
int scoreOf(std::string_view token) {
    static const char* const kRanks[] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"};
    for (int i = 0; i < 13; ++i) {
        if (token == kRanks[i]) return CardScore::kLowest + i;
    }
    if (token == "SJ") return CardScore::kSmallJoker;
    if (token == "BJ") return CardScore::kBigJoker;
    throw std::invalid_argument("unknown card token " + std::string(token));
}

template <class List>
std::string describeRecords(const List& list) {
    std::string text;
    for (const auto& record : list) {
        if (!text.empty()) text += " | ";
        text += TestHand::describe(record->cards);
    }
    return text;
}

template <class List>
std::string describeGroupStraights(const List& list) {
    std::string text;
    for (const auto& record : list) {
        if (!text.empty()) text += " | ";
        // A new vector for each record, because appendCardsTo adds to what is already there; a
        // shared one would repeat the earlier records' cards.
        std::vector<DDZCard*> cards;
        record->appendCardsTo(cards);
        text += TestHand::describe(cards);
    }
    return text;
}
}  // namespace

// Cards come back in token order, unsorted, and an empty string gives an empty vector. The
// pointers stay valid as long as this TestHand lives: later calls add cards and remove none.
std::vector<DDZCard*> TestHand::make(std::string_view tokens) {
    std::vector<DDZCard*> cards;
    std::istringstream words{std::string(tokens)};
    std::string token;
    int suit = 0;
    while (words >> token) {
        const int score = scoreOf(token);
        if (score == CardScore::kSmallJoker) {
            owned.push_back(std::make_unique<DDZJokerCard>(JokerClassify::Small));
        } else if (score == CardScore::kBigJoker) {
            owned.push_back(std::make_unique<DDZJokerCard>(JokerClassify::Big));
        } else {
            // Suits go round in fours and jokers do not use up a turn: in "3 3 4 BJ 5 5" the
            // ordinary cards get suits 0, 1, 2, 3 and 0. Four equal tokens in a row thus get four
            // different suits, and a fifth repeats the first.
            owned.push_back(std::make_unique<DDZCard>(static_cast<CardSuit>(suit++ % 4),
                                                      static_cast<unsigned int>(score), CardOwner::Shoe));
        }
        cards.push_back(owned.back().get());
    }
    return cards;
}

std::string TestHand::rankToken(int score) {
    static const char* const kRanks[] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"};
    if (score >= CardScore::kLowest && score <= CardScore::kTwo) return kRanks[score - CardScore::kLowest];
    if (score == CardScore::kSmallJoker) return "SJ";
    if (score == CardScore::kBigJoker) return "BJ";
    // A score outside the known ranks is printed as a number, so a failing comparison still shows
    // what the card held.
    return std::to_string(score);
}

std::string TestHand::describe(const std::vector<DDZCard*>& cards) {
    std::string text;
    for (const DDZCard* card : cards) {
        if (!text.empty()) text += ' ';
        text += rankToken(card->getScore());
        if (CardScore::isJoker(card->getScore()) && card->getReplaceScore() != card->getScore()) {
            text += '=' + rankToken(card->getReplaceScore());
        }
    }
    return text;
}

namespace AnalysisText {
std::string king4(const HandAnalysis& analysis) {
    return TestHand::describe(analysis.king4Cards);
}
std::string king3(const HandAnalysis& analysis) {
    return TestHand::describe(analysis.king3Cards);
}
std::string bombs(const HandAnalysis& analysis) {
    return describeRecords(analysis.bombs);
}
std::string bombStraights(const HandAnalysis& analysis) {
    return describeGroupStraights(analysis.bombStraights);
}
std::string threePairs(const HandAnalysis& analysis) {
    return describeRecords(analysis.threePairs);
}
std::string threeStraights(const HandAnalysis& analysis) {
    return describeGroupStraights(analysis.threeStraights);
}
std::string singleStraights(const HandAnalysis& analysis) {
    return describeRecords(analysis.singleStraights);
}
std::string doublePairs(const HandAnalysis& analysis) {
    return describeRecords(analysis.doublePairs);
}
std::string doubleStraights(const HandAnalysis& analysis) {
    return describeGroupStraights(analysis.doubleStraights);
}
std::string rest(const HandAnalysis& analysis) {
    return TestHand::describe(analysis.restCards);
}

std::string all(const HandAnalysis& analysis) {
    return king4(analysis) + " / " + king3(analysis) + " / " + bombs(analysis) + " / " +
           bombStraights(analysis) + " / " + threePairs(analysis) + " / " + threeStraights(analysis) + " / " +
           singleStraights(analysis) + " / " + doublePairs(analysis) + " / " + doubleStraights(analysis) +
           " / " + rest(analysis);
}

// Nothing is filtered, so a card held by two lists appears twice in the result. Callers that check
// for exactly one place per card depend on that.
std::vector<DDZCard*> allCards(const HandAnalysis& analysis) {
    std::vector<DDZCard*> cards(analysis.king4Cards);
    cards.insert(cards.end(), analysis.king3Cards.begin(), analysis.king3Cards.end());
    auto addRecords = [&cards](const auto& list) {
        for (const auto& record : list) cards.insert(cards.end(), record->cards.begin(), record->cards.end());
    };
    auto addGroupStraights = [&cards](const auto& list) {
        for (const auto& record : list) record->appendCardsTo(cards);
    };
    addRecords(analysis.bombs);
    addGroupStraights(analysis.bombStraights);
    addRecords(analysis.threePairs);
    addGroupStraights(analysis.threeStraights);
    addRecords(analysis.singleStraights);
    addRecords(analysis.doublePairs);
    addGroupStraights(analysis.doubleStraights);
    cards.insert(cards.end(), analysis.restCards.begin(), analysis.restCards.end());
    return cards;
}
}  // namespace AnalysisText
