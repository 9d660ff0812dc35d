/*
 * Plays the game by calling the handlers of its buttons from a repeating timer. Each tick runs
 * step(), which finds the running scene and hands it to stepOnHome() or stepOnTable(); these do
 * the next due thing and return, so the game can react before the next look. What was already
 * pressed is remembered in flags that noticeSceneChange() clears when another scene runs. Pauses
 * are measured by comparing stored times with the scheduler's clock, not by sleeping. A run ends
 * through stop(), or through giveUp(), which also sets the exit status and asks the engine to
 * quit.
 */
#include "app/AutoplayDriver.h"

#include <algorithm>
#include <chrono>

#include "app/SettledDeal.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "home/AlertDialog.h"
#include "home/DDZHomeLayer.h"
#include "home/DDZHomeScene.h"
#include "home/HomeNoticeLayer.h"
#include "home/UserAgreedLayer.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "players/DDZUserPlayer.h"
#include "profile/ProfileService.h"
#include "profile/StoredKeys.h"
#include "rules/DDZCard.h"
#include "rules/PlayModeNames.h"
#include "table/DDZCardSprite.h"
#include "table/DDZGameLayer.h"
#include "table/DDZGameScene.h"
#include "table/ResultDialog.h"
#include "table/TableProbe.h"

namespace {

constexpr const char* kTimerKey = "quillmoor.autoplay";
// A settled deal's game thread has ended before its dialog opens; this only bounds the wait.
constexpr std::chrono::milliseconds kDealEndWait{500};

// Searches direct children only and returns the first match in child order, or null.
template <typename T>
T* findChild(Scene& scene) {
    for (const RefPtr<Node>& child : scene.getChildren())
        if (T* found = dynamic_cast<T*>(child.get())) return found;
    return nullptr;
}

bool isHumanTurn(const TableProbe& table) {
    const PlayState state = table.getPlayState();
    return (state == PlayState::Lead || state == PlayState::Follow) && table.isHumanTurn() &&
           table.isTouchEnabled();
}

}  // namespace

// The pace is fixed here for the whole run: fast means 0.05 s per turn and 1.0 s per result,
// instead of 0.4 s and 2.5 s.
AutoplayDriver::AutoplayDriver(Engine& gameEngine, PlayMode chosenRoom, bool fast, std::FILE* output,
                               Reach howFar)
    : engine(gameEngine),
      room(chosenRoom),
      thinkSeconds(fast ? kFastThinkSeconds : kThinkSeconds),
      resultSeconds(fast ? kFastResultSeconds : kResultSeconds),
      reach(howFar),
      out(output) {}

// The timer's callback holds this, so it must be gone before the object is; a driver that is still
// looking needs its engine alive here.
AutoplayDriver::~AutoplayDriver() {
    stop();
}

void AutoplayDriver::start() {
    if (looking) return;
    looking = true;
    // The null target and kTimerKey together name the timer; stop() has to pass the same pair.
    engine.getScheduler().scheduleTimer(
        nullptr, kTimerKey, [this](float) { step(); }, kLookSeconds, kRepeatForever, kLookSeconds);
}

void AutoplayDriver::stop() {
    if (!looking) return;
    looking = false;
    engine.getScheduler().unscheduleTimer(nullptr, kTimerKey);
}

double AutoplayDriver::now() const {
    // The scheduler's clock: real time in the program, the virtual clock in headless tests.
    return engine.getScheduler().getTime();
}

void AutoplayDriver::say(const std::string& line) {
    if (out == nullptr) return;
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
}

// The status is set before the quit request, because GameProgram::run() reads it once the main
// loop has ended and lets it replace the loop's own status.
void AutoplayDriver::giveUp(const std::string& message) {
    say("autoplay: " + message);
    exitStatus = kFailureExitStatus;
    stop();
    engine.requestQuit();
}

// Clears only what belongs to one scene. The deal counters and dealLines run on, so numbering
// continues at the next table.
void AutoplayDriver::noticeSceneChange(Scene* running) {
    if (running == scene.get()) return;
    scene = RefPtr<Scene>(running);
    roomPressed = false;
    readyPressed = false;
    turnSeenAt = -1.0;
    settledDialog = nullptr;
    okPressed = false;
}

