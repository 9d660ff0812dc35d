/*
 * Shortens each pause by a fixed factor and leaves the waiting to the inner pace.
 */
#include "app/ScaledGamePace.h"

#include <algorithm>
#include <cmath>

// A NaN or infinite share counts as 1, the full pause.
ScaledGamePace::ScaledGamePace(std::shared_ptr<GamePace> innerPace, double paceShare)
    : inner(std::move(innerPace)), share(std::isfinite(paceShare) ? std::clamp(paceShare, 0.0, 1.0) : 1.0) {}

// At share 0.1, 1234 ms becomes 123 ms and 9 ms becomes 0.
std::chrono::milliseconds ScaledGamePace::scaled(std::chrono::milliseconds duration, double share) {
    if (duration.count() <= 0) return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(
        static_cast<long long>(std::floor(static_cast<double>(duration.count()) * share)));
}

bool ScaledGamePace::pause(std::chrono::milliseconds duration, const std::stop_token& stop) {
    if (stop.stop_requested()) return false;
    if (!inner) return true;
    return inner->pause(scaled(duration, share), stop);
}
