#pragma once

#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Turns the node by degrees (clockwise positive) in seconds, from its rotation at start.
class RotateBy : public TimedAction {
public:
    // Main thread. Never null.
    static RefPtr<RotateBy> create(double seconds, float degrees);
    void start(Node* target) override;
    void update(float progress) override;

private:
    RotateBy(double seconds, float degrees) : TimedAction(seconds), degrees_(degrees) {}
    float from_ = 0.0f;
    float degrees_;
};
