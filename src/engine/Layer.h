#pragma once

#include "engine/Node.h"

// A full-screen group: content size = the visible size, anchor (0, 0) at (0, 0).
// Main thread only.
class Layer : public Node {
public:
    // Main thread. An empty layer; null if init fails.
    static RefPtr<Layer> create();
    bool init() override;

protected:
    Layer() = default;
};
