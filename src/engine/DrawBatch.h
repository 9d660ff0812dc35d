#pragma once

#include <vector>

#include "engine/BlendMode.h"
#include "engine/DrawVertex.h"
#include "engine/PixelClip.h"
#include "engine/Texture.h"

// Triangles sharing one texture (0 = plain colour), blend mode and clip: one backend call.
struct DrawBatch {
    TextureId texture = 0;
    BlendMode blend = BlendMode::Alpha;
    PixelClip clip;
    std::vector<DrawVertex> vertices;  // three per triangle
};
