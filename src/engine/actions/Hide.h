#pragma once

#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Makes the node invisible, at once.
class Hide : public TimedAction {
public:
    // Main thread. Never null.
    static RefPtr<Hide> create();
    void update(float progress) override;

private:
    Hide() : TimedAction(0.0) {}
};
