/*
 * Scales each axis from its own value captured at start, so an unevenly scaled node ends even.
 * From 1 to 3, progress 0.5 gives 2.
 */
#include "engine/actions/ScaleTo.h"

RefPtr<ScaleTo> ScaleTo::create(double seconds, float scale) {
    return RefPtr<ScaleTo>(new ScaleTo(seconds, scale, scale));
}

void ScaleTo::start(Node* target) {
    TimedAction::start(target);
    if (!target) return;
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (!target_) return;
    target_->setScaleX(fromX_ + (toX_ - fromX_) * progress);
    target_->setScaleY(fromY_ + (toY_ - fromY_) * progress);
}
