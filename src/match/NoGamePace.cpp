/*
 * Answers a pause at once, reporting only whether a stop was requested.
 */
#include "match/NoGamePace.h"

bool NoGamePace::pause(std::chrono::milliseconds, const std::stop_token& stop) {
    return !stop.stop_requested();
}
