/*
 * Runs a deal as a small state machine, either on a detached thread (run) or on the caller's own
 * (update). prepare() renews the stop source and the step, the deal then takes its stop tokens,
 * and clean() trips them. Each deal first waits for the last started thread to end, because deals
 * share the shoe and the seats. threadLock guards the last thread and the pace, while stepLock
 * ties a step change to the check for a stop.
 */
#include "match/DDZJudge.h"

#include <condition_variable>
#include <cstdio>
#include <exception>
#include <thread>
#include <utility>

#include "match/DDZPlayerMgr.h"
#include "match/DealContext.h"
#include "match/GamePace.h"
#include "match/RealGamePace.h"
#include "rules/DDZCardMgr.h"

// The end of one deal's game thread, which a headless driver and the next deal wait for.
struct DDZJudge::DealThread {
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;

    void finish() {
        {
            // Setting the flag under the mutex keeps a waiter from missing the notification
            // between its check and its sleep.
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        ended.notify_all();
    }
    bool isFinished() {
        std::lock_guard<std::mutex> lock(mutex);
        return finished;
    }
    void wait() {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate lets a wait that begins after the end return at once, and ignores spurious
        // wakeups.
        ended.wait(lock, [this] { return finished; });
    }
    bool waitFor(std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> lock(mutex);
        return ended.wait_for(lock, timeout, [this] { return finished; });
    }
};

namespace {
// One token that is stopped as soon as either the judge's or the seats' token is.
class CombinedStop {
public:
    CombinedStop(const std::stop_token& judgeStop, const std::stop_token& seatsStop)
        : onJudgeStop(judgeStop, [this] { source.request_stop(); }),
          onSeatsStop(seatsStop, [this] { source.request_stop(); }) {}
    std::stop_token token() const { return source.get_token(); }

private:
    // Must stay declared before the callbacks: one whose token is already stopped runs inside its
    // own constructor and uses this source. Destruction goes in reverse, so the callbacks are
    // unregistered before the source goes.
    std::stop_source source;
    std::stop_callback<std::function<void()>> onJudgeStop;
    std::stop_callback<std::function<void()>> onSeatsStop;
};
}  // namespace

DDZJudge* DDZJudge::getInstance() {
    static DDZJudge* instance = new DDZJudge(*DDZPlayerMgr::getInstance(), *DDZCardMgr::getInstance());
    return instance;
}

DDZJudge::DDZJudge(DDZPlayerMgr& players, DDZCardMgr& cards)
    : playerMgr(players), cardMgr(cards), gamePace(std::make_shared<RealGamePace>()) {
    playerMgr.setJudge(this);
}

DDZJudge::~DDZJudge() {
    // The stop comes first so that the wait can end; the detached thread uses this object's
    // members and must be done before they go.
    stopRequested.request_stop();
    waitForDealEnd();
}

PlayMethod DDZJudge::getPlayMethod() const {
    return playMethod.load();
}
void DDZJudge::setPlayMethod(PlayMethod method) {
    playMethod.store(method);
}
PlayStep DDZJudge::getPlayStep() const {
    return playStep.load();
}

void DDZJudge::setPlayStep(PlayStep step) {
    std::lock_guard<std::mutex> lock(stepLock);
    playStep.store(step);
}

PlayMode DDZJudge::getPlayMode() const {
    return playMode.load();
}
void DDZJudge::setPlayMode(PlayMode mode) {
    playMode.store(mode);
}
PlayResult DDZJudge::getPlayResult() const {
    return playResult.load();
}
void DDZJudge::setPlayResult(PlayResult result) {
    playResult.store(result);
}
int DDZJudge::getEGLevel() const {
    return egLevel.load();
}
void DDZJudge::setEGLevel(int level) {
    egLevel.store(level);
}

DealOutcome DDZJudge::getDealOutcome() const {
    return playerMgr.getDealOutcome();
}

void DDZJudge::prepare() {
    {
        std::lock_guard<std::mutex> lock(stepLock);
        // A stop source cannot be un-stopped, so each deal needs a new one. An earlier deal's
        // token stays tied to the old source and remains stopped.
        stopRequested = std::stop_source();
        playStep.store(PlayStep::Deal);
    }
    // A stopped deal's thread may still be ending; it may touch the shoe until it has, so the
    // shoe is then built by the next deal's thread instead.
    if (!isDealRunning()) cardMgr.initCardSet();
    playerMgr.init();
}

void DDZJudge::setMutual(DDZCardMutual* table) {
    playerMgr.setMutual(table);
}

void DDZJudge::run() {
    // Tokens and table are taken here on the caller's thread, not inside the new one, so a later
    // prepare() cannot hand this deal the next deal's token.
    const std::stop_token judgeStop = stopRequested.get_token();
    const std::stop_token seatsStop = playerMgr.getStopToken();
    DDZCardMutual* table = playerMgr.getMutual();
    auto current = std::make_shared<DealThread>();
    std::shared_ptr<DealThread> previous;
    std::shared_ptr<GamePace> pace;
    {
        std::lock_guard<std::mutex> lock(threadLock);
        // Each deal waits on the one it replaces here: with A running, starting B and then C makes
        // B wait for A and C wait for B.
        previous = std::exchange(lastThread, current);
        pace = gamePace;
    }
    try {
        std::thread([this, judgeStop, seatsStop, table, current, previous, pace] {
            // Two deals never overlap: this one starts once the last one's thread has ended.
            if (previous) previous->wait();
            {
                CombinedStop stop(judgeStop, seatsStop);
                DealContext context(table, stop.token());
                runDeal(stop.token(), *pace);
            }
            // Announced only after the inner block has destroyed the context and the stop
            // callbacks, so whoever waits for the end never overlaps with them.
            current->finish();
        }).detach();
    } catch (const std::exception& error) {
        std::printf("judge: cannot start the game thread: %s\n", error.what());
        // No thread exists to do this, and without it the next deal and the destructor would wait
        // forever.
        current->finish();
    }
}

// Blocks the caller for the whole deal. It does not register itself as the last thread, so
// isDealRunning() does not report it.
void DDZJudge::update() {
    std::shared_ptr<GamePace> pace = getGamePace();
    std::shared_ptr<DealThread> previous;
    {
        std::lock_guard<std::mutex> lock(threadLock);
        previous = lastThread;
    }
    if (previous) previous->wait();
    CombinedStop stop(stopRequested.get_token(), playerMgr.getStopToken());
    DealContext context(playerMgr.getMutual(), stop.token());
    runDeal(stop.token(), *pace);
}

// The deal: hands, a pause, the (empty) bidding step, a pause, then the turn loop.
void DDZJudge::runDeal(const std::stop_token& stop, GamePace& pace) {
    try {
        // Read once; from here the local step drives the loop and the shared one is only a
        // published copy. After prepare() the order is Deal, publish Call, pause, Call, publish
        // Play, pause, Play.
        PlayStep step = getPlayStep();
        while (!stop.stop_requested()) {
            switch (step) {
                case PlayStep::Deal:
                    cardMgr.initCardSet();
                    if (cardMgr.getShoeCards().size() != static_cast<size_t>(DDZCardMgr::kCardCount)) {
                        cardMgr.resetCardSet();
                    }
                    playerMgr.getHandCards(stop);
                    step = PlayStep::Call;
                    break;
                case PlayStep::Call:
                    if (playerMgr.landLordOnCall()) {
                        step = PlayStep::Play;
                    } else {
                        // A failed call starts over with a reset shoe and a new deal of hands.
                        cardMgr.resetCardSet();
                        step = PlayStep::Deal;
                    }
                    break;
                case PlayStep::Play:
                    // This one call plays the whole turn loop, so the deal is over when it
                    // returns.
                    playerMgr.playCardOwn(stop, pace);
                    return;
            }
            if (!publishStep(step, stop)) return;
            if (!pace.pause(kStepPause, stop)) return;
        }
    } catch (const std::exception& error) {
        // Errors end here because an exception leaving a thread's function would terminate the
        // program.
        std::printf("judge: deal ended by an error: %s\n", error.what());
    } catch (...) {
        std::printf("judge: deal ended by an unknown error\n");
    }
}

// Records the thread's new step unless its deal was stopped; under the lock that prepare()
// takes, so the next deal's step can never be overwritten by this one.
bool DDZJudge::publishStep(PlayStep step, const std::stop_token& stop) {
    std::lock_guard<std::mutex> lock(stepLock);
    if (stop.stop_requested()) return false;
    playStep.store(step);
    return true;
}

void DDZJudge::clean() {
    stopRequested.request_stop();
    // This does not wait for the thread, so a shoe it may still be using is left alone.
    if (!isDealRunning()) cardMgr.clean();
    playerMgr.clean();
}

bool DDZJudge::isStopRequested() const {
    return stopRequested.stop_requested();
}

void DDZJudge::setGamePace(std::shared_ptr<GamePace> pace) {
    // An empty pace becomes the real one, since the deal dereferences it unchecked. A deal already
    // started keeps the pace it took.
    if (!pace) pace = std::make_shared<RealGamePace>();
    std::lock_guard<std::mutex> lock(threadLock);
    gamePace = std::move(pace);
}

std::shared_ptr<GamePace> DDZJudge::getGamePace() const {
    std::lock_guard<std::mutex> lock(threadLock);
    return gamePace;
}

bool DDZJudge::isDealRunning() const {
    std::lock_guard<std::mutex> lock(threadLock);
    return lastThread && !lastThread->isFinished();
}

void DDZJudge::waitForDealEnd() const {
    std::shared_ptr<DealThread> thread;
    {
        std::lock_guard<std::mutex> lock(threadLock);
        thread = lastThread;
    }
    // Waits on a copied pointer with threadLock released; holding it would block run() and
    // isDealRunning() until the deal ended.
    if (thread) thread->wait();
}

bool DDZJudge::waitForDealEnd(std::chrono::milliseconds timeout) const {
    std::shared_ptr<DealThread> thread;
    {
        std::lock_guard<std::mutex> lock(threadLock);
        thread = lastThread;
    }
    // True when no threaded deal was ever started or the last one ended in time, false on timeout.
    return !thread || thread->waitFor(timeout);
}
