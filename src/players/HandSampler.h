#pragma once

#include <array>
#include <vector>

#include "players/ExpertPosition.h"

class DDZCardMgr;
class GameRandom;

// Deals the cards a seat cannot see into the other three hands: each hand gets exactly the count
// it holds, and a seat that passed on a single or a pair gets no card that would have beaten it
// (outside ranks it may hold as a bomb) as long as another seat can take that card.
class HandSampler {
public:
    using Hands = std::array<std::vector<int>, ExpertPosition::kSeatCount>;

    // `scores` gives each card index its rank (the deck's master list).
    explicit HandSampler(std::vector<int> scores);

    // One deal of position.unseen consistent with the position, the deciding seat's hand as it is.
    void sample(const ExpertPosition& position, GameRandom& random, Hands& hands);

private:
    bool isForbidden(const ExpertPosition& position, int seat, int card, const std::vector<int>& held) const;

    std::vector<int> scores;
    std::vector<int> order;
};
