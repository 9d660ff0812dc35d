#include "engine/backend/sdl/SdlDamageTracker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool sameVertex(const DrawVertex& a, const DrawVertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.r == b.r && a.g == b.g && a.b == b.b &&
           a.a == b.a;
}

bool sameLook(const DrawBatch& a, const DrawBatch& b) {
    return a.texture == b.texture && a.blend == b.blend && a.clip == b.clip;
}

}  // namespace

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
    add(other.minX, other.minY);
    add(other.maxX, other.maxY);
}

void SdlDamageTracker::beginFrame(Color4 clearColour, Size windowPixels) {
    currentCount = 0;
    currentClear = clearColour;
    currentWindow = windowPixels;
}

void SdlDamageTracker::addBatch(const DrawBatch& batch) {
    if (batch.vertices.size() < 3) return;
    if (currentCount == current.size()) current.emplace_back();
    DrawBatch& kept = current[currentCount++];
    kept.texture = batch.texture;
    kept.blend = batch.blend;
    kept.clip = batch.clip;
    kept.vertices.assign(batch.vertices.begin(), batch.vertices.end());
}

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

void SdlDamageTracker::addChange(const DrawBatch& before, const DrawBatch& after, Box& damage) const {
    if (!sameLook(before, after) || before.vertices.size() != after.vertices.size()) {
        damage.add(boxOf(before, 0, before.vertices.size()));
        damage.add(boxOf(after, 0, after.vertices.size()));
        return;
    }
    for (std::size_t first = 0; first + 3 <= after.vertices.size(); first += 3) {
        if (sameVertex(before.vertices[first], after.vertices[first]) &&
            sameVertex(before.vertices[first + 1], after.vertices[first + 1]) &&
            sameVertex(before.vertices[first + 2], after.vertices[first + 2]))
            continue;
        damage.add(boxOf(before, first, 3));
        damage.add(boxOf(after, first, 3));
    }
}

SdlDamageTracker::Damage SdlDamageTracker::toDamage(const Box& box) const {
    Damage damage;
    if (box.empty) return damage;
    // One pixel more on each side: filtering and edge pixels reach past the exact outline.
    int left = std::max(0, static_cast<int>(std::floor(box.minX)) - 1);
    int top = std::max(0, static_cast<int>(std::floor(box.minY)) - 1);
    int right = std::min(static_cast<int>(currentWindow.width), static_cast<int>(std::ceil(box.maxX)) + 1);
    int bottom = std::min(static_cast<int>(currentWindow.height), static_cast<int>(std::ceil(box.maxY)) + 1);
    if (right <= left || bottom <= top) return damage;
    damage.x = left;
    damage.y = top;
    damage.width = right - left;
    damage.height = bottom - top;
    return damage;
}

SdlDamageTracker::Damage SdlDamageTracker::finishFrame() {
    Damage damage;
    if (invalid || !(currentWindow == previousWindow) || !(currentClear == previousClear)) {
        damage.whole = true;
    } else {
        Box box;
        std::size_t common = std::min(previousCount, currentCount);
        for (std::size_t i = 0; i < common; ++i) addChange(previous[i], current[i], box);
        for (std::size_t i = common; i < previousCount; ++i)
            box.add(boxOf(previous[i], 0, previous[i].vertices.size()));
        for (std::size_t i = common; i < currentCount; ++i)
            box.add(boxOf(current[i], 0, current[i].vertices.size()));
        damage = toDamage(box);
        if (damage.width >= static_cast<int>(currentWindow.width) &&
            damage.height >= static_cast<int>(currentWindow.height))
            damage.whole = true;
    }
    invalid = false;
    previous.swap(current);
    std::swap(previousCount, currentCount);
    previousClear = currentClear;
    previousWindow = currentWindow;
    return damage;
}
