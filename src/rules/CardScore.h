#pragma once

// Scores are the only thing the rules compare: 3..13 for 3..K, 14 for A, 15 for 2, then the jokers
// far above so that "rank + 1" never turns an ordinary card into a joker.
namespace CardScore {
constexpr int kLowest = 3;
constexpr int kAce = 14;
constexpr int kTwo = 15;
constexpr int kSmallJoker = 65534;
constexpr int kBigJoker = 65535;

constexpr bool isJoker(int score) {
    return score >= kSmallJoker;
}
}  // namespace CardScore
