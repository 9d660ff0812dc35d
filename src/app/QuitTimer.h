#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Calls a function once after some seconds of wall-clock time, on a thread of its own, unless it
// is destroyed first. The program's --quit-after uses it to ask the engine to quit: the engine's
// own timers stop while the window is hidden, this one does not.
class QuitTimer {
public:
    // Starts counting at once; `due` runs on the timer's thread and must be safe there.
    QuitTimer(double seconds, std::function<void()> due);
    // Stops the count (without calling `due`) and joins the thread.
    ~QuitTimer();
    QuitTimer(const QuitTimer&) = delete;
    QuitTimer& operator=(const QuitTimer&) = delete;

private:
    std::mutex mutex;
    std::condition_variable_any wake;
    std::jthread thread;
};
