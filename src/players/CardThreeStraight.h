#pragma once

#include <memory>
#include <vector>

#include "players/CardThreePair.h"

// Triples of consecutive ranks (three or more; two in the JingBao room) found by a seat's hand
// analysis.
struct CardThreeStraight {
    // The triples, ascending; owned.
    std::vector<std::unique_ptr<CardThreePair>> threes;
    int firstScore = 0;
    int lastScore = 0;

    // Drops the groups (the analysis hands them back to its pools first) and the scores.
    void clear() {
        threes.clear();
        firstScore = 0;
        lastScore = 0;
    }

    // Appends the cards of every triple, lowest triple first.
    void appendCardsTo(std::vector<DDZCard*>& out) const {
        for (const auto& three : threes) out.insert(out.end(), three->cards.begin(), three->cards.end());
    }
};
