#pragma once

#include <cstdint>
#include <vector>

#include "engine/Sprite.h"
#include "rules/GameRandom.h"

class Node;

// The home screen's decoration: two leaves with rippling water, and five peach blossoms that
// drift down, sway and turn, fade out, and are replaced by a new one, for as long as the
// screen is shown. The blossoms are children of the layer given, tagged with their picture's
// number. Draws its start points from its own generator, so visiting the home screen never
// changes a seeded deal. Main thread only.
class HomeBlossoms {
public:
    static constexpr int kBlossomCount = 5;

    // layer: the home layer (not owned; it owns this object). visibleHeight: its height.
    HomeBlossoms(Node& layer, float visibleWidth, float visibleHeight);

    // Seeds the start points from the clock.
    void seedFromClock() { random.seedFromClock(); }
    void seed(std::uint64_t value) { random.seed(value); }
    // Adds the leaves and the first five blossoms (the k-th waits k seconds before falling).
    void start();
    // The visible area took a new size: the leaves move with the pond, blossoms falling now
    // finish their way, and the next ones start from the new size.
    void relayout(float visibleWidth, float visibleHeight);

private:
    void addLeaves();
    Vec2 getLeafPosition(int index) const;
    void addBlossom(int picture, float waitSeconds);
    void replaceBlossom(Sprite* blossom);
    // A uniform integer from 0 to 2^31 - 1.
    std::int64_t draw();

    Node& layer;
    float width;
    float height;
    GameRandom random;
    std::vector<Sprite*> leaves;  // children of the layer
};
