#pragma once

#include <algorithm>
#include <vector>

#include "rules/DDZCard.h"

// The one card order of the game: ascending score, unstable (equal scores keep no defined order).
namespace CardList {
inline bool lowerScore(const DDZCard* a, const DDZCard* b) {
    return a->getScore() < b->getScore();
}

inline void sortByScore(std::vector<DDZCard*>& cards) {
    std::sort(cards.begin(), cards.end(), lowerScore);
}

inline bool isSortedByScore(const std::vector<DDZCard*>& cards) {
    return std::is_sorted(cards.begin(), cards.end(), lowerScore);
}

// Removes the first occurrence of that very card (pointer comparison); false when absent.
inline bool removeCard(std::vector<DDZCard*>& cards, const DDZCard* card) {
    const auto found = std::find(cards.begin(), cards.end(), card);
    if (found == cards.end()) return false;
    cards.erase(found);
    return true;
}
}  // namespace CardList
