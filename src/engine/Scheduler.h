#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/MainTask.h"
#include "engine/MainThreadQueue.h"

class Node;

// Timers, actions and the queue of functions for the main thread. Time is virtual: it moves
// only through update(dt), which the engine calls every frame (or advance() in headless runs).
// Everything is main thread only except postToMain / postToMainAndWait / closeQueue.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // ---- Timers (seconds)
    // Main thread. Calls callback first after firstDelay, then every interval, repeats more
    // times (n gives n + 1 calls; kRepeatForever until removed). A timer with the same owner
    // and key is replaced. owner may be null (a global timer); an owner's timers run only while
    // it is running. interval <= 0 means every update.
    void scheduleTimer(Node* owner, std::string_view key, std::function<void(float)> callback, float interval,
                       unsigned repeats, float firstDelay);
    // Main thread. Removes one timer / all of owner's; true while owner has a timer of key.
    void unscheduleTimer(const Node* owner, std::string_view key);
    void unscheduleAllTimersOf(const Node* owner);
    bool isTimerScheduled(const Node* owner, std::string_view key) const;
    // Main thread. Drops every timer (engine shutdown).
    void removeAllTimers();
    // Main thread. Seconds from now until the earliest timer of a running owner is due;
    // negative when none is scheduled.
    double getSecondsUntilNextTimer() const;

    // ---- Actions
    // Main thread. The running actions of every node (owned by the scheduler).
    ActionManager& getActionManager() { return actions_; }
    const ActionManager& getActionManager() const { return actions_; }

    // ---- Clock
    // Main thread. Moves time on by dt seconds: due timers fire in time order (each with the
    // time since its previous call), then actions advance by dt.
    void update(double dt);
    // Main thread. Virtual seconds since the scheduler was made.
    double getTime() const { return now_; }

    // ---- Main-thread queue (forwards to the shared MainThreadQueue)
    // Any thread. Queues work for the main thread; onCancel runs instead if the queue is closed
    // before the work runs (also at once, on the caller's thread, when it is already closed).
    // Returns false when the queue was closed.
    bool postToMain(std::function<void()> work, std::function<void()> onCancel = {});
    // Any thread but the main one. Queues work and blocks until it ran (true) or was cancelled
    // because the engine shut down (false). On the main thread work runs at once (true).
    bool postToMainAndWait(std::function<void()> work);
    // Main thread. Runs the tasks queued so far (not those they queue in turn); returns how many.
    std::size_t runQueuedTasks();
    // Any thread. True when tasks are waiting.
    bool hasQueuedTasks() const;
    // Any thread. Refuses new tasks and cancels the waiting ones (engine shutdown).
    void closeQueue();
    // Main thread. Sets what to call after a task is queued (the engine wakes its loop).
    void setWakeFunction(std::function<void()> wake);
    // Main thread. Marks the calling thread as the main one (the engine does this when made).
    void adoptCurrentThreadAsMain();
    // Any thread. True on the main thread.
    bool isMainThread() const;
    // Any thread. True on a thread other than the main one, once there is a main one (a
    // scheduler made without an engine has none and is bound to no thread).
    bool isOffMainThread() const;
    // Any thread. The queue itself, for threads that may post after the engine is gone (a
    // closed queue cancels every post at once instead of touching a destroyed engine).
    std::shared_ptr<MainThreadQueue> getMainThreadQueue() const { return queue_; }

private:
    struct Timer {
        Node* owner = nullptr;
        std::string key;
        std::function<void(float)> callback;
        double interval = 0.0;
        double nextDue = 0.0;
        double lastCall = 0.0;
        unsigned callsLeft = 0;  // kRepeatForever = forever
        bool removed = false;
        std::uint64_t order = 0;
    };
    Timer* findTimer(const Node* owner, std::string_view key);
    const Timer* findTimer(const Node* owner, std::string_view key) const;
    bool fireNextDueTimer(double upTo);
    void compactTimers();

    ActionManager actions_;
    std::vector<Timer> timers_;
    double now_ = 0.0;
    std::uint64_t nextOrder_ = 0;
    int firing_ = 0;

    std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
};
