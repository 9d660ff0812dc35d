#pragma once

#include <memory>
#include <vector>

#include "players/CardBomb.h"

// Three or more bombs of consecutive ranks found by a seat's hand analysis (of one size, except
// in the QianBian room).
struct CardBombStraight {
    // The bombs, ascending; owned.
    std::vector<std::unique_ptr<CardBomb>> bombList;
    int firstScore = 0;
    int lastScore = 0;

    // Drops the groups (the analysis hands them back to its pools first) and the scores.
    void clear() {
        bombList.clear();
        firstScore = 0;
        lastScore = 0;
    }

    // Appends the cards of every bomb, lowest bomb first.
    void appendCardsTo(std::vector<DDZCard*>& out) const {
        for (const auto& bomb : bombList) out.insert(out.end(), bomb->cards.begin(), bomb->cards.end());
    }
};
