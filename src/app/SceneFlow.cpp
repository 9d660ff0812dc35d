/*
 * Gives the home and table screens functions that build each other's scenes, so neither has to
 * include the other. Installing builds no scene: each function does its work when called, and
 * uninstall puts empty ones in their place.
 */
#include "app/SceneFlow.h"

#include <utility>

#include "app/SharedResources.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "home/DDZHomeScene.h"
#include "home/HomeRoutes.h"
#include "home/SettingDialog.h"
#include "table/DDZGameScene.h"
#include "table/TableRoutes.h"

void SceneFlow::install() {
    // A table draws from every shared sheet: none may still be waiting when one is built.
    HomeRoutes::setTableSceneFactory([]() -> RefPtr<Scene> {
        // Without a current engine the table is built with no loading step.
        if (Engine* engine = Engine::current()) SharedResources::finishLoading(*engine);
        return DDZGameScene::create();
    });
    TableRoutes routes;
    routes.makeHomeScene = []() -> RefPtr<Scene> { return DDZHomeScene::create(); };
    routes.openSettings = [](Node* parent) {
        if (parent == nullptr) return;
        if (RefPtr<SettingDialog> dialog = SettingDialog::create()) parent->addChild(dialog);
    };
    TableRoutes::install(std::move(routes));
}

void SceneFlow::uninstall() {
    HomeRoutes::setTableSceneFactory({});
    TableRoutes::install({});
}
