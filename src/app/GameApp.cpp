#include "app/GameApp.h"

#include <cstdio>
#include <string>

#include "app/SceneFlow.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "home/DDZHomeScene.h"
#include "home/LaunchNotices.h"
#include "match/DDZPlayerMgr.h"
#include "players/PlayerSeats.h"

namespace {

// The sprite sheets every screen draws from, in the order they are added.
constexpr const char* kSpriteSheets[] = {
    "images/home/room_new.plist",      "images/game_widgets.plist",  "images/game_resultplane.plist",
    "images/setting_dialog.plist",     "images/card_number.plist",   "images/base_all.plist",
    "images/sunshine_animation.plist", "images/win_animation.plist", "images/win_num.plist",
    "images/loss_animation.plist",     "images/table/table.plist",   "images/hua.plist",
};
constexpr const char* kCardTexture = "images/card.png";
constexpr int kGoldFlyFrames = 20;

}  // namespace

void GameApp::loadResources(Engine& engine) {
    SpriteFrameCache& frames = engine.getSpriteFrameCache();
    for (const char* sheet : kSpriteSheets) frames.addSpriteFramesWithFile(sheet);
    TextureCache& textures = engine.getTextureCache();
    textures.addImage(kCardTexture);
    for (int i = 1; i <= kGoldFlyFrames; ++i)
        textures.addImage("images/anim/win_gold_fly_" + std::to_string(i) + ".png");
}

bool GameApp::onLaunched(Engine& engine) {
    // 1. Pictures first: the home screen's frames come from these sheets.
    loadResources(engine);
    // 2. The view (the window) was opened with kViewName before the engine was made.
    // 3. The design area: its width always fills the window, its height follows the aspect.
    Director& director = engine.getDirector();
    director.setDesignResolution(kDesignWidth, kDesignHeight);
    // 4. Frames while something moves.
    director.setFrameInterval(kFrameInterval);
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
