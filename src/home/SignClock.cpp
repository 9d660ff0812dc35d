/*
 * Answers the time from one replaceable function kept in a static slot, falling back to the system
 * clock while that slot is empty.
 */
#include "home/SignClock.h"

#include <chrono>
#include <ctime>

namespace {

SignClock::Source& installedSource() {
    static SignClock::Source source;
    return source;
}

std::int64_t systemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::int64_t SignClock::nowSeconds() {
    const Source& source = installedSource();
    return source ? source() : systemSeconds();
}

void SignClock::setSource(Source source) {
    installedSource() = std::move(source);
}

int SignClock::dayOfMonth(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // A moment that cannot be converted gives 0, which no real day of the month equals.
    if (localtime_r(&time, &local) == nullptr) return 0;
    return local.tm_mday;
}
