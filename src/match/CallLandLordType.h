#pragma once

// A bid; the game has no bidding, so every seat keeps None.
enum class CallLandLordType : int {
    None = 0,
};
