#pragma once

#include <functional>

// A function queued for the main thread, with a cancel function that runs instead when the
// task can never run (the engine shuts down or the queue is closed), so whoever waits on it
// is always released. Exactly one of the two runs, at most once; destroying a task that has
// not run cancels it. Move-only; the thread that runs or destroys it calls the function.
class MainTask {
public:
    MainTask() = default;
    MainTask(std::function<void()> work, std::function<void()> onCancel);
    MainTask(MainTask&& other) noexcept;
    MainTask& operator=(MainTask&& other) noexcept;
    MainTask(const MainTask&) = delete;
    MainTask& operator=(const MainTask&) = delete;
    ~MainTask();

    // Runs the work (once); later calls and the destructor do nothing.
    void run();
    // Runs the cancel function instead (once) if the work has not run.
    void cancel();

private:
    std::function<void()> work_;
    std::function<void()> onCancel_;
    bool pending_ = false;
};
