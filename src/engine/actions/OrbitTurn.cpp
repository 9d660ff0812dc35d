/*
 * Drives the node's view turn from fixed start angles, not from the turn it already has. The two
 * radius arguments are accepted but dropped.
 */
#include "engine/actions/OrbitTurn.h"

RefPtr<OrbitTurn> OrbitTurn::create(double seconds, float, float, float angleZ, float deltaAngleZ,
                                    float angleX, float deltaAngleX) {
    return RefPtr<OrbitTurn>(new OrbitTurn(seconds, angleZ, deltaAngleZ, angleX, deltaAngleX));
}

OrbitTurn::OrbitTurn(double seconds, float angleZ, float deltaAngleZ, float angleX, float deltaAngleX)
    : TimedAction(seconds),
      angleZ_(angleZ),
      deltaAngleZ_(deltaAngleZ),
      angleX_(angleX),
      deltaAngleX_(deltaAngleX) {}

void OrbitTurn::update(float progress) {
    // From angle 0 with a change of 90, progress 0.5 gives 45.
    if (target_) target_->setViewTurn(angleZ_ + deltaAngleZ_ * progress, angleX_ + deltaAngleX_ * progress);
}
