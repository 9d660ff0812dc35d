#pragma once

#include "engine/Color4.h"
#include "engine/Layer.h"

// A layer filled with one colour (its alpha is the node's opacity, 0..255).
// Main thread only.
class LayerColor : public Layer {
public:
    // Main thread. Filled with colour over the visible size; null if init fails.
    static RefPtr<LayerColor> create(Color4 colour);
    // Main thread. Filled with colour over width x height design points.
    static RefPtr<LayerColor> create(Color4 colour, float width, float height);
    bool initWithColour(Color4 colour, float width, float height);
    void draw(Renderer& renderer, const Transform& toWorld) override;

protected:
    LayerColor() = default;
};
