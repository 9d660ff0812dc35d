/*
 * Works out which parts of the window must be redrawn by comparing this frame's batches, index by
 * index, with those of the frame before. A frame runs beginFrame, then addBatch in drawing order,
 * then finishFrame, which turns each difference into boxes, collects covers, drops boxes that
 * covers take in, merges the rest and returns them as whole-pixel areas. The two batch lists trade
 * places at the end, so what was current becomes the basis of the next comparison.
 */
#include "engine/backend/sdl/SdlDamageTracker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Compares by value, so 0 and -0 are equal here although sameVertices tells them apart; addChange
// then goes through the triangles and finds no change.
bool sameVertex(const DrawVertex& a, const DrawVertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.r == b.r && a.g == b.g && a.b == b.b &&
           a.a == b.a;
}

// The same vertices as sameVertex sees them, in one pass over both lists: identical bits are
// the same value unless a coordinate is not a number (NaN differs even from itself).
bool sameVertices(const std::vector<DrawVertex>& a, const std::vector<DrawVertex>& b) {
    if (a.size() != b.size() || std::memcmp(a.data(), b.data(), a.size() * sizeof(DrawVertex)) != 0)
        return false;
    return std::none_of(a.begin(), a.end(), [](const DrawVertex& v) {
        return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.u) || std::isnan(v.v);
    });
}

// A difference in any of these affects every triangle of the batch, which is why addChange then
// boxes both versions whole instead of comparing vertices.
bool sameLook(const DrawBatch& a, const DrawBatch& b) {
    return a.texture == b.texture && a.blend == b.blend && a.clip == b.clip;
}

}  // namespace

// The first point makes a box of no size, with both corners on it; later points only widen it. A
// box without area is thus still not empty.
void SdlDamageTracker::Box::add(float x, float y) {
    if (empty) {
        minX = maxX = x;
        minY = maxY = y;
        empty = false;
        return;
    }
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
}

void SdlDamageTracker::Box::add(const Box& other) {
    if (other.empty) return;
    const std::size_t earliest = empty ? other.batch : std::min(batch, other.batch);
    add(other.minX, other.minY);
    add(other.maxX, other.maxY);
    batch = earliest;
}

// The batches kept in current are not freed: currentCount alone says how many are valid, and
// addBatch overwrites the older ones behind it. finishFrame leaves another frame's count here, so
// this must run before the first addBatch.
void SdlDamageTracker::beginFrame(Color4 clearColour, Size windowPixels) {
    currentCount = 0;
    currentClear = clearColour;
    currentWindow = windowPixels;
}

void SdlDamageTracker::addBatch(const DrawBatch& batch) {
    // Fewer than three vertices make no triangle. Skipped batches take no index, so an index here
    // counts kept batches and not calls.
    if (batch.vertices.size() < 3) return;
    if (currentCount == current.size()) current.emplace_back();
    DrawBatch& kept = current[currentCount++];
    kept.texture = batch.texture;
    kept.blend = batch.blend;
    kept.clip = batch.clip;
    // Copied into the vector of an earlier frame, whose capacity is reused; the caller's batch
    // need not outlive the call.
    kept.vertices.assign(batch.vertices.begin(), batch.vertices.end());
}

// Bounds of count vertices from first, cut to the batch's clip, in window coordinates. Vertices
// reaching from x 80 to 200 under a clip at x 100 of width 50 give 100 to 150. Nothing left inside
// the clip gives an empty box, which addChangedBox ignores.
SdlDamageTracker::Box SdlDamageTracker::boxOf(const DrawBatch& batch, std::size_t first, std::size_t count) {
    Box box;
    for (std::size_t i = first; i < first + count && i < batch.vertices.size(); ++i)
        box.add(batch.vertices[i].x, batch.vertices[i].y);
    if (!box.empty && batch.clip.isEnabled()) {
        box.minX = std::max(box.minX, static_cast<float>(batch.clip.x));
        box.minY = std::max(box.minY, static_cast<float>(batch.clip.y));
        box.maxX = std::min(box.maxX, static_cast<float>(batch.clip.x + batch.clip.width));
        box.maxY = std::min(box.maxY, static_cast<float>(batch.clip.y + batch.clip.height));
        if (box.minX > box.maxX || box.minY > box.maxY) box.empty = true;
    }
    return box;
}

