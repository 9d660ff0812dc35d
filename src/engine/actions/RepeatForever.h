#pragma once

#include "engine/RefPtr.h"
#include "engine/actions/Action.h"
#include "engine/actions/TimedAction.h"

// Runs an action again and again until stopped (never done).
class RepeatForever : public Action {
public:
    // Main thread. Null if action is null.
    static RefPtr<RepeatForever> create(RefPtr<TimedAction> action);
    void start(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    explicit RepeatForever(RefPtr<TimedAction> action) : inner_(std::move(action)) {}
    RefPtr<TimedAction> inner_;
    double elapsedInLoop_ = 0.0;
};
