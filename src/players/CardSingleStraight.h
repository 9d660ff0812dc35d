#pragma once

#include <vector>

#include "rules/DDZCard.h"

// A run of single ranks (five or more) found by a seat's hand analysis. At most one wild joker
// stands in it, for the rank its replace score names.
struct CardSingleStraight {
    // The run, ascending by effective score.
    std::vector<DDZCard*> cards;
    // Working space of the straight finder: duplicates of ranks already in `cards`, set aside
    // while scanning. Empty once a straight has been handed out.
    std::vector<DDZCard*> spareCards;
    // Effective scores of the first and the last card.
    int firstScore = 0;
    int lastScore = 0;

    void clear() {
        cards.clear();
        spareCards.clear();
        firstScore = 0;
        lastScore = 0;
    }
};
