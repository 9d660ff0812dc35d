#pragma once

#include <initializer_list>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Runs actions one after another; its duration is their sum. Time left over when one ends
// goes to the next, so values at a given time are exact.
class Sequence : public TimedAction {
public:
    // Main thread. Null entries are skipped; never null (an empty sequence ends at once).
    static RefPtr<Sequence> create(std::vector<RefPtr<TimedAction>> actions);
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<TimedAction>> actions);
    void start(Node* target) override;
    void step(double dt) override;
    void update(float progress) override;
    void stop() override;

private:
    explicit Sequence(std::vector<RefPtr<TimedAction>> actions, double duration);
    void showAtTime(double t);

    std::vector<RefPtr<TimedAction>> actions_;
    std::vector<double> startTimes_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};
