#pragma once

#include <functional>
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
    // Appends to rects the window rectangles whose pixels drawing the batch sets whatever lay
    // below (opaque upright pictures).
    using CoverFinder = std::function<void(const DrawBatch& batch, std::vector<PixelClip>& rects)>;
    // A change that a later batch, the same in both frames, hides in whole damages nothing:
    // those pixels are the cover's in both frames. Without a finder every change damages.
    void setCoverFinder(CoverFinder finder) {
        findCovers = std::move(finder);
        coversFound = false;  // covers kept from before may have come from another finder
    }
    // A rectangle that batch number `batch` of the frame paints over whatever lay below.
    struct Cover {
        std::size_t batch;
        PixelClip rect;
        bool unchanged;  // the batch is the same as in the frame before
    };
    // Covers of the frame just finished, in drawing order (valid until the next finishFrame).
    std::span<const Cover> getCovers() const { return covers; }

    // Batches of the frame just finished, in drawing order (valid until the next beginFrame).
    std::span<const DrawBatch> getBatches() const { return {previous.data(), previousCount}; }
    Color4 getClearColour() const { return previousClear; }

private:
    struct Box {
        float minX, minY, maxX, maxY;
        bool empty = true;
        std::size_t batch = 0;  // the earliest batch, in drawing order, whose change it holds
        void add(float x, float y);
        void add(const Box& other);
    };
    static Box boxOf(const DrawBatch& batch, std::size_t first, std::size_t count);
    // Adds the boxes of what changed in batch index between the two frames; true when anything did.
    bool addChange(std::size_t index);
    void collectCovers();
    void dropHiddenBoxes();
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
    std::vector<Box> changed;     // this frame's changed boxes, kept for their storage
    std::vector<bool> unchanged;  // per batch of this frame: the same as in the frame before
    std::size_t boxBatch = 0;     // the batch whose boxes are being added
    CoverFinder findCovers;
    std::vector<Cover> covers;
    std::vector<Cover> previousCovers;  // the frame before's, storage kept
    bool coversFound = false;           // covers holds what the finder said (it was set)
    std::vector<PixelClip> coverRects;  // storage for findCovers
};
