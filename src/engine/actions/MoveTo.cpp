/*
 * Blends from the position captured at start to the destination; a restart sets off from wherever
 * the node is then.
 */
#include "engine/actions/MoveTo.h"

RefPtr<MoveTo> MoveTo::create(double seconds, Vec2 destination) {
    return RefPtr<MoveTo>(new MoveTo(seconds, destination));
}

void MoveTo::start(Node* target) {
    TimedAction::start(target);
    if (target) from_ = target->getPosition();
}

void MoveTo::update(float progress) {
    if (target_) target_->setPosition(from_ + (destination_ - from_) * progress);
}
