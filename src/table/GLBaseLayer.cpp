#include "table/GLBaseLayer.h"

#include "engine/Engine.h"

bool GLBaseLayer::init() {
    if (!Layer::init()) return false;
    if (Engine* engine = Engine::current()) {
        visibleSize = engine->getDirector().getVisibleSize();
        visibleOrigin = engine->getDirector().getVisibleOrigin();
    } else {
        visibleSize = getContentSize();
    }
    return true;
}

void GLBaseLayer::relayout(const Size& newVisibleSize) {
    visibleSize = newVisibleSize;
    if (Engine* engine = Engine::current()) visibleOrigin = engine->getDirector().getVisibleOrigin();
    Layer::relayout(newVisibleSize);
}

void GLBaseLayer::coverWindowWidth(Node& backdrop) const {
    Engine* engine = Engine::current();
    const float width = backdrop.getContentSize().width;
    if (engine == nullptr || width <= 0.0f) return;
    const float windowWidth = engine->getDirector().getWindowArea().size.width;
    backdrop.setScaleX(windowWidth > visibleSize.width + 0.5f ? windowWidth / width : 1.0f);
}
