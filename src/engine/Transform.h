#pragma once

#include "engine/Rect.h"
#include "engine/Vec2.h"

// A 2-D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty). Value type, any thread.
struct Transform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    // The transform that changes nothing.
    static constexpr Transform identity() { return {}; }
    // Translation by (x, y) in the target space's units.
    static Transform translation(float x, float y);
    // Scale by sx, sy around the origin.
    static Transform scaling(float sx, float sy);
    // Rotation by degrees, clockwise on screen (y up), around the origin.
    static Transform rotationClockwise(float degrees);

    // this * other: applies other first, then this.
    Transform operator*(const Transform& other) const;
    // The point p mapped through the transform.
    Vec2 apply(const Vec2& p) const;
    // The axis-aligned box around the four mapped corners of r.
    Rect applyToRect(const Rect& r) const;
    // The inverse transform; a singular transform (zero scale) gives the identity.
    Transform inverted() const;
};