void AutoplayDriver::step() {
    Director& director = engine.getDirector();
    // Nothing is pressed while one screen replaces another.
    if (director.isInTransition() || director.hasPendingScene()) return;
    Scene* running = director.getRunningScene();
    if (running == nullptr) return;
    noticeSceneChange(running);
    // A scene of another type is left alone until a later look finds one of these two.
    if (auto* home = dynamic_cast<DDZHomeScene*>(running)) {
        stepOnHome(*home);
    } else if (auto* table = dynamic_cast<DDZGameScene*>(running)) {
        stepOnTable(*table);
    }
}

// ---- Home

bool AutoplayDriver::dismissOneNotice(Scene& home) {
    // The agreement lies on top and takes the touches; it goes first.
    if (UserAgreedLayer* agreement = findChild<UserAgreedLayer>(home)) {
        agreement->onAgree(nullptr);
        return true;
    }
    if (HomeNoticeLayer* notice = findChild<HomeNoticeLayer>(home)) {
        notice->onAgree(nullptr);
        return true;
    }
    return false;
}

void AutoplayDriver::stepOnHome(DDZHomeScene& home) {
    // The room button is pressed only on a look that finds no notice left.
    if (dismissOneNotice(home)) return;
    if (!roomPressed) {
        enterRoom(home);
        return;
    }
    // Still home after the room button: only the gold alert keeps the player here.
    if (findChild<AlertDialog>(home) != nullptr) {
        int minimum = 0;
        for (const DDZHomeLayer::Room& entry : DDZHomeLayer::kRooms)
            if (entry.playMode == static_cast<int>(room)) minimum = entry.minimumGold;
        const int balance = ProfileService::shared().getGold(StoredKeys::kTotalScoreDefaultRoomEntry);
        giveUp(std::string("room ") + playModeName(room) + " needs " + std::to_string(minimum) +
               " gold, the player has " + std::to_string(balance));
    }
}

void AutoplayDriver::enterRoom(DDZHomeScene& home) {
    DDZHomeLayer* layer = home.getHomeLayer();
    Menu* rooms = layer ? layer->getRoomMenu() : nullptr;
    if (rooms == nullptr) {
        giveUp("the home screen shows no rooms");
        return;
    }
    for (const DDZHomeLayer::Room& entry : DDZHomeLayer::kRooms) {
        if (entry.playMode != static_cast<int>(room)) continue;
        // The buttons are tagged with the room's minimum gold, not its play mode, so the room's
        // entry has to be found first.
        MenuItem* button = rooms->getItemByTag(entry.minimumGold);
        if (button == nullptr) break;
        // Set before the handler runs, so later looks at this scene check for the gold alert
        // instead of pressing again.
        roomPressed = true;
        say(std::string("autoplay: room ") + playModeName(room) + ", TotalScore " +
            std::to_string(ProfileService::shared().getGold(StoredKeys::kTotalScoreDefaultRoomEntry)));
        layer->onMenuItemPlay(button);
        return;
    }
    giveUp(std::string("the home screen has no button for room ") + playModeName(room));
}

// ---- Table

void AutoplayDriver::stepOnTable(DDZGameScene& table) {
    DDZGameLayer* layer = table.getGameLayer();
    if (layer == nullptr) return;
    const TableProbe probe(*layer);
    if (probe.hasLeft()) return;
    if (ResultDialog* dialog = findChild<ResultDialog>(table)) {
        // The first look at a dialog only reports the deal and notes the time. At the normal pace,
        // a dialog seen at 10.0 s gets its OK at the first look from 12.5 s on.
        if (dialog != settledDialog) {
            settledDialog = dialog;
            settledAt = now();
            reportSettledDeal(probe.getOutcome());
        } else if (!okPressed && now() - settledAt >= resultSeconds) {
            okPressed = true;
            dialog->onMenuItemCancel(nullptr);
        }
        return;
    }
    if (!readyPressed) {
        // No ready menu yet: readyPressed stays false and the next look tries again.
        if (probe.getReadyMenu() == nullptr) return;
        readyPressed = true;
        ++startedDeals;
        say("deal " + std::to_string(startedDeals) + " started");
        layer->onMenuItemReady(nullptr);
        // Nothing more to look at: an idle table stays idle.
        if (reach == Reach::FirstReady) stop();
        return;
    }
    if (!isHumanTurn(probe)) {
        // An interrupted turn, such as one with touches switched off, starts its thinking time
        // afresh.
        turnSeenAt = -1.0;
        return;
    }
    // A negative time means that no turn is being timed. At the normal pace, a turn first seen at
    // 20.0 s is played at the first look from 20.4 s on.
    if (turnSeenAt < 0.0) turnSeenAt = now();
    if (now() - turnSeenAt < thinkSeconds) return;
    // Cleared before playing, so if the turn is still open at the next look, a full pause passes
    // before another try.
    turnSeenAt = -1.0;
    playHumanTurn(*layer);
}

