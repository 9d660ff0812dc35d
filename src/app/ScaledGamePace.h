#pragma once

#include <memory>

#include "match/GamePace.h"

// A pace that waits a fixed share of every pause on another pace: the program's --fast mode
// plays deals at a tenth of their pauses, still visibly, so a demo or a check sees whole deals
// in seconds.
class ScaledGamePace : public GamePace {
public:
    // share: 0 (no pause) .. 1 (as asked); values outside are clamped.
    ScaledGamePace(std::shared_ptr<GamePace> inner, double share);

    bool pause(std::chrono::milliseconds duration, const std::stop_token& stop) override;

    // The pause that a request of `duration` becomes at `share` (rounded down to whole ms).
    static std::chrono::milliseconds scaled(std::chrono::milliseconds duration, double share);

private:
    std::shared_ptr<GamePace> inner;
    double share;
};
