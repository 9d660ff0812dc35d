#pragma once

#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Does nothing for seconds (a pause inside a sequence).
class DelayTime : public TimedAction {
public:
    // Main thread. Never null.
    static RefPtr<DelayTime> create(double seconds);
    void update(float) override {}

private:
    explicit DelayTime(double seconds) : TimedAction(seconds) {}
};
