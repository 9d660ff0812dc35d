#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/PixelClip.h"
#include "engine/backend/sdl/SdlDamageTracker.h"

// Cuts an area of the window to redraw into pieces that each start drawing at their own last
// opaque cover. A whole-window redraw (the first frame, a resize, a new scene) is one area that
// no single cover holds, so without the cut every batch would be drawn in full, the background
// under the panels included. Tiles are joined again where they start at the same batch, so the
// number of passes over the batches stays small. Drawing does not depend on the area, so the
// pieces together give exactly the pixels of the whole. Main thread only.
class SdlRedrawPlanner {
public:
    // A part of the area and the first batch to draw in it; first == the batch count: nothing
    // covers it, it is cleared to the clear colour and every batch is drawn.
    struct Piece {
        PixelClip area;
        std::size_t first;
    };
    // Tiles of tileSize x tileSize window pixels; 0 or less: the area is one piece.
    explicit SdlRedrawPlanner(int tileSize = kTileSize) : tile(tileSize) {}
    // Replaces pieces with the cut of area (together they are the area, with no overlap), for a
    // frame of batchCount batches whose opaque covers are covers.
    void plan(const PixelClip& area, std::span<const SdlDamageTracker::Cover> covers, std::size_t batchCount,
              std::vector<Piece>& pieces);
    // The batch of the last cover that holds the whole of area, or batchCount when none does.
    static std::size_t lastCoverOf(std::span<const SdlDamageTracker::Cover> covers, const PixelClip& area,
                                   std::size_t batchCount);

    static constexpr int kTileSize = 64;

private:
    void addRun(const Piece& run, std::vector<Piece>& pieces) const;

    int tile;
    std::vector<SdlDamageTracker::Cover> nearby;  // covers meeting the area, storage kept
    std::vector<Piece> row;                       // one row of tiles, storage kept
};
