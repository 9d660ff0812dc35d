/*
 * Sizes a node to the director's visible area and remembers that size, to tell later whether it
 * still follows the area.
 */
#include "engine/Layer.h"

#include "engine/Engine.h"

RefPtr<Layer> Layer::create() {
    RefPtr<Layer> layer(new Layer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool Layer::init() {
    if (!Node::init()) return false;
    if (Engine* engine = Engine::current()) {
        laidOutFor_ = engine->getDirector().getVisibleSize();
        setContentSize(laidOutFor_);
    }
    return true;
}

void Layer::relayout(const Size& visibleSize) {
    // Compared before laidOutFor_ is updated: 854x480 laid out for 854x480 follows, 300x200 stays.
    if (getContentSize() == laidOutFor_) setContentSize(visibleSize);
    laidOutFor_ = visibleSize;
    Node::relayout(visibleSize);
}
