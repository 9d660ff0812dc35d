/*
 * Splits a redraw area into rectangles, each with the first batch worth drawing there. plan walks
 * the area tile by tile, asks lastCoverOf about each tile, merges equal neighbours along a row and
 * gives every finished row to addRun, which extends pieces downwards. The nearby and row members
 * are scratch storage refilled by plan.
 */
#include "engine/backend/sdl/SdlRedrawPlanner.h"

#include <algorithm>

namespace {

bool holds(const PixelClip& outer, const PixelClip& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
           outer.y + outer.height >= inner.y + inner.height;
}

// Strict comparisons: rectangles that merely share an edge do not meet.
bool meets(const PixelClip& a, const PixelClip& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

std::size_t SdlRedrawPlanner::lastCoverOf(std::span<const SdlDamageTracker::Cover> covers,
                                          const PixelClip& area, std::size_t batchCount) {
    // Searching from the back makes the latest matching entry in the list win.
    for (std::size_t i = covers.size(); i-- > 0;)
        if (covers[i].batch < batchCount && holds(covers[i].rect, area)) return covers[i].batch;
    return batchCount;
}

void SdlRedrawPlanner::plan(const PixelClip& area, std::span<const SdlDamageTracker::Cover> covers,
                            std::size_t batchCount, std::vector<Piece>& pieces) {
    pieces.clear();
    if (area.width <= 0 || area.height <= 0) return;
    if (tile <= 0 || (area.width <= tile && area.height <= tile)) {
        pieces.push_back(Piece{area, lastCoverOf(covers, area, batchCount)});
        return;
    }
    // Covers that miss the area can hold none of its tiles.
    nearby.clear();
    // The filter keeps the covers' order, on which lastCoverOf depends.
    for (const SdlDamageTracker::Cover& cover : covers)
        if (cover.batch < batchCount && meets(cover.rect, area)) nearby.push_back(cover);
    const int right = area.x + area.width;
    const int bottom = area.y + area.height;
    for (int top = area.y; top < bottom; top += tile) {
        const int height = std::min(tile, bottom - top);
        row.clear();
        for (int left = area.x; left < right; left += tile) {
            // Tiles at the right and bottom edges are cut to fit: an area 150 wide at x = 10 with
            // 64-pixel tiles gives cells at 10, 74 and 138, the last 22 wide.
            const PixelClip cell{left, top, std::min(tile, right - left), height};
            const std::size_t first = lastCoverOf(nearby, cell, batchCount);
            if (!row.empty() && row.back().first == first)
                row.back().area.width += cell.width;
            else
                row.push_back(Piece{cell, first});
        }
        for (const Piece& run : row) addRun(run, pieces);
    }
}

// A run that continues a piece of the rows above (same columns, same first batch) makes it taller.
void SdlRedrawPlanner::addRun(const Piece& run, std::vector<Piece>& pieces) const {
    // Rows arrive from top to bottom, so a matching piece ending at y = 64 absorbs a run starting
    // at 64.
    for (Piece& piece : pieces) {
        if (piece.first == run.first && piece.area.x == run.area.x && piece.area.width == run.area.width &&
            piece.area.y + piece.area.height == run.area.y) {
            piece.area.height += run.area.height;
            return;
        }
    }
    pieces.push_back(run);
}
