/*
 * Passes functions from other threads to the main thread through a deque guarded by one mutex.
 * post adds a task and wakes the main thread, which takes the whole batch in runQueued; close
 * turns waiting and later tasks into cancellations.
 */
#include "engine/MainThreadQueue.h"

#include <future>

MainThreadQueue::~MainThreadQueue() {
    close();
}

bool MainThreadQueue::post(std::function<void()> work, std::function<void()> onCancel) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (closed_) {
        // Unlocked first because onCancel may call this queue again, and the mutex is not
        // recursive.
        lock.unlock();
        if (onCancel) onCancel();
        return false;
    }
    tasks_.emplace_back(std::move(work), std::move(onCancel));
    // Woken under the lock, so a shutdown (which takes the lock to close the queue) cannot
    // free the backend while this thread is still reaching it.
    if (wake_) wake_();
    return true;
}

bool MainThreadQueue::postAndWait(std::function<void()> work) {
    // Waiting here would block the very thread that has to run the task.
    if (isMainThread()) {
        if (work) work();
        return true;
    }
    // Shared by both closures, since std::function needs copyable captures and a promise can only
    // be moved.
    auto done = std::make_shared<std::promise<bool>>();
    std::future<bool> ran = done->get_future();
    post(
        [done, work = std::move(work)]() {
            if (work) work();
            done->set_value(true);
        },
        [done]() { done->set_value(false); });
    return ran.get();
}

std::size_t MainThreadQueue::runQueued() {
    // Most frames find nothing queued; a deque, even an empty one, allocates when made.
    std::unique_lock<std::mutex> lock(mutex_);
    if (tasks_.empty()) return 0;
    std::deque<MainTask> batch;
    // Tasks run from the swapped batch with the lock free, so they may post; what they post waits
    // for the next call.
    batch.swap(tasks_);
    lock.unlock();
    const std::size_t count = batch.size();
    for (auto& task : batch) task.run();
    return count;
}

bool MainThreadQueue::hasQueued() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !tasks_.empty();
}

void MainThreadQueue::close() {
    std::deque<MainTask> cancelled;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
        wake_ = nullptr;
        cancelled.swap(tasks_);
    }
    // Cancelled outside the lock, for the same reason as in post.
    for (auto& task : cancelled) task.cancel();
}

bool MainThreadQueue::isClosed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return closed_;
}

// The function must not call this queue, as post holds the mutex while calling it.
void MainThreadQueue::setWakeFunction(std::function<void()> wake) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!closed_) wake_ = std::move(wake);
}

void MainThreadQueue::adoptCurrentThreadAsMain() {
    std::lock_guard<std::mutex> lock(mutex_);
    mainThread_ = std::this_thread::get_id();
}

bool MainThreadQueue::isMainThread() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return mainThread_ == std::this_thread::get_id();
}

bool MainThreadQueue::isOffMainThread() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A default id means that no thread has been adopted yet.
    return mainThread_ != std::thread::id() && mainThread_ != std::this_thread::get_id();
}
