#include "app/SceneFlow.h"

#include "engine/Node.h"
#include "home/DDZHomeScene.h"
#include "home/SettingDialog.h"
#include "table/DDZGameLayer.h"

void SceneFlow::install() {
    DDZGameLayer::setHomeSceneFactory([]() -> RefPtr<Scene> { return DDZHomeScene::create(); });
    DDZGameLayer::setSettingsDialogFactory([](Node* parent) {
        if (parent == nullptr) return;
        if (RefPtr<SettingDialog> dialog = SettingDialog::create()) parent->addChild(dialog);
    });
}

void SceneFlow::uninstall() {
    DDZGameLayer::setHomeSceneFactory({});
    DDZGameLayer::setSettingsDialogFactory({});
}
