#include "match/RealGamePace.h"

bool RealGamePace::pause(std::chrono::milliseconds duration, const std::stop_token& stop) {
    if (stop.stop_requested()) return false;
    if (duration.count() <= 0) return true;
    std::unique_lock<std::mutex> lock(mutex);
    // Nothing but a stop ends the wait early; the predicate makes spurious wake-ups harmless.
    wake.wait_for(lock, stop, duration, [] { return false; });
    return !stop.stop_requested();
}
