#pragma once

#include <initializer_list>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Runs actions together; its duration is the longest one's.
class Spawn : public TimedAction {
public:
    // Main thread. Null entries are skipped; never null.
    static RefPtr<Spawn> create(std::vector<RefPtr<TimedAction>> actions);
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<TimedAction>> actions);
    void start(Node* target) override;
    void step(double dt) override;
    void update(float progress) override;
    void stop() override;

private:
    explicit Spawn(std::vector<RefPtr<TimedAction>> actions, double duration);
    void showAtTime(double t);
    std::vector<RefPtr<TimedAction>> actions_;
};
