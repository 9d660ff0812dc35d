#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stop_token>

#include "match/DealOutcome.h"
#include "match/PlayMethod.h"
#include "match/PlayResult.h"
#include "match/PlayStep.h"
#include "rules/PlayMode.h"

class DDZCardMgr;
class DDZCardMutual;
class DDZPlayerMgr;
class GamePace;

// The referee of a deal: the room's rule variant, the outcome of the last deal, and the game
// thread that deals and then runs the turn loop.
//
// Calling order for one table (main thread): prepare(), setMutual(table), run(); every way out
// of the table calls clean() first. The game thread is detached, but each run() keeps a record
// of its thread so that a headless driver can wait for the deal's end (waitForDealEnd).
//
// Every deal has its own stop token. clean() requests it; prepare() makes a fresh one for the
// next deal, which a thread of an earlier deal never sees. A new deal's thread also waits until
// the previous deal's thread has ended before it deals, so two deals never overlap. The thread
// reaches the table registered at run() through a relay that goes silent at the stop
// (DealContext), so a table built for the next deal never hears from it. Every pause of the game
// thread goes through the installed GamePace; a stop ends a pause at once.
class DDZJudge {
public:
    // The pause after the deal and after the (empty) bidding step.
    static constexpr std::chrono::milliseconds kStepPause{500};

    static DDZJudge* getInstance();

    // A judge of its own for tools and tests, over their own seats and shoe. The manager is
    // linked back to this judge. Both must outlive the judge; the destructor stops a running
    // deal and waits for its thread.
    DDZJudge(DDZPlayerMgr& players, DDZCardMgr& cards);
    virtual ~DDZJudge();
    DDZJudge(const DDZJudge&) = delete;
    DDZJudge& operator=(const DDZJudge&) = delete;

    virtual PlayMethod getPlayMethod() const;
    virtual void setPlayMethod(PlayMethod method);
    virtual PlayStep getPlayStep() const;
    virtual void setPlayStep(PlayStep step);
    virtual PlayMode getPlayMode() const;
    virtual void setPlayMode(PlayMode mode);
    virtual PlayResult getPlayResult() const;
    virtual void setPlayResult(PlayResult result);
    virtual int getEGLevel() const;
    virtual void setEGLevel(int level);
    // The outcome of the last decided deal, as its seats' manager stored it (a copy).
    DealOutcome getDealOutcome() const;

    // A fresh stop token, playStep Deal, the shoe built if needed, the seats' init().
    void prepare();
    // Hands the table to every seat.
    void setMutual(DDZCardMutual* table);
    // Starts the game thread for this deal and detaches it.
    void run();
    // The game thread's body, run on the calling thread with this deal's token and pace.
    void update();
    // Stops the deal: requests its token, resets the shoe (at once when no deal thread is alive,
    // otherwise just before the next deal, once that thread has ended) and the match state.
    void clean();

    bool isStopRequested() const;
    // The pace of the game thread's pauses; by default the real clock. A run() keeps the pace it
    // started with.
    void setGamePace(std::shared_ptr<GamePace> pace);
    std::shared_ptr<GamePace> getGamePace() const;

    // True while the thread of the last run() has not ended.
    bool isDealRunning() const;
    // Blocks until the thread of the last run() has ended (at once when none runs). With a
    // timeout, false when the thread is still running when it expires.
    void waitForDealEnd() const;
    bool waitForDealEnd(std::chrono::milliseconds timeout) const;

private:
    struct DealThread;

    void runDeal(const std::stop_token& stop, GamePace& pace);
    bool publishStep(PlayStep step, const std::stop_token& stop);

    DDZPlayerMgr& playerMgr;
    DDZCardMgr& cardMgr;

    std::atomic<PlayMethod> playMethod{PlayMethod::Unset};
    std::atomic<PlayStep> playStep{PlayStep::Deal};
    std::atomic<PlayMode> playMode{PlayMode::Normal};
    std::atomic<PlayResult> playResult{PlayResult::None};
    std::atomic<int> egLevel{0};
    std::stop_source stopRequested;

    // Serialises the game thread's step changes against prepare(), so a stopped thread cannot
    // overwrite the next deal's step.
    mutable std::mutex stepLock;
    mutable std::mutex threadLock;
    std::shared_ptr<DealThread> lastThread;
    std::shared_ptr<GamePace> gamePace;
};
