#pragma once

#include <cstdint>
#include <functional>

// The wall clock that the daily sign-in reads, in whole seconds since the Unix epoch. Tests
// install a source of their own to move time on, back, or across days. Main thread only.
class SignClock {
public:
    using Source = std::function<std::int64_t()>;

    // The current time from the installed source (the system clock by default).
    static std::int64_t nowSeconds();
    // Installs source; an empty one puts back the system clock.
    static void setSource(Source source);
    // The day of the month (1..31) of seconds in local time; 0 when it cannot be converted.
    static int dayOfMonth(std::int64_t seconds);
};
