/*
 * Plays the inner action round after round on one running clock. Both step and update hand a time
 * to showAtTime, which finishes due rounds and shows the current one in part.
 */
#include "engine/actions/Repeat.h"

namespace {
// Keeps rounding in summed times from delaying the end of a round.
constexpr double kEndTolerance = 1e-9;
}

RefPtr<Repeat> Repeat::create(RefPtr<TimedAction> action, unsigned times) {
    if (!action) return nullptr;
    return RefPtr<Repeat>(new Repeat(std::move(action), times));
}

Repeat::Repeat(RefPtr<TimedAction> action, unsigned times)
    : TimedAction(action->getDuration() * times), inner_(std::move(action)), times_(times) {}

void Repeat::start(Node* target) {
    TimedAction::start(target);
    finished_ = 0;
    // With zero times the inner action is not started, and showAtTime does nothing.
    if (times_ > 0) inner_->start(target);
}

void Repeat::step(double dt) {
    firstStep_ = false;
    elapsed_ += dt > 0.0 ? dt : 0.0;
    showAtTime(elapsed_);
}

void Repeat::update(float progress) {
    showAtTime(static_cast<double>(progress) * duration_);
}

// Completes every round that ends by time t (restarting the inner action for the next one).
void Repeat::showAtTime(double t) {
    const double length = inner_->getDuration();
    // The target is tested again each round because an inner update may stop this action.
    while (finished_ < times_ && target_) {
        const double roundEnd = length * (finished_ + 1);
        if (t >= roundEnd - kEndTolerance) {
            inner_->update(1.0f);
            ++finished_;
            if (finished_ < times_ && target_) inner_->start(target_);
            continue;
        }
        // With rounds of 0.5 s, t = 1.2 completes two and shows the third at 0.4. A zero length
        // does not reach this division, as its rounds end at time 0.
        inner_->update(static_cast<float>((t - length * finished_) / length));
        break;
    }
}

void Repeat::stop() {
    inner_->stop();
    TimedAction::stop();
}
