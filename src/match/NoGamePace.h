#pragma once

#include "match/GamePace.h"

// A pace without pauses, for tools and tests: a whole deal runs as fast as the code allows.
class NoGamePace : public GamePace {
public:
    bool pause(std::chrono::milliseconds duration, const std::stop_token& stop) override;
};
