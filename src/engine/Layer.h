#pragma once

#include "engine/Node.h"

// A full-screen group: content size = the visible size, anchor (0, 0) at (0, 0).
// Main thread only.
class Layer : public Node {
public:
    // Main thread. An empty layer; null if init fails.
    static RefPtr<Layer> create();
    bool init() override;
    // Main thread. A layer that covered the visible area covers the new one (a layer given a
    // size of its own keeps it), then its children are laid out.
    void relayout(const Size& visibleSize) override;

protected:
    Layer() = default;

private:
    // The visible size the layer was last laid out for.
    Size laidOutFor_;
};
