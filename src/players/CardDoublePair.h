#pragma once

#include <vector>

#include "rules/DDZCard.h"

// Two cards of one rank found by a seat's hand analysis.
struct CardDoublePair {
    std::vector<DDZCard*> cards;
    // The rank of the pair (a wild joker inside a pair straight counts as the rank it stands for).
    int score = 0;

    void clear() {
        cards.clear();
        score = 0;
    }
};
