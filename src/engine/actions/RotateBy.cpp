/*
 * Turns the node from the rotation captured at start; each restart captures it again, so repeated
 * runs add up.
 */
#include "engine/actions/RotateBy.h"

RefPtr<RotateBy> RotateBy::create(double seconds, float degrees) {
    return RefPtr<RotateBy>(new RotateBy(seconds, degrees));
}

void RotateBy::start(Node* target) {
    TimedAction::start(target);
    if (target) from_ = target->getRotation();
}

void RotateBy::update(float progress) {
    if (target_) target_->setRotation(from_ + degrees_ * progress);
}
