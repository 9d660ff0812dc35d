#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "rules/DDZCard.h"

// The small list operations the seats share. Hands hold at most a few dozen cards: insertion
// sorts are fast, allocate nothing and keep equal scores in their order, so a seat's choices do
// not depend on the standard library's sort.
namespace HandSort {
inline void sortCards(std::vector<DDZCard*>& cards) {
    for (std::size_t i = 1; i < cards.size(); ++i) {
        DDZCard* card = cards[i];
        std::size_t j = i;
        while (j > 0 && cards[j - 1]->getScore() > card->getScore()) {
            cards[j] = cards[j - 1];
            --j;
        }
        cards[j] = card;
    }
}

// Sorts records by key(record), keeping records with equal keys in their order.
template <class List, class Key>
void sortRecords(List& list, Key key) {
    for (std::size_t i = 1; i < list.size(); ++i) {
        auto record = std::move(list[i]);
        std::size_t j = i;
        while (j > 0 && key(*list[j - 1]) > key(*record)) {
            list[j] = std::move(list[j - 1]);
            --j;
        }
        list[j] = std::move(record);
    }
}

// Inserts `card` before the first card whose score is at least its own.
inline void insertCard(std::vector<DDZCard*>& cards, DDZCard* card) {
    std::size_t at = 0;
    while (at < cards.size() && cards[at]->getScore() < card->getScore()) ++at;
    cards.insert(cards.begin() + static_cast<std::ptrdiff_t>(at), card);
}
}  // namespace HandSort
