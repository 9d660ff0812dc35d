/*
 * Builds, combines and inverts the affine maps declared in the header. The factories start from
 * the identity and fill in only the terms they need; the product chains such maps. Points go
 * through apply, and applyToRect relies on it for each corner.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Transform Transform::translation(float x, float y) {
    Transform t;
    t.tx = x;
    t.ty = y;
    return t;
}

Transform Transform::scaling(float sx, float sy) {
    Transform t;
    t.a = sx;
    t.d = sy;
    return t;
}

// At 90 degrees the cosine is 0 and the sine -1, so the point (1, 0) goes to (0, -1): right turns
// to down, clockwise with y up.
Transform Transform::rotationClockwise(float degrees) {
    // Clockwise on a y-up screen is a negative mathematical angle.
    const double radians = -static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const float cosine = static_cast<float>(std::cos(radians));
    const float sine = static_cast<float>(std::sin(radians));
    Transform t;
    t.a = cosine;
    t.b = sine;
    t.c = -sine;
    t.d = cosine;
    return t;
}

// Order matters: translation(10, 0) * scaling(2, 2) takes (1, 0) to (12, 0), while the swapped
// product takes it to (22, 0).
Transform Transform::operator*(const Transform& o) const {
    Transform r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Vec2 Transform::apply(const Vec2& p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect Transform::applyToRect(const Rect& r) const {
    const Vec2 corners[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                             apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    // A turn can make any corner the lowest or leftmost, so the box is grown over all four.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Transform Transform::inverted() const {
    const double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
    // The limit is on the determinant, so a uniform scale below about 0.000001 counts as singular
    // too.
    if (std::abs(det) < 1e-12) return identity();
    const double inv = 1.0 / det;
    Transform r;
    r.a = static_cast<float>(d * inv);
    r.b = static_cast<float>(-b * inv);
    r.c = static_cast<float>(-c * inv);
    r.d = static_cast<float>(a * inv);
    // The offset is the negated translation taken through the inverted matrix: scale 2 with tx 10
    // gives scale 0.5 with tx -5.
    r.tx = static_cast<float>((c * static_cast<double>(ty) - d * static_cast<double>(tx)) * inv);
    r.ty = static_cast<float>((b * static_cast<double>(tx) - a * static_cast<double>(ty)) * inv);
    return r;
}
