/*
 * Counts down in a condition-variable wait that a stop request can cut short.
 */
#include "app/QuitTimer.h"

#include <chrono>

QuitTimer::QuitTimer(double seconds, std::function<void()> due)
    : thread([this, seconds, due = std::move(due)](std::stop_token stop) {
          std::unique_lock lock(mutex);
          // Only a stop ends the wait early.
          wake.wait_for(lock, stop, std::chrono::duration<double>(seconds), [] { return false; });
          lock.unlock();
          if (!stop.stop_requested() && due) due();
      }) {}

QuitTimer::~QuitTimer() {
    // The join follows when the member `thread` is destroyed, before `wake` and `mutex`.
    thread.request_stop();
}
