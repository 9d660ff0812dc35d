#pragma once

#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Moves the node by a displacement (design points) in seconds, from where it is at start.
class MoveBy : public TimedAction {
public:
    // Main thread. Never null.
    static RefPtr<MoveBy> create(double seconds, Vec2 displacement);
    void start(Node* target) override;
    void update(float progress) override;

private:
    MoveBy(double seconds, Vec2 displacement) : TimedAction(seconds), displacement_(displacement) {}
    Vec2 from_;
    Vec2 displacement_;
};