// Returns whether the batch at index differs between the frames, and boxes what differs. Both
// versions are boxed: the old place has to lose the picture, the new one to gain it. index must be
// below both counts. The result can be true with no box added, as when the change lies outside the
// clip; finishFrame still needs it to know whether the old covers hold.
bool SdlDamageTracker::addChange(std::size_t index) {
    const DrawBatch& before = previous[index];
    const DrawBatch& after = current[index];
    boxBatch = index;
    if (!sameLook(before, after)) {
        addChangedBox(boxOf(before, 0, before.vertices.size()));
        addChangedBox(boxOf(after, 0, after.vertices.size()));
        return true;
    }
    // Most batches are as they were: one pass tells.
    if (sameVertices(before.vertices, after.vertices)) return false;
    // Triangle by triangle; what one frame has past the other's end (a sprite added or
    // removed at the end of the batch) is changed as it stands.
    const std::size_t common = std::min(before.vertices.size(), after.vertices.size()) / 3 * 3;
    // With 12 vertices before and 9 now, common is 9: three triangles are compared, and the old
    // vertices 9 to 11 are boxed as removed.
    bool changedAny = before.vertices.size() != after.vertices.size();
    for (std::size_t first = 0; first + 3 <= common; first += 3) {
        if (sameVertex(before.vertices[first], after.vertices[first]) &&
            sameVertex(before.vertices[first + 1], after.vertices[first + 1]) &&
            sameVertex(before.vertices[first + 2], after.vertices[first + 2]))
            continue;
        changedAny = true;
        addChangedBox(boxOf(before, first, 3));
        addChangedBox(boxOf(after, first, 3));
    }
    if (before.vertices.size() > common)
        addChangedBox(boxOf(before, common, before.vertices.size() - common));
    if (after.vertices.size() > common) addChangedBox(boxOf(after, common, after.vertices.size() - common));
    return changedAny;
}

namespace {

float areaOf(float minX, float minY, float maxX, float maxY) {
    return std::max(0.0f, maxX - minX) * std::max(0.0f, maxY - minY);
}

// Two changed boxes are redrawn as one when that costs little more than both apart: each area
// redrawn is a pass over every batch, so a few pixels more are cheaper than one more pass.
constexpr float kMergeSlackPixels = 4096.0f;
// More areas than this are merged pairwise (cheapest first).
constexpr std::size_t kMostAreas = 16;

}  // namespace

void SdlDamageTracker::addChangedBox(const Box& added) {
    if (added.empty) return;
    Box box = added;
    box.batch = boxBatch;
    // Neighbouring triangles (the two halves of one sprite) mostly overlap: join them at once.
    if (!changed.empty()) {
        // Only the newest box is tried, which keeps this cheap; mergeChangedBoxes compares all
        // pairs later. Gaps of up to one pixel count as touching: after a box ending at x 20, one
        // starting at 21 is joined if their rows meet too.
        Box& last = changed.back();
        if (box.minX <= last.maxX + 1 && box.maxX >= last.minX - 1 && box.minY <= last.maxY + 1 &&
            box.maxY >= last.minY - 1) {
            last.add(box);
            return;
        }
    }
    changed.push_back(box);
}

