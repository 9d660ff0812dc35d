#pragma once

#include <atomic>
#include <functional>
#include <thread>

// Turns Ctrl+C (SIGINT) and SIGTERM into a clean end of the game: a thread of its own waits for
// them and calls a function (the program asks the engine to quit), so the deal in progress is
// stopped and the window closed as on any other way out. Make it before any other thread starts:
// it blocks the two signals for the threads made after it. Main thread.
class QuitSignals {
public:
    // `received` runs on the waiting thread and must be safe there.
    explicit QuitSignals(std::function<void()> received);
    // Stops waiting (without calling `received`) and joins the thread; the signals stay blocked,
    // so one arriving during the last steps of the exit waits until the process is gone.
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    std::atomic<bool> ending{false};
    std::thread thread;
};
