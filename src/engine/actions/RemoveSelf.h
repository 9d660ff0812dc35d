#pragma once

#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Removes the node from its parent, at once (it is destroyed if nobody else holds it).
class RemoveSelf : public TimedAction {
public:
    // Main thread. Never null.
    static RefPtr<RemoveSelf> create();
    void update(float progress) override;

private:
    RemoveSelf() : TimedAction(0.0) {}
};
