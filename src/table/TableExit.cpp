/*
 * Tears a table down once and then swaps the scene on screen. leave and release share one flag and
 * one teardown; leave also settles a shown result beforehand and hides the play buttons
 * afterwards. The two static functions change the scene without stopping a deal, so the table must
 * be left by its own call.
 */
#include "table/TableExit.h"

#include "engine/Engine.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "table/DDZGameScene.h"
#include "table/DDZTableLink.h"
#include "table/EndOfDeal.h"
#include "table/TableRoutes.h"
#include "table/TurnPrompt.h"

namespace {

// With no engine or a null next scene, the running scene simply stays.
void replaceRunningScene(const RefPtr<Scene>& next, float fadeSeconds) {
    Engine* engine = Engine::current();
    if (engine && next) engine->getDirector().replaceScene(next, TransitionKind::Fade, fadeSeconds);
}

}  // namespace

TableExit::TableExit(const DDZCardMutual& leaving, DDZTableLink& tableLink, TurnPrompt& turn,
                     EndOfDeal& dealEnd)
    : table(leaving), link(tableLink), prompt(turn), endOfDeal(dealEnd) {}

bool TableExit::leave() {
    if (left) return false;
    endOfDeal.settleIfShown();
    stopAndRelease();
    prompt.hide();
    return true;
}

void TableExit::release() {
    if (left) return;
    stopAndRelease();
}

// The flag goes up before any callback is answered, so an answer that leads back into leave or
// release finds nothing to do.
void TableExit::stopAndRelease() {
    left = true;
    // The game thread is told to stop before any of its waits is answered, so a released seat
    // finds its deal stopped.
    if (isJudgeTable()) DDZJudge::getInstance()->clean();
    link.left.request_stop();
    prompt.release();
}

// The comparison is by address: it asks for this very table, not one with equal contents.
bool TableExit::isJudgeTable() const {
    return DDZPlayerMgr::getInstance()->getMutual() == &table;
}

void TableExit::goHome(float fadeSeconds) {
    Engine* engine = Engine::current();
    if (!engine) return;
    AudioEngine& audio = engine->getAudio();
    if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
    const TableRoutes& routes = TableRoutes::installed();
    replaceRunningScene(routes.makeHomeScene ? routes.makeHomeScene() : DDZGameScene::create(), fadeSeconds);
}

void TableExit::goToNextDeal(float fadeSeconds) {
    // The engine is checked here as well, so no scene is built that could not be shown.
    if (Engine::current()) replaceRunningScene(DDZGameScene::create(), fadeSeconds);
}
