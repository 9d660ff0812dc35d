#pragma once

#include "engine/Node.h"

// The root of what is on screen: its content size is the visible size, anchor (0, 0).
// Main thread only.
class Scene : public Node {
public:
    // Main thread. An empty scene; null if init fails.
    static RefPtr<Scene> create();
    bool init() override;

protected:
    Scene() = default;
};
