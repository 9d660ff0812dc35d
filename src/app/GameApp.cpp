#include "app/GameApp.h"

#include <cstdio>
#include <string>

#include "app/SceneFlow.h"
#include "app/SharedResources.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "home/DDZHomeScene.h"
#include "home/LaunchNotices.h"
#include "match/DDZPlayerMgr.h"
#include "players/PlayerSeats.h"

void GameApp::loadResources(Engine& engine) {
    SharedResources::loadForFirstScreen(engine);
}

bool GameApp::onLaunched(Engine& engine) {
    // 1. Pictures first: the home screen's frames come from these sheets (the ones only a table
    // shows wait until a table is built).
    loadResources(engine);
    // 2. The view (the window) was opened with kViewName before the engine was made.
    // 3. The design area: its width always fills the window, its height follows the aspect.
    Director& director = engine.getDirector();
    director.setDesignResolution(kDesignWidth, kDesignHeight);
    // 4. Frames while something moves.
    director.setFrameInterval(kFrameInterval);
    // Saves that fail are told on screen, from the first write on.
    saveNotices = std::make_unique<SaveNotices>(engine);
    // The seats the deals are played with, and the ways between the screens.
    PlayerSeats::installOn(*DDZPlayerMgr::getInstance());
    SceneFlow::install();
    // 5. The first home screen.
    RefPtr<DDZHomeScene> home = DDZHomeScene::create();
    if (!home) {
        // Without a home screen there is nothing to show or to leave from; end the run.
        EngineLog::warn("app", "the home scene could not be built");
        return false;
    }
    // 6. The anti-gambling notice, at every launch, and 7. the agreement: accepted before, the
    // host signs in now; otherwise it is asked for on top.
    LaunchNotices::showOn(*home);
    // 8. On screen, without a transition.
    director.runWithScene(home);
    return true;
}

void GameApp::onEnterBackground(Engine& engine) {
    engine.getDirector().stopFrameLoop();
}

void GameApp::onEnterForeground(Engine& engine) {
    engine.getDirector().startFrameLoop();
}
