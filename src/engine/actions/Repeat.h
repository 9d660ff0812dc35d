#pragma once

#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Runs an action times times in a row (restarting it each time).
class Repeat : public TimedAction {
public:
    // Main thread. Null if action is null.
    static RefPtr<Repeat> create(RefPtr<TimedAction> action, unsigned times);
    void start(Node* target) override;
    void step(double dt) override;
    void update(float progress) override;
    void stop() override;

private:
    Repeat(RefPtr<TimedAction> action, unsigned times);
    void showAtTime(double t);
    RefPtr<TimedAction> inner_;
    unsigned times_;
    unsigned finished_ = 0;
};
