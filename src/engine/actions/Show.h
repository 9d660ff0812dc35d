#pragma once

#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Makes the node visible, at once.
class Show : public TimedAction {
public:
    // Main thread. Never null.
    static RefPtr<Show> create();
    void update(float progress) override;

private:
    Show() : TimedAction(0.0) {}
};
