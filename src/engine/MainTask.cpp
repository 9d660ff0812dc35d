/*
 * Settles each task once through pending_, which run, cancel, moves and the destructor all go by.
 */
#include "engine/MainTask.h"

#include <utility>

MainTask::MainTask(std::function<void()> work, std::function<void()> onCancel)
    : work_(std::move(work)), onCancel_(std::move(onCancel)), pending_(true) {}

MainTask::MainTask(MainTask&& other) noexcept
    : work_(std::move(other.work_)), onCancel_(std::move(other.onCancel_)), pending_(other.pending_) {
    // Otherwise the emptied source would still count as waiting.
    other.pending_ = false;
}

MainTask& MainTask::operator=(MainTask&& other) noexcept {
    if (this != &other) {
        // The task being overwritten can never run now, so its waiter is released first.
        cancel();
        work_ = std::move(other.work_);
        onCancel_ = std::move(other.onCancel_);
        pending_ = other.pending_;
        other.pending_ = false;
    }
    return *this;
}

MainTask::~MainTask() {
    cancel();
}

void MainTask::run() {
    if (!pending_) return;
    // Cleared before the call, so work that reaches this task again does nothing.
    pending_ = false;
    std::function<void()> work = std::move(work_);
    onCancel_ = nullptr;
    if (work) work();
}

void MainTask::cancel() {
    if (!pending_) return;
    pending_ = false;
    std::function<void()> onCancel = std::move(onCancel_);
    work_ = nullptr;
    if (onCancel) onCancel();
}
