/*
 * Swaps the headless backend's clock for a steady one and its waiting for a condition variable,
 * with a flag that carries a wakeUp over to the next wait.
 */
#include "app/RealClockHeadlessBackend.h"

RealClockHeadlessBackend::RealClockHeadlessBackend(Size windowPixels) : HeadlessBackend(windowPixels) {}

double RealClockHeadlessBackend::getClockSeconds() {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void RealClockHeadlessBackend::waitForEvents(double timeoutSeconds) {
    std::unique_lock lock(mutex);
    // Checked before sleeping too, so a wakeUp that came first ends the wait at once.
    auto isWoken = [this] { return wakeUpPending; };
    if (timeoutSeconds < 0.0) {
        woken.wait(lock, isWoken);
    } else {
        woken.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), isWoken);
    }
    // Several wakeUps before this point count as one.
    wakeUpPending = false;
}

void RealClockHeadlessBackend::wakeUp() {
    {
        std::lock_guard lock(mutex);
        wakeUpPending = true;
    }
    woken.notify_all();
}

void RealClockHeadlessBackend::present() {
    HeadlessBackend::present();
    ++presentedFrames;
    if (presentObserver) presentObserver(presentedFrames);
}

void RealClockHeadlessBackend::setPresentObserver(std::function<void(long long frames)> observer) {
    presentObserver = std::move(observer);
}
