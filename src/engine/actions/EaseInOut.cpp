/*
 * Wraps a timed action of the same duration, reshaping its progress by the rate. Start and stop
 * reach the inner action too, as it is the one that changes the node.
 */
#include "engine/actions/EaseInOut.h"

#include <cmath>

RefPtr<EaseInOut> EaseInOut::create(RefPtr<TimedAction> action, float rate) {
    if (!action) return nullptr;
    return RefPtr<EaseInOut>(new EaseInOut(std::move(action), rate));
}

EaseInOut::EaseInOut(RefPtr<TimedAction> action, float rate)
    : TimedAction(action->getDuration()), inner_(std::move(action)), rate_(rate) {}

// With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; the halves meet at 0.5. Pinning the
// ends also keeps the base of each power positive.
float EaseInOut::ease(float t, float rate) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float doubled = t * 2.0f;
    if (doubled < 1.0f) return 0.5f * std::pow(doubled, rate);
    return 1.0f - 0.5f * std::pow(2.0f - doubled, rate);
}

void EaseInOut::start(Node* target) {
    TimedAction::start(target);
    inner_->start(target);
}

void EaseInOut::update(float progress) {
    inner_->update(ease(progress, rate_));
}

void EaseInOut::stop() {
    inner_->stop();
    TimedAction::stop();
}
