#pragma once

#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Moves the node in a straight line to a position (parent's design points) in seconds.
class MoveTo : public TimedAction {
public:
    // Main thread. Never null.
    static RefPtr<MoveTo> create(double seconds, Vec2 destination);
    void start(Node* target) override;
    void update(float progress) override;

private:
    MoveTo(double seconds, Vec2 destination) : TimedAction(seconds), destination_(destination) {}
    Vec2 from_;
    Vec2 destination_;
};
