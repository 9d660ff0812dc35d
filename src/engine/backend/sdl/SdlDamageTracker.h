#pragma once

#include <span>
#include <vector>

#include "engine/Color4.h"
#include "engine/DrawBatch.h"
#include "engine/PixelClip.h"
#include "engine/Size.h"

// Finds the part of the window that a frame changed, by comparing its batches with those of
// the frame before, triangle by triangle. A moving sprite then costs the pixels it covers,
// not the whole window. Texture ids are never reused, so a changed picture is a changed id.
// Main thread only.
class SdlDamageTracker {
public:
    // Window pixels to redraw: the whole window, nothing, or the areas (each a box of window
    // pixels; they may overlap) whose bounding box is (x, y, width, height). Things that move
    // far apart get an area each, so the still picture between them is not redrawn.
    struct Damage {
        bool whole = false;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::vector<PixelClip> areas;
        bool isEmpty() const { return !whole && (width <= 0 || height <= 0); }
    };

    // Starts collecting a frame cleared to clearColour in a window of windowPixels.
    void beginFrame(Color4 clearColour, Size windowPixels);
    // Keeps a copy of the batch for comparison and for drawing.
    void addBatch(const DrawBatch& batch);
    // Ends the frame: what changed since the previous one (the whole window for the first
    // frame, after invalidate, or when the window size or clear colour changed).
    Damage finishFrame();
    // The next frame redraws the whole window (its pixels were lost or replaced).
    void invalidate() { invalid = true; }

    // Batches of the frame just finished, in drawing order (valid until the next beginFrame).
    std::span<const DrawBatch> getBatches() const { return {previous.data(), previousCount}; }
    Color4 getClearColour() const { return previousClear; }

private:
    struct Box {
        float minX, minY, maxX, maxY;
        bool empty = true;
        void add(float x, float y);
        void add(const Box& other);
    };
    static Box boxOf(const DrawBatch& batch, std::size_t first, std::size_t count);
    void addChange(const DrawBatch& before, const DrawBatch& after);
    void addChangedBox(const Box& box);
    void mergeChangedBoxes();
    PixelClip toPixels(const Box& box) const;
    Damage toDamage() const;

    // Both lists keep their batches (and vertex storage) between frames; only the first
    // ...Count entries are in use, so a steady scene allocates nothing per frame.
    std::vector<DrawBatch> previous;
    std::vector<DrawBatch> current;
    std::size_t previousCount = 0;
    std::size_t currentCount = 0;
    Color4 previousClear;
    Color4 currentClear;
    Size previousWindow;
    Size currentWindow;
    bool invalid = true;
    std::vector<Box> changed;  // this frame's changed boxes, kept for their storage
};
