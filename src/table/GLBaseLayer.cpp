/*
 * Caches the visible size and origin for the layers built on it, refreshing both before the
 * children are laid out again.
 */
#include "table/GLBaseLayer.h"

#include "engine/Engine.h"

bool GLBaseLayer::init() {
    if (!Layer::init()) return false;
    if (Engine* engine = Engine::current()) {
        visibleSize = engine->getDirector().getVisibleSize();
        visibleOrigin = engine->getDirector().getVisibleOrigin();
    } else {
        // With no current engine, the layer's own content size stands in and the origin keeps its
        // default.
        visibleSize = getContentSize();
    }
    return true;
}

void GLBaseLayer::relayout(const Size& newVisibleSize) {
    visibleSize = newVisibleSize;
    if (Engine* engine = Engine::current()) visibleOrigin = engine->getDirector().getVisibleOrigin();
    Layer::relayout(newVisibleSize);
}
