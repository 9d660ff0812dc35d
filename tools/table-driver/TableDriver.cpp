/*
 * Drives a card table from a repeating timer: onLaunched() seeds the random numbers, seats the
 * players, sets the room and opens the scene, and tick() does the rest. A tick looks at the table
 * afresh through TableProbe, first for a reason to quit and only then for a button to press. The
 * waits before a press are measured, not slept out, by comparing the scheduler's time with the
 * moment a table, turn or result was first seen. quit() ends the run and makes later ticks return
 * at once.
 */
#include "TableDriver.h"

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Texture.h"
#include "engine/widgets/Menu.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "match/NoGamePace.h"
#include "players/DDZAutopilot.h"
#include "players/DDZUserPlayer.h"
#include "players/PlayerSeats.h"
#include "rules/GameRandom.h"
#include "table/DDZCardSprite.h"
#include "table/DDZGameLayer.h"
#include "table/DDZGameScene.h"
#include "table/ResultDialog.h"
#include "table/TableProbe.h"

namespace {

// The sprite sheets the game loads at start-up.
const char* const kSpriteSheets[] = {
    "images/home/room_new.plist",      "images/game_widgets.plist",  "images/game_resultplane.plist",
    "images/setting_dialog.plist",     "images/card_number.plist",   "images/base_all.plist",
    "images/sunshine_animation.plist", "images/win_animation.plist", "images/win_num.plist",
    "images/loss_animation.plist",     "images/table/table.plist",   "images/hua.plist",
};

constexpr int kSeats[] = {0, 1, 2, 3};

}  // namespace

TableDriver::TableDriver(const TableDriverOptions& driverOptions)
    : options(driverOptions), autopilot(std::make_unique<DDZAutopilot>()) {}

// Defined here because the header only forward-declares DDZAutopilot, and unique_ptr needs the
// complete type to delete it.
TableDriver::~TableDriver() = default;

bool TableDriver::onLaunched(Engine& launched) {
    engine = &launched;
    engine->getDirector().setDesignResolution(854, 480);
    loadSpriteSheets(launched);

    // Seeding comes before the scene is created, so a draw made while the table is set up already
    // follows the seed. The optional is tested, not the number, so a seed of 0 counts as given.
    if (options.seed)
        GameRandom::shared().seed(*options.seed);
    else
        GameRandom::shared().seedFromClock();
    DDZPlayerMgr* seats = DDZPlayerMgr::getInstance();
    if (!seats->isInitialized()) PlayerSeats::installOn(*seats);
    seats->setShotCardSpeed(options.speed);
    DDZJudge* judge = DDZJudge::getInstance();
    judge->setPlayMode(options.room);
    if (options.noPause || options.headless) judge->setGamePace(std::make_shared<NoGamePace>());

    RefPtr<DDZGameScene> scene = DDZGameScene::create();
    if (!scene) return false;
    engine->getDirector().runWithScene(scene);
    engine->getScheduler().scheduleTimer(
        nullptr, "table-driver", [this](float) { tick(); }, kTickSeconds, kRepeatForever, kTickSeconds);
    return true;
}

void TableDriver::loadSpriteSheets(Engine& launched) {
    for (const char* sheet : kSpriteSheets) launched.getSpriteFrameCache().addSpriteFramesWithFile(sheet);
}

DDZGameLayer* TableDriver::currentTable() const {
    auto* scene = dynamic_cast<DDZGameScene*>(engine->getDirector().getRunningScene());
    return scene ? scene->getGameLayer() : nullptr;
}

ResultDialog* TableDriver::currentResultDialog() const {
    Scene* scene = engine->getDirector().getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* dialog = dynamic_cast<ResultDialog*>(child.get())) return dialog;
    return nullptr;
}

void TableDriver::tick() {
    if (quitting) return;
    // Headless, the virtual clock runs as fast as the loop turns; a short real pause per tick
    // lets the deal's thread keep up with it.
    if (options.headless) std::this_thread::sleep_for(kHeadlessTickPause);
    const double now = engine->getScheduler().getTime();
    // Checked before the table is looked at, so the time limit also holds during a scene
    // transition or when no table is running. A negative limit switches it off.
    if (options.quitAfterSeconds >= 0.0 && now >= options.quitAfterSeconds) {
        quit();
        return;
    }
    DDZGameLayer* table = currentTable();
    if (!table || TableProbe(*table).hasLeft() || engine->getDirector().isInTransition()) return;
    // The scheduler's time runs on from one table to the next, so the stamps start again with each
    // new one; an old tableSince would make the ready delay look already spent. The pointer is
    // only compared, never followed.
    if (table != seenTable) {
        seenTable = table;
        tableSince = now;
        turnSince = -1.0;
        resultSince = -1.0;
    }
    if (currentResultDialog() && resultSince < 0.0) resultSince = now;
    // Comes before the button presses, so that a press in this tick cannot change the picture that
    // is about to be saved.
    if (options.screenshotWhen != TableDriverOptions::Moment::None && isMomentReached(*table, now)) {
        quit();
        return;
    }
    if (options.autoplay) pressButtons(*table, now);
}

