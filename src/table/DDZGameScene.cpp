/*
 * Builds one deal's scene by adding a fresh table layer as its child, which keeps the stored plain
 * pointer valid.
 */
#include "table/DDZGameScene.h"

#include "table/DDZGameLayer.h"

RefPtr<DDZGameScene> DDZGameScene::create() {
    RefPtr<DDZGameScene> scene(new DDZGameScene());
    if (!scene->init()) return nullptr;
    return scene;
}

bool DDZGameScene::init() {
    if (!Scene::init()) return false;
    RefPtr<DDZGameLayer> layer = DDZGameLayer::create();
    if (layer) {
        gameLayer = layer.get();
        addChild(layer);
    }
    return true;
}
