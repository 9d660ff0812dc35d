#pragma once

// The team of a seat: partners sit opposite (seats 0 and 2, seats 1 and 3).
enum class PlayerIdentity : int {
    Team0 = 0,
    Team1 = 1,
};
