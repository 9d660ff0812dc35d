#pragma once

#include "engine/actions/Action.h"

// An action of a fixed duration (seconds). Subclasses implement update(progress), progress
// 0..1 of the duration; a duration of 0 jumps to 1 at its first step. Main thread only.
class TimedAction : public Action {
public:
    void start(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;

    // Main thread. Shows the state at progress (0..1, may be eased outside 0..1 briefly).
    virtual void update(float progress) = 0;
    // Main thread. Seconds the action lasts.
    double getDuration() const { return duration_; }

protected:
    explicit TimedAction(double duration);
    double duration_;
    double elapsed_ = 0.0;
    bool firstStep_ = true;
};
