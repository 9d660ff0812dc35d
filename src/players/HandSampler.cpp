#include "players/HandSampler.h"

#include <algorithm>
#include <utility>

#include "rules/GameRandom.h"

HandSampler::HandSampler(std::vector<int> cardScores) : scores(std::move(cardScores)) {}

bool HandSampler::isForbidden(const ExpertPosition& position, int seat, int card,
                              const std::vector<int>& held) const {
    const int score = scores[static_cast<std::size_t>(card)];
    for (const ExpertPosition::Pass& pass : position.passesSeen) {
        if (pass.seat != seat || score <= pass.score) continue;
        if (pass.type == CardComboType::Single) return true;
        if (pass.type == CardComboType::DoublePair) {
            const bool pairs = std::any_of(held.begin(), held.end(), [&](int other) {
                return scores[static_cast<std::size_t>(other)] == score;
            });
            if (pairs) return true;
        }
    }
    return false;
}

void HandSampler::sample(const ExpertPosition& position, GameRandom& random, Hands& hands) {
    for (auto& hand : hands) hand.clear();
    hands[static_cast<std::size_t>(position.seat)] = position.ownHand;
    std::array<int, ExpertPosition::kSeatCount> room{};
    for (int seat = 0; seat < ExpertPosition::kSeatCount; ++seat) {
        if (seat != position.seat)
            room[static_cast<std::size_t>(seat)] = position.handCounts[static_cast<std::size_t>(seat)];
    }
    // 1. A random order of the unseen cards (Fisher-Yates through the seeded generator).
    order = position.unseen;
    for (std::size_t i = order.size(); i > 1; --i) {
        const std::size_t j = static_cast<std::size_t>(random.below(static_cast<int>(i)));
        std::swap(order[i - 1], order[j]);
    }
    // 2. Cards some seat may not hold go first, while the others still have room for them.
    std::stable_partition(order.begin(), order.end(), [&](int card) {
        for (int seat = 0; seat < ExpertPosition::kSeatCount; ++seat) {
            if (seat != position.seat && isForbidden(position, seat, card, {})) return true;
        }
        return false;
    });
    // 3. Each card to a seat with room, chosen in proportion to the room left, among the seats
    //    that may hold it (any seat with room when none may).
    for (int card : order) {
        int total = 0;
        std::array<int, ExpertPosition::kSeatCount> weight{};
        for (int seat = 0; seat < ExpertPosition::kSeatCount; ++seat) {
            const std::size_t s = static_cast<std::size_t>(seat);
            if (room[s] > 0 && !isForbidden(position, seat, card, hands[s])) weight[s] = room[s];
            total += weight[s];
        }
        if (total == 0) {
            for (std::size_t s = 0; s < room.size(); ++s) weight[s] = room[s];
            for (int w : weight) total += w;
        }
        if (total == 0) break;
        int pick = random.below(total);
        std::size_t chosen = 0;
        while (pick >= weight[chosen]) pick -= weight[chosen++];
        hands[chosen].push_back(card);
        --room[chosen];
    }
}
