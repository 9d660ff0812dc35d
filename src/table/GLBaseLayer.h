#pragma once

#include "engine/Layer.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

// Base of the game's full-screen layers: remembers the part of the design area that the window
// shows, so a layer lays itself out from one place. Main thread only.
class GLBaseLayer : public Layer {
public:
    // Runs the layer's own initialisation, then records the visible size and origin.
    bool init() override;
    // Records the new visible size, then lays out the children (subclasses place their parts
    // first and call this after).
    void relayout(const Size& visibleSize) override;

    Size getVisibleSize() const { return visibleSize; }
    Vec2 getVisibleOrigin() const { return visibleOrigin; }

protected:
    GLBaseLayer() = default;

    Size visibleSize;
    Vec2 visibleOrigin;
};
