/*
 * Keeps the root node's content size equal to the visible size, read from the current engine in
 * init, if there is one, and passed in by relayout.
 */
#include "engine/Scene.h"

#include "engine/Engine.h"

RefPtr<Scene> Scene::create() {
    RefPtr<Scene> scene(new Scene());
    if (!scene->init()) return nullptr;
    return scene;
}

bool Scene::init() {
    if (!Node::init()) return false;
    if (Engine* engine = Engine::current()) setContentSize(engine->getDirector().getVisibleSize());
    return true;
}

void Scene::relayout(const Size& visibleSize) {
    setContentSize(visibleSize);
    Node::relayout(visibleSize);
}
