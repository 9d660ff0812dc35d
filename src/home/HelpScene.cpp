/*
 * Builds the scene around one help page; the plain layer pointer stays usable because the scene
 * holds the page.
 */
#include "home/HelpScene.h"

#include "home/HelpLayer.h"

RefPtr<HelpScene> HelpScene::create() {
    RefPtr<HelpScene> scene(new HelpScene());
    if (!scene->init()) return nullptr;
    return scene;
}

bool HelpScene::init() {
    if (!Scene::init()) return false;
    if (RefPtr<HelpLayer> page = HelpLayer::create()) {
        layer = page.get();
        addChild(page);
    }
    return true;
}
