#include "engine/actions/TimedAction.h"

#include <algorithm>

namespace {
// Steps add up in floating point; an action this close to its end counts as ended.
constexpr double kEndTolerance = 1e-9;
}  // namespace

TimedAction::TimedAction(double duration) : duration_(std::max(0.0, duration)) {}

void TimedAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0;
    firstStep_ = true;
}

void TimedAction::step(double dt) {
    firstStep_ = false;
    elapsed_ += std::max(0.0, dt);
    if (elapsed_ >= duration_ - kEndTolerance) {
        update(1.0f);
    } else {
        update(static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0)));
    }
}

bool TimedAction::isDone() const {
    return !firstStep_ && elapsed_ >= duration_ - kEndTolerance;
}
