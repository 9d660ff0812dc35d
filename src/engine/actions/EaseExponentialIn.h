#pragma once

#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Runs an action with exponential ease-in timing: slow at first, fast at the end
// (f(t) = 2^(10(t-1)), with f(0) = 0 and f(1) = 1).
class EaseExponentialIn : public TimedAction {
public:
    // Main thread. Null if action is null.
    static RefPtr<EaseExponentialIn> create(RefPtr<TimedAction> action);
    void start(Node* target) override;
    void update(float progress) override;
    void stop() override;
    // Any thread. The easing curve itself.
    static float ease(float t);

private:
    explicit EaseExponentialIn(RefPtr<TimedAction> action);
    RefPtr<TimedAction> inner_;
};
