/*
 * Plays its actions by turning each tick or progress value into one absolute time and working
 * through the list up to it. step and update both end in showAtTime, which moves a cursor
 * (current_ and currentStarted_) forward only, so a smaller time never reopens an ended action;
 * start rewinds the cursor. An action is started only when the cursor reaches it, after its
 * predecessors have shown their end state.
 */
#include "engine/actions/Sequence.h"

namespace {
constexpr double kEndTolerance = 1e-9;

std::vector<RefPtr<TimedAction>> withoutNulls(std::vector<RefPtr<TimedAction>> actions) {
    std::vector<RefPtr<TimedAction>> kept;
    for (auto& a : actions)
        if (a) kept.push_back(std::move(a));
    return kept;
}

double totalDuration(const std::vector<RefPtr<TimedAction>>& actions) {
    double total = 0.0;
    for (const auto& a : actions) total += a->getDuration();
    return total;
}
}  // namespace

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<TimedAction>> actions) {
    auto kept = withoutNulls(std::move(actions));
    // Summed before the call below, because kept is moved from there.
    const double duration = totalDuration(kept);
    return RefPtr<Sequence>(new Sequence(std::move(kept), duration));
}

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<TimedAction>> actions) {
    return create(std::vector<RefPtr<TimedAction>>(actions));
}

Sequence::Sequence(std::vector<RefPtr<TimedAction>> actions, double duration)
    : TimedAction(duration), actions_(std::move(actions)) {
    double at = 0.0;
    for (const auto& a : actions_) {
        startTimes_.push_back(at);
        at += a->getDuration();
    }
}

void Sequence::start(Node* target) {
    TimedAction::start(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::step(double dt) {
    // Clearing this lets isDone become true. A negative dt counts as 0, and the time is passed on
    // in seconds without going through a float progress.
    firstStep_ = false;
    elapsed_ += dt > 0.0 ? dt : 0.0;
    showAtTime(elapsed_);
}

void Sequence::update(float progress) {
    showAtTime(static_cast<double>(progress) * duration_);
}

// Finishes every action that ends by time t, in order, and shows the one running at t.
void Sequence::showAtTime(double t) {
    // target_ is tested again for each action, so the loop ends if an update has cleared it.
    while (current_ < actions_.size() && target_) {
        TimedAction& action = *actions_[current_];
        const double begin = startTimes_[current_];
        const double length = action.getDuration();
        if (!currentStarted_) {
            action.start(target_);
            currentStarted_ = true;
        }
        // With lengths 1 and 2 and t = 1.5, the first action gets 1 and the second (1.5 - 1) / 2 =
        // 0.25. A zero-length action passes this test as soon as its predecessor has ended, so the
        // division below is not reached for it.
        if (t >= begin + length - kEndTolerance) {
            // The extra reference keeps the action alive until its last update returns.
            RefPtr<TimedAction> hold = actions_[current_];
            hold->update(1.0f);
            ++current_;
            currentStarted_ = false;
            continue;
        }
        action.update(static_cast<float>((t - begin) / length));
        break;
    }
}

void Sequence::stop() {
    // Only the action under the cursor can be under way; later ones have not been started.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    TimedAction::stop();
}
