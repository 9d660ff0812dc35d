/*
 * Wraps a timed action of the same duration and passes it a bent progress. Start and stop are
 * forwarded so that both hold the same target.
 */
#include "engine/actions/EaseExponentialIn.h"

#include <cmath>

RefPtr<EaseExponentialIn> EaseExponentialIn::create(RefPtr<TimedAction> action) {
    if (!action) return nullptr;
    return RefPtr<EaseExponentialIn>(new EaseExponentialIn(std::move(action)));
}

EaseExponentialIn::EaseExponentialIn(RefPtr<TimedAction> action)
    : TimedAction(action->getDuration()), inner_(std::move(action)) {}

// The ends are pinned because the formula gives about 0.001 at 0, not 0. Halfway through, the
// result is 2^-5, about 0.031.
float EaseExponentialIn::ease(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return std::pow(2.0f, 10.0f * (t - 1.0f));
}

void EaseExponentialIn::start(Node* target) {
    TimedAction::start(target);
    inner_->start(target);
}

void EaseExponentialIn::update(float progress) {
    inner_->update(ease(progress));
}

void EaseExponentialIn::stop() {
    inner_->stop();
    TimedAction::stop();
}
