#pragma once

#include <memory>
#include <vector>

#include "players/CardDoublePair.h"

// Three or more pairs of consecutive ranks found by a seat's hand analysis.
struct CardDoubleStraight {
    // The pairs, ascending; owned.
    std::vector<std::unique_ptr<CardDoublePair>> pairs;
    int firstScore = 0;
    int lastScore = 0;

    // Drops the groups (the analysis hands them back to its pools first) and the scores.
    void clear() {
        pairs.clear();
        firstScore = 0;
        lastScore = 0;
    }

    // Appends the cards of every pair, lowest pair first.
    void appendCardsTo(std::vector<DDZCard*>& out) const {
        for (const auto& pair : pairs) out.insert(out.end(), pair->cards.begin(), pair->cards.end());
    }
};
