/*
 * Builds the scene around one home layer; the plain layer pointer stays usable because the scene
 * holds it as a child.
 */
#include "home/DDZHomeScene.h"

#include "home/DDZHomeLayer.h"

RefPtr<DDZHomeScene> DDZHomeScene::create() {
    RefPtr<DDZHomeScene> scene(new DDZHomeScene());
    if (!scene->init()) return nullptr;
    return scene;
}

bool DDZHomeScene::init() {
    if (!Scene::init()) return false;
    if (RefPtr<DDZHomeLayer> home = DDZHomeLayer::create()) {
        layer = home.get();
        addChild(home);
    }
    return true;
}
