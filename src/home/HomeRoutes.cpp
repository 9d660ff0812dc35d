/*
 * Builds a target scene and hands it to the director of the current engine. The three routes all
 * end in replaceWith, which leaves the running scene alone when there is no engine or no new
 * scene.
 */
#include "home/HomeRoutes.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "home/DDZHomeScene.h"
#include "home/HelpScene.h"
#include "table/DDZGameScene.h"

namespace {

HomeRoutes::SceneFactory& tableFactory() {
    // Built on first use, so a factory can be installed before any other set-up.
    static HomeRoutes::SceneFactory factory;
    return factory;
}

}  // namespace

void HomeRoutes::setTableSceneFactory(SceneFactory factory) {
    tableFactory() = std::move(factory);
}

void HomeRoutes::goToTable() {
    const SceneFactory& factory = tableFactory();
    // An empty std::function tests false, which selects the default table scene.
    RefPtr<Scene> table = factory ? factory() : RefPtr<Scene>(DDZGameScene::create());
    if (!table) {
        EngineLog::warn("home", "the table scene could not be built");
        return;
    }
    replaceWith(std::move(table), TransitionKind::Fade);
}

void HomeRoutes::goToHelp() {
    replaceWith(HelpScene::create(), TransitionKind::SlideFromRight);
}

void HomeRoutes::goToHomeFromHelp() {
    replaceWith(DDZHomeScene::create(), TransitionKind::SlideFromLeft);
}

void HomeRoutes::replaceWith(RefPtr<Scene> scene, TransitionKind kind) {
    Engine* engine = Engine::current();
    if (engine == nullptr || !scene) return;
    engine->getDirector().replaceScene(std::move(scene), kind, kTransitionSeconds);
}
