#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "match/GamePace.h"

// A pace that waits for nothing and records every pause it was asked for, in milliseconds.
class RecordingPace : public GamePace {
public:
    bool pause(std::chrono::milliseconds duration, const std::stop_token& stop) override {
        std::lock_guard<std::mutex> lock(mutex);
        pauses.push_back(static_cast<int>(duration.count()));
        return !stop.stop_requested();
    }
    std::vector<int> getPauses() {
        std::lock_guard<std::mutex> lock(mutex);
        return pauses;
    }

private:
    std::mutex mutex;
    std::vector<int> pauses;
};

// A pace whose pauses, after the first `freePauses`, last until the test opens the gate or the
// deal is stopped, so a test can act while the game thread is known to be sleeping.
class GatePace : public GamePace {
public:
    explicit GatePace(int freePauseCount = 0) : freePauses(freePauseCount) {}

    bool pause(std::chrono::milliseconds, const std::stop_token& stop) override {
        std::unique_lock<std::mutex> lock(mutex);
        ++entered;
        changed.notify_all();
        if (entered <= freePauses) return !stop.stop_requested();
        changed.wait(lock, stop, [this] { return open; });
        return !stop.stop_requested();
    }
    // Blocks until `count` pauses have begun.
    void waitUntilEntered(int count) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return entered >= count; });
    }
    void openGate() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
    int getEntered() {
        std::lock_guard<std::mutex> lock(mutex);
        return entered;
    }

private:
    std::mutex mutex;
    std::condition_variable_any changed;
    const int freePauses;
    int entered = 0;
    bool open = false;
};
