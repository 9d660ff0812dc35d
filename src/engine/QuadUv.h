#pragma once

#include "engine/Vec2.h"

// Texture coordinates of a quad's four corners (0..1, origin top-left of the texture).
struct QuadUv {
    Vec2 bottomLeft{0.0f, 1.0f};
    Vec2 bottomRight{1.0f, 1.0f};
    Vec2 topLeft{0.0f, 0.0f};
    Vec2 topRight{1.0f, 0.0f};
};
