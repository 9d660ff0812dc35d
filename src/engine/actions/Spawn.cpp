/*
 * Drives a group of actions from one shared clock. start and stop pass to each child, while step
 * and update both turn their input into seconds for showAtTime, which gives each child its own
 * progress. Children shorter than the group stay at 1 until the longest one ends.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<TimedAction>> actions) {
    std::vector<RefPtr<TimedAction>> kept;
    double longest = 0.0;
    for (auto& a : actions) {
        if (!a) continue;
        // The duration is read before the pointer is moved away.
        longest = std::max(longest, a->getDuration());
        kept.push_back(std::move(a));
    }
    return RefPtr<Spawn>(new Spawn(std::move(kept), longest));
}

RefPtr<Spawn> Spawn::create(std::initializer_list<RefPtr<TimedAction>> actions) {
    return create(std::vector<RefPtr<TimedAction>>(actions));
}

Spawn::Spawn(std::vector<RefPtr<TimedAction>> actions, double duration)
    : TimedAction(duration), actions_(std::move(actions)) {}

void Spawn::start(Node* target) {
    TimedAction::start(target);
    for (auto& a : actions_) a->start(target);
}

void Spawn::step(double dt) {
    firstStep_ = false;
    elapsed_ += dt > 0.0 ? dt : 0.0;
    showAtTime(elapsed_);
}

void Spawn::update(float progress) {
    showAtTime(static_cast<double>(progress) * duration_);
}

void Spawn::showAtTime(double t) {
    for (auto& a : actions_) {
        // An earlier child's update may have cleared the target, so it is tested before each one.
        if (!target_) return;
        const double length = a->getDuration();
        // At t = 2, a child of length 1 gets 1 and one of length 4 gets 0.5. A length of 0 counts
        // as complete, which avoids dividing by it.
        const double local = length <= 0.0 ? 1.0 : std::min(1.0, t / length);
        a->update(t >= length - 1e-9 ? 1.0f : static_cast<float>(local));
    }
}

void Spawn::stop() {
    for (auto& a : actions_) a->stop();
    TimedAction::stop();
}
