#pragma once

// Who decides a seat's plays.
enum class PlayerHandler : int {
    AI = 0,
    User = 1,
};
