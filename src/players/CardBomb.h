#pragma once

#include <vector>

#include "rules/DDZCard.h"

// Four to eight cards of one rank found by a seat's hand analysis.
struct CardBomb {
    std::vector<DDZCard*> cards;
    int score = 0;

    void clear() {
        cards.clear();
        score = 0;
    }
};
