#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/MainTask.h"

// The queue of functions other threads hand to the main thread. Shared ownership
// (Scheduler::getMainThreadQueue) lets a thread keep posting safely after the engine is gone:
// once closed, every post runs its cancel function at once, so no waiter is left hanging.
// Any thread, except where a function says main thread.
class MainThreadQueue {
public:
    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;
    ~MainThreadQueue();

    // Any thread. Queues work; onCancel runs instead if the queue closes before the work runs
    // (at once, on the caller's thread, when it is already closed). False when closed.
    bool post(std::function<void()> work, std::function<void()> onCancel = {});
    // Any thread. Queues work and blocks until it ran (true) or was cancelled (false). On the
    // main thread the work runs at once (true).
    bool postAndWait(std::function<void()> work);
    // Main thread. Runs the tasks queued so far (not those they queue in turn); returns how many.
    std::size_t runQueued();
    bool hasQueued() const;
    // Any thread. Refuses new tasks, cancels the waiting ones and forgets the wake function.
    void close();
    bool isClosed() const;
    // Main thread. What to call (under the queue's lock) after a task is queued.
    void setWakeFunction(std::function<void()> wake);
    // Main thread. Marks the calling thread as the main one.
    void adoptCurrentThreadAsMain();
    bool isMainThread() const;
    // Any thread. True when a main thread was adopted and the caller is another thread.
    bool isOffMainThread() const;

private:
    mutable std::mutex mutex_;
    std::deque<MainTask> tasks_;
    bool closed_ = false;
    std::function<void()> wake_;
    std::thread::id mainThread_;
};