// Joins the cheapest pair per round until no pair is worth it. Every round but the last removes a
// box, so the loop ends.
void SdlDamageTracker::mergeChangedBoxes() {
    bool merged = true;
    while (merged && changed.size() > 1) {
        merged = false;
        std::size_t bestI = 0, bestJ = 0;
        float bestGrowth = 0;
        bool haveBest = false;
        for (std::size_t i = 0; i < changed.size(); ++i) {
            for (std::size_t j = i + 1; j < changed.size(); ++j) {
                const Box& a = changed[i];
                const Box& b = changed[j];
                const float joined = areaOf(std::min(a.minX, b.minX), std::min(a.minY, b.minY),
                                            std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY));
                // Pixels redrawn in addition if the two are joined; negative when they overlap
                // enough. Boxes of 10 x 10 at x 0 and x 110 in the same rows join into 120 x 10, a
                // growth of 1000, and are merged. Set diagonally, at (0, 0) and (100, 100), they
                // would grow by 11900 and stay apart while there are 16 boxes or fewer.
                const float growth =
                    joined - areaOf(a.minX, a.minY, a.maxX, a.maxY) - areaOf(b.minX, b.minY, b.maxX, b.maxY);
                if (!haveBest || growth < bestGrowth) {
                    haveBest = true;
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        if (haveBest && (bestGrowth <= kMergeSlackPixels || changed.size() > kMostAreas)) {
            changed[bestI].add(changed[bestJ]);
            // bestJ is always greater than bestI, so erasing it does not move the box just
            // widened.
            changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(bestJ));
            merged = true;
        }
    }
}

// Needs unchanged filled for this frame, and current not yet swapped away. It also runs when the
// whole window is redrawn, so that the next frame has covers to reuse.
void SdlDamageTracker::collectCovers() {
    // A batch the same as in the frame before has the covers it had then: the finder (opacity
    // answers per sprite) is asked only about batches that changed.
    previousCovers.swap(covers);
    covers.clear();
    // Without a finder in the frame before, an empty list does not mean that a batch had no
    // covers, so even unchanged batches are then asked about.
    const bool previousKnown = coversFound;
    coversFound = static_cast<bool>(findCovers);
    if (!findCovers) return;
    std::size_t before = 0;  // walks previousCovers, which are in batch order
    for (std::size_t j = 0; j < currentCount; ++j) {
        const bool same = j < unchanged.size() && unchanged[j];
        while (before < previousCovers.size() && previousCovers[before].batch < j) ++before;
        if (same && previousKnown) {
            for (; before < previousCovers.size() && previousCovers[before].batch == j; ++before)
                covers.push_back(Cover{j, previousCovers[before].rect, true});
            continue;
        }
        coverRects.clear();
        findCovers(current[j], coverRects);
        for (const PixelClip& rect : coverRects) covers.push_back(Cover{j, rect, same});
    }
}

// One cover must contain the whole area by itself; two that contain it only together do not count.
// Covers of changed batches are left out, since what they show may itself be new. The test uses
// the widened pixels of toPixels, the same that would be redrawn.
void SdlDamageTracker::dropHiddenBoxes() {
    if (covers.empty()) return;
    auto hidden = [this](const Box& box) {
        const PixelClip area = toPixels(box);
        if (area.width <= 0 || area.height <= 0) return true;  // outside the window
        return std::any_of(covers.begin(), covers.end(), [&](const Cover& cover) {
            const PixelClip& r = cover.rect;
            return cover.unchanged && cover.batch > box.batch && r.x <= area.x && r.y <= area.y &&
                   r.x + r.width >= area.x + area.width && r.y + r.height >= area.y + area.height;
        });
    };
    changed.erase(std::remove_if(changed.begin(), changed.end(), hidden), changed.end());
}

// Rounds outwards and cuts to the window: x from 10.2 to 20.7 becomes 9 up to, but not including,
// 22. A box wholly outside gives a rectangle of zero size, which callers must check for.
PixelClip SdlDamageTracker::toPixels(const Box& box) const {
    // One pixel more on each side: filtering and edge pixels reach past the exact outline.
    int left = std::max(0, static_cast<int>(std::floor(box.minX)) - 1);
    int top = std::max(0, static_cast<int>(std::floor(box.minY)) - 1);
    int right = std::min(static_cast<int>(currentWindow.width), static_cast<int>(std::ceil(box.maxX)) + 1);
    int bottom = std::min(static_cast<int>(currentWindow.height), static_cast<int>(std::ceil(box.maxY)) + 1);
    if (right <= left || bottom <= top) return PixelClip{0, 0, 0, 0};
    return PixelClip{left, top, right - left, bottom - top};
}

// Gives each box as an area of its own, plus one rectangle around them all. With no box inside the
// window, the result has no areas.
SdlDamageTracker::Damage SdlDamageTracker::toDamage() const {
    Damage damage;
    Box bounds;
    for (const Box& box : changed) {
        const PixelClip area = toPixels(box);
        if (area.width <= 0 || area.height <= 0) continue;
        damage.areas.push_back(area);
        bounds.add(static_cast<float>(area.x), static_cast<float>(area.y));
        bounds.add(static_cast<float>(area.x + area.width), static_cast<float>(area.y + area.height));
    }
    if (bounds.empty) return damage;
    damage.x = static_cast<int>(bounds.minX);
    damage.y = static_cast<int>(bounds.minY);
    damage.width = static_cast<int>(bounds.maxX) - damage.x;
    damage.height = static_cast<int>(bounds.maxY) - damage.y;
    return damage;
}

// The comparison is only usable if the last frame's pixels still stand, so an invalidated tracker,
// a new window size or a new clear colour asks for everything.
SdlDamageTracker::Damage SdlDamageTracker::finishFrame() {
    Damage damage;
    if (invalid || !(currentWindow == previousWindow) || !(currentClear == previousClear)) {
        damage.whole = true;
        unchanged.assign(currentCount, false);
        collectCovers();
    } else {
        changed.clear();
        // Batches past the common count keep false: they are new, so their covers cannot be taken
        // over.
        unchanged.assign(currentCount, false);
        std::size_t common = std::min(previousCount, currentCount);
        for (std::size_t i = 0; i < common; ++i) unchanged[i] = !addChange(i);
        for (std::size_t i = common; i < previousCount; ++i) {
            boxBatch = i;
            addChangedBox(boxOf(previous[i], 0, previous[i].vertices.size()));
        }
        for (std::size_t i = common; i < currentCount; ++i) {
            boxBatch = i;
            addChangedBox(boxOf(current[i], 0, current[i].vertices.size()));
        }
        collectCovers();
        // Before merging, because a merged box is larger and a single cover is less likely to
        // contain it.
        dropHiddenBoxes();
        mergeChangedBoxes();
        damage = toDamage();
        // The single area matters: two small areas in opposite corners also have bounds as large
        // as the window.
        if (damage.width >= static_cast<int>(currentWindow.width) &&
            damage.height >= static_cast<int>(currentWindow.height) && damage.areas.size() == 1)
            damage.whole = true;
    }
    if (damage.whole) damage.areas.clear();
    invalid = false;
    // Swapping the lists copies no vertices, and the counts must go with them, since either list
    // may hold old batches past its count.
    previous.swap(current);
    std::swap(previousCount, currentCount);
    previousClear = currentClear;
    previousWindow = currentWindow;
    return damage;
}
