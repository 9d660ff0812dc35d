#pragma once

#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Runs an action with power ease-in-out timing of a rate: f(t) = (2t)^rate / 2 for t < 0.5,
// 1 - (2 - 2t)^rate / 2 after.
class EaseInOut : public TimedAction {
public:
    // Main thread. Null if action is null.
    static RefPtr<EaseInOut> create(RefPtr<TimedAction> action, float rate);
    void start(Node* target) override;
    void update(float progress) override;
    void stop() override;
    // Any thread. The easing curve itself.
    static float ease(float t, float rate);

private:
    EaseInOut(RefPtr<TimedAction> action, float rate);
    RefPtr<TimedAction> inner_;
    float rate_;
};
