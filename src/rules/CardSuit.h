#pragma once

#include <cstdint>

// The suit only picks the card picture; no rule reads it. Value 4 is unused.
enum class CardSuit : int32_t {
    Suit0 = 0,
    Suit1 = 1,
    Suit2 = 2,
    Suit3 = 3,
    BigJoker = 5,
    SmallJoker = 6,
};
