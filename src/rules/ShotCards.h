#pragma once

#include <vector>

#include "rules/CardComboType.h"
#include "rules/DDZCard.h"

// The record of one play: its cards in validated order and what they are. A fresh record is a
// pass with no cards.
struct ShotCards {
    std::vector<DDZCard*> cards;
    CardComboType type = CardComboType::Pass;
    // The identifying rank: lowest card, the triple's rank for three with a pair, 65534 for jokers.
    int firstScore = 0;
    // The top rank: top of a run, highest card of a group, 65535 for a joker bomb.
    int lastScore = 0;
    // Number of cards; 3 for three with a pair.
    unsigned long cardCount = 0;
};
