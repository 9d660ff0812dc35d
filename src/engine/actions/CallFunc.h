#pragma once

#include <functional>

#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Calls a function once, at once (duration 0). The function may remove the node or stop the
// action; the scheduler keeps both alive until the call returns.
class CallFunc : public TimedAction {
public:
    // Main thread. Never null (an empty function does nothing).
    static RefPtr<CallFunc> create(std::function<void()> function);
    void start(Node* target) override;
    void update(float progress) override;

private:
    explicit CallFunc(std::function<void()> function) : TimedAction(0.0), function_(std::move(function)) {}
    std::function<void()> function_;
    bool called_ = false;
};