void AutoplayDriver::raiseOnly(DDZGameLayer& layer, const std::vector<DDZCard*>& cards) {
    // Lower what is raised (a copy: lowering changes the list), then raise the chosen cards.
    const TableProbe probe(layer);
    const std::vector<DDZCardSprite*> raised = probe.getSelectedSprites();
    // selectHandCard() toggles a card: the same call lowers a raised one here and raises a lowered
    // one below.
    for (DDZCardSprite* sprite : raised) layer.selectHandCard(sprite);
    const std::vector<DDZCardSprite*> hand = probe.getHandSprites();
    for (DDZCard* card : cards) {
        auto found = std::find_if(hand.begin(), hand.end(),
                                  [card](DDZCardSprite* sprite) { return sprite->getCard() == card; });
        // A card that is not in the hand is skipped, and one already raised is left alone, since a
        // second toggle would lower it again.
        if (found != hand.end() && !(*found)->getAHead()) layer.selectHandCard(*found);
    }
}

void AutoplayDriver::leadLowestSingle(DDZGameLayer& layer) {
    const std::vector<DDZCardSprite*>& hand = TableProbe(layer).getHandSprites();
    // Among equal scores min_element takes the first in hand order; an empty hand gives end() and
    // nothing is played.
    auto lowest = std::min_element(hand.begin(), hand.end(), [](DDZCardSprite* a, DDZCardSprite* b) {
        return a->getCard()->getScore() < b->getCard()->getScore();
    });
    if (lowest == hand.end()) return;
    raiseOnly(layer, {(*lowest)->getCard()});
    layer.onShotCardMenuItemShot(nullptr);
}

void AutoplayDriver::playHumanTurn(DDZGameLayer& layer) {
    auto* seat = dynamic_cast<DDZUserPlayer*>(DDZPlayerMgr::getInstance()->getUserPlayer());
    if (seat == nullptr) return;
    const TableProbe probe(layer);
    // Kept from before the play, because the fallback below depends on how the turn began and the
    // play can change the state.
    const bool leading = probe.getPlayState() == PlayState::Lead;
    const std::vector<DDZCard*> choice =
        leading ? autopilot.chooseLead(*seat) : autopilot.chooseFollow(*seat);
    // An empty choice means pass only when following. An empty lead goes on to the play button,
    // with the lowest single as its fallback.
    if (!leading && choice.empty()) {
        layer.onShotCardMenuItemPass(nullptr);
        return;
    }
    raiseOnly(layer, choice);
    layer.onShotCardMenuItemShot(nullptr);
    // With no callback pending the table has taken the play, and pressing anything more would act
    // on a turn that is over.
    if (!probe.hasPendingCallback()) return;
    // The rules refused the choice (the table shows its tip): pass, or lead the lowest single.
    if (leading) {
        leadLowestSingle(layer);
    } else {
        layer.onShotCardMenuItemPass(nullptr);
    }
}

void AutoplayDriver::reportSettledDeal(const DealOutcome& outcome) {
    // Wait before reading the gold, so the balance in the line is read after the deal's thread has
    // ended or the wait has run out.
    DDZJudge::getInstance()->waitForDealEnd(kDealEndWait);
    const int balance = ProfileService::shared().getGold(StoredKeys::kTotalScoreDefaultSettlement);
    // Counted first, so the first settled deal is number 1.
    ++settledDeals;
    const SettledDeal deal = SettledDeal::fromOutcome(settledDeals, balance, outcome);
    dealLines.push_back(deal.formatLine());
    say(dealLines.back());
}
