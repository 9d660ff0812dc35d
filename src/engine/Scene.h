#pragma once

#include "engine/Node.h"

// The root of what is on screen: its content size is the visible size, anchor (0, 0).
// Main thread only.
class Scene : public Node {
public:
    // Main thread. An empty scene; null if init fails.
    static RefPtr<Scene> create();
    bool init() override;
    // Main thread. Takes the new visible size as its content size, then lays out its children.
    void relayout(const Size& visibleSize) override;

protected:
    Scene() = default;
};
