#pragma once

#include <stop_token>

class DDZGameLayer;

// What a task posted by a deal's game thread knows of its table: the layer while it lives (read
// and cleared on the main thread only) and the table's own stop, requested when the player
// leaves the table. A task whose link has no layer, or whose table was left, touches nothing.
struct DDZTableLink {
    DDZGameLayer* layer = nullptr;
    std::stop_source left;

    // Main thread. The layer, or null once it is gone or was left.
    DDZGameLayer* getLiveLayer() const { return left.stop_requested() ? nullptr : layer; }
};
