#pragma once

#include <span>
#include <vector>

#include "engine/BlendMode.h"
#include "engine/Color4.h"
#include "engine/DrawBatch.h"
#include "engine/QuadUv.h"
#include "engine/Rect.h"
#include "engine/Texture.h"
#include "engine/Transform.h"

class Backend;

// Collects the triangles of one frame, maps design points to window pixels and hands them to
// the backend in as few batches as the order allows. The director keeps one and starts it
// again for each frame, so its storage serves every frame. Main thread only.
class Renderer {
public:
    // Main thread. designToPixels maps world design points (y up) to window pixels (y down).
    Renderer(Backend& backend, const Transform& designToPixels);
    ~Renderer();

    // Main thread. Starts another frame: sends what is still collected, forgets the clips and
    // maps by designToPixels from now on (the storage of the frames before is kept).
    void restart(const Transform& designToPixels);

    // Main thread. A textured quad over localRect (node space) mapped by toWorld; texture 0 draws
    // plain colour. colour multiplies the texels (alpha 0..255).
    void drawQuad(const Transform& toWorld, const Rect& localRect, TextureId texture, const QuadUv& uv,
                  Color4 colour, BlendMode blend = BlendMode::Alpha);
    // Main thread. A filled rectangle in node space.
    void drawRect(const Transform& toWorld, const Rect& localRect, Color4 colour);
    // Main thread. A grid of textured cells that share their edges: xs are the grid's vertical
    // lines (node space, left to right), ys its horizontal lines (bottom to top), uvs the texture
    // coordinates of every crossing, row by row from the bottom (xs.size() per row; 0..1,
    // top-left origin). Cells empty on screen or in the texture are skipped. When toWorld keeps
    // the axes (no rotation), the lines fall on whole window pixels, so neighbouring cells meet
    // without a gap or an overlap on every backend, the software one included.
    void drawQuadGrid(const Transform& toWorld, std::span<const float> xs, std::span<const float> ys,
                      std::span<const Vec2> uvs, TextureId texture, Color4 colour,
                      BlendMode blend = BlendMode::Alpha);
    // Main thread. Limits drawing to the window box around localRect until the matching popClip;
    // nested clips intersect.
    void pushClip(const Transform& toWorld, const Rect& localRect);
    void popClip();
    // Main thread. Sends what is collected to the backend (also done by the destructor).
    void flush();

private:
    DrawBatch& batchFor(TextureId texture, BlendMode blend);
    // A point of node space (mapped to the world by toWorld) in window pixels.
    Vec2 toPixels(const Transform& toWorld, Vec2 local) const;
    static void addPixelVertex(DrawBatch& batch, Vec2 pixel, Vec2 uv, Color4 colour);

    Backend& backend_;
    Transform designToPixels_;
    std::vector<PixelClip> clips_;
    DrawBatch pending_;
    std::vector<Vec2> gridCorners_;
};
