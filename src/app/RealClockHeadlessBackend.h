#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "engine/backend/headless/HeadlessBackend.h"

// The headless backend on the wall clock, for the program's --headless mode: no window and no
// sound device, but time passes as it does in a window, so a headless game plays at the pace of
// a windowed one and --quit-after counts real seconds. Waiting sleeps until the timeout or a
// wakeUp from any thread (no hang guard: an idle game may wait as long as it likes).
class RealClockHeadlessBackend : public HeadlessBackend {
public:
    explicit RealClockHeadlessBackend(Size windowPixels);

    double getClockSeconds() override;
    void waitForEvents(double timeoutSeconds) override;
    void wakeUp() override;
    void present() override;

    // Called after each presented frame with the count so far; empty removes it.
    void setPresentObserver(std::function<void(long long frames)> observer);

private:
    using Clock = std::chrono::steady_clock;

    const Clock::time_point start = Clock::now();
    std::mutex mutex;
    std::condition_variable woken;
    bool wakeUpPending = false;
    long long presentedFrames = 0;
    std::function<void(long long)> presentObserver;
};