void TableDriver::pressButtons(DDZGameLayer& table, double now) {
    const TableProbe probe(table);
    Menu* ready = probe.getReadyMenu();
    if (ready && !ready->getItems().empty() && now - tableSince >= kReadyDelay) {
        table.onMenuItemReady(nullptr);
        return;
    }
    // A negative turnSince means no turn is being timed. The first tick that sees the human's turn
    // stamps it, and a later one plays: a turn seen at 10.0 is played from 10.6 on. Clearing the
    // stamp before playing gives a turn that is still open a fresh wait.
    if (!probe.isHumanTurn()) {
        turnSince = -1.0;
    } else if (turnSince < 0.0) {
        turnSince = now;
    } else if (now - turnSince >= kTurnDelay) {
        turnSince = -1.0;
        playHumanTurn(table);
    }
    if (ResultDialog* dialog = currentResultDialog(); dialog && now - resultSince >= kResultDelay)
        dialog->onMenuItemCancel(nullptr);
}

// Raises the autopilot's choice on the hand and presses the table's own buttons, as a player would.
void TableDriver::playHumanTurn(DDZGameLayer& table) {
    auto* seat = dynamic_cast<DDZUserPlayer*>(DDZPlayerMgr::getInstance()->getUserPlayer());
    if (!seat) return;
    const TableProbe probe(table);
    const bool lead = probe.getPlayState() == PlayState::Lead;
    const std::vector<DDZCard*> choice = lead ? autopilot->chooseLead(*seat) : autopilot->chooseFollow(*seat);
    // The list is held in a local vector because selectHandCard() changes the selection while the
    // loop runs. The same call lowers a raised card, so this clears the hand before the choice
    // goes up.
    const std::vector<DDZCardSprite*> raised = probe.getSelectedSprites();
    for (DDZCardSprite* sprite : raised) table.selectHandCard(sprite);
    for (DDZCard* card : choice)
        for (DDZCardSprite* sprite : probe.getHandSprites())
            if (sprite->getCard() == card && !sprite->getAHead()) {
                // Only sprites not yet raised get here, as a second call would lower the card
                // again.
                table.selectHandCard(sprite);
                break;
            }
    // An empty choice means pass on a follow. On a lead it goes on to the shot button, and if the
    // play menu stays visible the single-card lead below takes over.
    if (choice.empty() && !lead) {
        table.onShotCardMenuItemPass(nullptr);
        return;
    }
    table.onShotCardMenuItemShot(nullptr);
    if (!probe.getPlayMenu()->isVisible()) return;
    // Refused: pass on a follow, lead one card on a lead.
    if (!lead) {
        table.onShotCardMenuItemPass(nullptr);
        return;
    }
    // Lowers the refused cards first, so that the front card of the hand is led alone.
    const std::vector<DDZCardSprite*> still = probe.getSelectedSprites();
    for (DDZCardSprite* sprite : still) table.selectHandCard(sprite);
    if (!probe.getHandSprites().empty()) table.selectHandCard(probe.getHandSprites().front());
    table.onShotCardMenuItemShot(nullptr);
}

bool TableDriver::isMomentReached(DDZGameLayer& table, double now) const {
    switch (options.screenshotWhen) {
        case TableDriverOptions::Moment::None:
            return false;
        case TableDriverOptions::Moment::Dealt:
            return TableProbe(table).isTouchEnabled();
        case TableDriverOptions::Moment::Middle:
            return countSeatsWithCards(table) >= 3;
        case TableDriverOptions::Moment::Bomb:
            return isBombExploding(table) && countSeatsWithCards(table) >= 2;
        case TableDriverOptions::Moment::Result:
            // The 2.8 seconds waited here are shorter than the 4.0 that pressButtons() waits
            // before closing the dialog, so with autoplay the picture is still taken while the
            // dialog is up.
            return resultSince >= 0.0 && now - resultSince >= kResultSettled;
    }
    return false;
}

int TableDriver::countSeatsWithCards(DDZGameLayer& table) {
    int seats = 0;
    const TableProbe probe(table);
    // Counts seats, not cards: with 5, 0, 5 and 1 cards lying in front of the four seats the
    // result is 3.
    for (int seat : kSeats) seats += probe.getPlayedSprites(seat).empty() ? 0 : 1;
    return seats;
}

// Recognises the explosion by what is drawn: a direct child sprite of the table at the tip layer
// whose texture name contains "explosion03". Renaming that image or moving the effect to another
// layer would stop the bomb moment from being noticed.
bool TableDriver::isBombExploding(DDZGameLayer& table) const {
    for (const auto& child : table.getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(child.get());
        if (!sprite || child->getLocalZOrder() != DDZGameLayer::kTipZ) continue;
        Texture* texture = sprite->getTexture();
        if (texture && texture->getSourceName().find("explosion03") != std::string::npos) return true;
    }
    return false;
}

// The order matters: the screenshot is saved while the table still stands, then the deal is
// stopped, and the engine is asked to quit last. A failed save is only recorded here, and main()
// turns it into the exit status.
void TableDriver::quit() {
    quitting = true;
    if (!options.screenshotPath.empty() && !engine->getBackend().saveScreenshot(options.screenshotPath)) {
        screenshotFailed = true;
        std::fprintf(stderr, "table-driver: the screenshot could not be written to %s\n",
                     options.screenshotPath.c_str());
    }
    if (DDZGameLayer* table = currentTable(); table && !TableProbe(*table).hasLeft()) {
        DDZJudge::getInstance()->clean();
    }
    engine->requestQuit();
}
