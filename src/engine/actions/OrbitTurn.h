#pragma once

#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Turns a flat node in 3-D as if the viewer orbited around it, drawn as its 2-D projection:
// the viewer sits on a sphere at polar angle z (from the axis through the node's face) and
// azimuth x; the node appears squeezed by cos(z) across the direction x (mirrored past 90
// degrees). Angles in degrees; both change linearly over the duration. The radius only scales
// the viewing distance, which a flat projection does not show; it is kept for completeness.
class OrbitTurn : public TimedAction {
public:
    // Main thread. Never null.
    static RefPtr<OrbitTurn> create(double seconds, float radius, float deltaRadius, float angleZ,
                                    float deltaAngleZ, float angleX, float deltaAngleX);
    void update(float progress) override;

private:
    OrbitTurn(double seconds, float angleZ, float deltaAngleZ, float angleX, float deltaAngleX);
    float angleZ_, deltaAngleZ_, angleX_, deltaAngleX_;
};
