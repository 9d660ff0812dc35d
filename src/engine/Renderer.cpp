/*
 * Maps quads, grids and rectangles from node space to window pixels and gathers their triangles in
 * one pending batch. The draw calls obtain that batch from batchFor, which sends the old one first
 * when texture, blend mode or clip differs, so drawing order is kept. Clips form a stack whose top
 * applies to what is drawn next. Vertices are stored already in pixels, so a new mapping affects
 * later draws only.
 */
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Backend.h"

Renderer::Renderer(Backend& backend, const Transform& designToPixels)
    : backend_(backend), designToPixels_(designToPixels) {}

// The last batch goes out here, so the backend must outlive the renderer.
Renderer::~Renderer() {
    flush();
}

void Renderer::restart(const Transform& designToPixels) {
    flush();
    // A pushClip left without its popClip ends here and cannot limit the next frame.
    clips_.clear();
    designToPixels_ = designToPixels;
}

// Call this before adding vertices, since it may flush. Draws with textures A, A, B, A give three
// batches: only neighbours in the order are merged. An empty batch simply takes the new state.
DrawBatch& Renderer::batchFor(TextureId texture, BlendMode blend) {
    const PixelClip clip = clips_.empty() ? PixelClip{} : clips_.back();
    if (!pending_.vertices.empty() &&
        (pending_.texture != texture || pending_.blend != blend || !(pending_.clip == clip)))
        flush();
    pending_.texture = texture;
    pending_.blend = blend;
    pending_.clip = clip;
    return pending_;
}

Vec2 Renderer::toPixels(const Transform& toWorld, Vec2 local) const {
    return designToPixels_.apply(toWorld.apply(local));
}

void Renderer::drawQuad(const Transform& toWorld, const Rect& r, TextureId texture, const QuadUv& uv,
                        Color4 colour, BlendMode blend) {
    // Returning before batchFor keeps an invisible quad from splitting a batch.
    if (colour.a == 0) return;
    DrawBatch& batch = batchFor(texture, blend);
    // Each corner is mapped once; the two triangles share the diagonal's corners.
    const Vec2 bl = toPixels(toWorld, {r.getMinX(), r.getMinY()});
    const Vec2 br = toPixels(toWorld, {r.getMaxX(), r.getMinY()});
    const Vec2 tl = toPixels(toWorld, {r.getMinX(), r.getMaxY()});
    const Vec2 tr = toPixels(toWorld, {r.getMaxX(), r.getMaxY()});
    addPixelVertex(batch, bl, uv.bottomLeft, colour);
    addPixelVertex(batch, br, uv.bottomRight, colour);
    addPixelVertex(batch, tl, uv.topLeft, colour);
    addPixelVertex(batch, tl, uv.topLeft, colour);
    addPixelVertex(batch, br, uv.bottomRight, colour);
    addPixelVertex(batch, tr, uv.topRight, colour);
}

void Renderer::addPixelVertex(DrawBatch& batch, Vec2 pixel, Vec2 uv, Color4 colour) {
    batch.vertices.push_back({pixel.x, pixel.y, uv.x, uv.y, colour.r, colour.g, colour.b, colour.a});
}

void Renderer::drawQuadGrid(const Transform& toWorld, std::span<const float> xs, std::span<const float> ys,
                            std::span<const Vec2> uvs, TextureId texture, Color4 colour, BlendMode blend) {
    const std::size_t columns = xs.size(), rows = ys.size();
    // Fewer than two lines in a direction enclose no cell, and too few uvs would be read past
    // their end; surplus uvs are ignored.
    if (colour.a == 0 || columns < 2 || rows < 2 || uvs.size() < columns * rows) return;
    const Transform toPixels = designToPixels_ * toWorld;
    // Every crossing is mapped once, so neighbouring cells get the very same edge. The software
    // renderer draws an upright cell as a rectangle whose position and size it truncates one by
    // one; only whole-pixel edges then leave no column of pixels between two cells.
    const bool upright = toPixels.b == 0.0f && toPixels.c == 0.0f;
    std::vector<Vec2>& corners = gridCorners_;  // kept between calls: no allocation per picture
    corners.resize(columns * rows);
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t column = 0; column < columns; ++column) {
            Vec2 p = toPixels.apply(Vec2(xs[column], ys[row]));
            if (upright) p = Vec2(std::round(p.x), std::round(p.y));
            // Stored row by row like uvs, so one index serves both: with 3 columns, row 1, column
            // 2 is entry 5.
            corners[row * columns + column] = p;
        }
    }
    DrawBatch& batch = batchFor(texture, blend);
    for (std::size_t row = 0; row + 1 < rows; ++row) {
        for (std::size_t column = 0; column + 1 < columns; ++column) {
            const std::size_t bottomLeft = row * columns + column, bottomRight = bottomLeft + 1;
            const std::size_t topLeft = bottomLeft + columns, topRight = topLeft + 1;
            // Rounding can collapse a thin cell: lines at 10.1 and 10.4 both land on pixel 10.
            const bool flatOnScreen =
                corners[bottomLeft] == corners[bottomRight] || corners[bottomLeft] == corners[topLeft];
            const bool flatInTexture = uvs[bottomLeft] == uvs[bottomRight] || uvs[bottomLeft] == uvs[topLeft];
            if (flatOnScreen || flatInTexture) continue;
            for (std::size_t corner : {bottomLeft, bottomRight, topLeft, topLeft, bottomRight, topRight})
                addPixelVertex(batch, corners[corner], uvs[corner], colour);
        }
    }
}

void Renderer::drawRect(const Transform& toWorld, const Rect& localRect, Color4 colour) {
    drawQuad(toWorld, localRect, 0, QuadUv{}, colour);
}

void Renderer::pushClip(const Transform& toWorld, const Rect& localRect) {
    flush();
    const Rect box = (designToPixels_ * toWorld).applyToRect(localRect);
    // Rounded outwards so partly covered pixels stay inside: 10.2 to 20.5 becomes 10 to 21, width
    // 11.
    int x0 = static_cast<int>(std::floor(box.getMinX())), y0 = static_cast<int>(std::floor(box.getMinY()));
    int x1 = static_cast<int>(std::ceil(box.getMaxX())), y1 = static_cast<int>(std::ceil(box.getMaxY()));
    if (!clips_.empty()) {
        const PixelClip& outer = clips_.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.width);
        y1 = std::min(y1, outer.y + outer.height);
    }
    // Clips that do not overlap give size 0, which still counts as enabled; a negative width would
    // read as no clipping at all.
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
}

void Renderer::popClip() {
    flush();
    if (!clips_.empty()) clips_.pop_back();
}

// Clearing keeps the vector's capacity for the next batch.
void Renderer::flush() {
    if (pending_.vertices.empty()) return;
    backend_.drawBatch(pending_);
    pending_.vertices.clear();
}
