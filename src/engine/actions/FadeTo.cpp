/*
 * Blends opacity from the value captured at start towards the target value.
 */
#include "engine/actions/FadeTo.h"

#include <algorithm>
#include <cmath>

void FadeTo::start(Node* target) {
    TimedAction::start(target);
    if (target) from_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (!target_) return;
    const float value =
        static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * progress;
    // Rounds to nearest, so 127.5 becomes 128, and clamps before narrowing to 8 bits.
    target_->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}
