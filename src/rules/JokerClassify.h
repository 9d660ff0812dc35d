#pragma once

#include <cstdint>

// Which of the two jokers a DDZJokerCard is.
enum class JokerClassify : int32_t {
    Big = 0,
    Small = 1,
};
