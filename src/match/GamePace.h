#pragma once

#include <chrono>
#include <stop_token>

// Every pause of the game thread goes through one pace, so the game waits on the real clock
// while tools and tests run a whole deal without waiting. A stop request on `stop` must end a
// pause at once.
class GamePace {
public:
    virtual ~GamePace() = default;

    // Waits up to `duration` (game thread). Returns false when `stop` is (or becomes) requested,
    // true when the pause ran out without a stop. A zero or negative duration does not wait.
    virtual bool pause(std::chrono::milliseconds duration, const std::stop_token& stop) = 0;
};
