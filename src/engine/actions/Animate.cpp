/*
 * Turns progress into a position in the animation's step list and puts that step's frame on the
 * sprite. The index last shown is kept between updates, so the sprite is touched only when the
 * step changes.
 */
#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/Sprite.h"

RefPtr<Animate> Animate::create(RefPtr<Animation> animation) {
    if (!animation) return nullptr;
    return RefPtr<Animate>(new Animate(std::move(animation)));
}

// The base is initialised before animation_, so the duration is read before the pointer is moved.
// The pointer must not be null, which create checks.
Animate::Animate(RefPtr<Animation> animation)
    : TimedAction(animation->getDuration()), animation_(std::move(animation)) {}

void Animate::start(Node* target) {
    TimedAction::start(target);
    // No step has index -1, so the first frame chosen after a restart is set even if it was the
    // last one shown.
    shownIndex_ = -1;
}

void Animate::update(float progress) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& steps = animation_->getSteps();
    if (!sprite || steps.empty()) return;
    // The end is handled apart because the remainder below would wrap a full loop to 0 and show
    // the first frame again.
    if (progress >= 1.0f) {
        if (shownIndex_ != static_cast<int>(steps.size()) - 1)
            sprite->setSpriteFrame(steps.back().frame.get());
        shownIndex_ = static_cast<int>(steps.size()) - 1;
        return;
    }
    const double loopLength =
        static_cast<double>(animation_->getTotalUnits()) * animation_->getDelayPerUnit();
    if (loopLength <= 0.0) return;
    // With two steps of 0.1 s and a duration of 0.4 s, progress 0.75 is 0.3 s, which wraps to 0.1
    // s and picks the second step.
    const double t = std::fmod(static_cast<double>(progress) * duration_, loopLength);
    double edge = 0.0;
    int index = static_cast<int>(steps.size()) - 1;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        edge += static_cast<double>(steps[i].units) * animation_->getDelayPerUnit();
        if (t < edge - 1e-6) {  // progress is a float: allow its rounding
            index = static_cast<int>(i);
            break;
        }
    }
    if (index != shownIndex_) {
        sprite->setSpriteFrame(steps[static_cast<std::size_t>(index)].frame.get());
        shownIndex_ = index;
    }
}
