#pragma once

#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Scales the node to the given scale, both axes, in seconds.
class ScaleTo : public TimedAction {
public:
    // Main thread. Both axes to scale. Never null.
    static RefPtr<ScaleTo> create(double seconds, float scale);
    void start(Node* target) override;
    void update(float progress) override;

private:
    ScaleTo(double seconds, float sx, float sy) : TimedAction(seconds), toX_(sx), toY_(sy) {}
    float fromX_ = 1.0f, fromY_ = 1.0f, toX_, toY_;
};
