/*
 * Places the node at its captured start plus a share of the displacement; a restart captures anew,
 * so repeated runs add up.
 */
#include "engine/actions/MoveBy.h"

RefPtr<MoveBy> MoveBy::create(double seconds, Vec2 displacement) {
    return RefPtr<MoveBy>(new MoveBy(seconds, displacement));
}

void MoveBy::start(Node* target) {
    TimedAction::start(target);
    if (target) from_ = target->getPosition();
}

void MoveBy::update(float progress) {
    if (target_) target_->setPosition(from_ + displacement_ * progress);
}
