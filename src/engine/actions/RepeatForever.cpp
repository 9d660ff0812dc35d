/*
 * Loops the inner action, keeping only the time inside the current round. Time left over at a
 * round's end carries into the next, so the loop does not drift.
 */
#include "engine/actions/RepeatForever.h"

namespace {
constexpr double kEndTolerance = 1e-9;
// A long stall must not spin: at most this many rounds are completed in one step.
constexpr int kMaxRoundsPerStep = 1000;
}  // namespace

RefPtr<RepeatForever> RepeatForever::create(RefPtr<TimedAction> action) {
    if (!action) return nullptr;
    return RefPtr<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    elapsedInLoop_ = 0.0;
    inner_->start(target);
}

void RepeatForever::step(double dt) {
    if (!target_) return;
    const double length = inner_->getDuration();
    // A zero length would divide by zero below, so such an action runs one round per step.
    if (length <= 0.0) {
        inner_->update(1.0f);
        if (target_) inner_->start(target_);
        return;
    }
    elapsedInLoop_ += dt > 0.0 ? dt : 0.0;
    int rounds = 0;
    while (elapsedInLoop_ >= length - kEndTolerance && target_) {
        inner_->update(1.0f);
        elapsedInLoop_ -= length;
        // The tolerance can end a round slightly early and leave a tiny negative time.
        if (elapsedInLoop_ < 0.0) elapsedInLoop_ = 0.0;
        // The inner update may have stopped this action, so the target is checked before the
        // restart.
        if (target_) inner_->start(target_);
        if (++rounds >= kMaxRoundsPerStep) {
            // At the cap the remaining backlog is dropped, not carried into the next step.
            elapsedInLoop_ = 0.0;
            break;
        }
    }
    if (target_) inner_->update(static_cast<float>(elapsedInLoop_ / length));
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}
