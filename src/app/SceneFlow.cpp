#include "app/SceneFlow.h"

#include "app/SharedResources.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "home/DDZHomeScene.h"
#include "home/HomeRoutes.h"
#include "home/SettingDialog.h"
#include "table/DDZGameLayer.h"
#include "table/DDZGameScene.h"

void SceneFlow::install() {
    // A table draws from every shared sheet: none may still be waiting when one is built.
    HomeRoutes::setTableSceneFactory([]() -> RefPtr<Scene> {
        if (Engine* engine = Engine::current()) SharedResources::finishLoading(*engine);
        return DDZGameScene::create();
    });
    DDZGameLayer::setHomeSceneFactory([]() -> RefPtr<Scene> { return DDZHomeScene::create(); });
    DDZGameLayer::setSettingsDialogFactory([](Node* parent) {
        if (parent == nullptr) return;
        if (RefPtr<SettingDialog> dialog = SettingDialog::create()) parent->addChild(dialog);
    });
}

void SceneFlow::uninstall() {
    HomeRoutes::setTableSceneFactory({});
    DDZGameLayer::setHomeSceneFactory({});
    DDZGameLayer::setSettingsDialogFactory({});
}
