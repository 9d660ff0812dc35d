#pragma once

#include <condition_variable>
#include <mutex>

#include "match/GamePace.h"

// The game's pace: waits on the steady clock and wakes as soon as the deal is stopped.
class RealGamePace : public GamePace {
public:
    bool pause(std::chrono::milliseconds duration, const std::stop_token& stop) override;

private:
    std::mutex mutex;
    std::condition_variable_any wake;
};
