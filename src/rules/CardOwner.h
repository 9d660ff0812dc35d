#pragma once

#include <cstdint>

// A bookkeeping tag on each card; no rule reads it.
enum class CardOwner : int32_t {
    Shoe = 0,
    Unassigned = 2,
};
