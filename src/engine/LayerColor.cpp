/*
 * Draws the node's content box as one filled rectangle, with the colour split into node colour and
 * node opacity so that later changes to either show.
 */
#include "engine/LayerColor.h"

#include "engine/Engine.h"
#include "engine/Renderer.h"

RefPtr<LayerColor> LayerColor::create(Color4 colour) {
    // This size stands in when no engine is running, so a layer can still be made.
    Size visible{854.0f, 480.0f};
    if (Engine* engine = Engine::current()) visible = engine->getDirector().getVisibleSize();
    return create(colour, visible.width, visible.height);
}

RefPtr<LayerColor> LayerColor::create(Color4 colour, float width, float height) {
    RefPtr<LayerColor> layer(new LayerColor());
    if (!layer->initWithColour(colour, width, height)) return nullptr;
    return layer;
}

bool LayerColor::initWithColour(Color4 colour, float width, float height) {
    if (!Layer::init()) return false;
    setColor(colour.rgb());
    setOpacity(colour.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const Transform& toWorld) {
    // Read on each draw, so a resized layer fills its new box.
    const Size size = getContentSize();
    renderer.drawRect(toWorld, Rect(0, 0, size.width, size.height), getDrawColour());
}
