#include "engine/Layer.h"

#include "engine/Engine.h"

RefPtr<Layer> Layer::create() {
    RefPtr<Layer> layer(new Layer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool Layer::init() {
    if (!Node::init()) return false;
    if (Engine* engine = Engine::current()) setContentSize(engine->getDirector().getVisibleSize());
    return true;
}
