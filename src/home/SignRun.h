#pragma once

#include <cstdint>

// Where a daily sign-in run stands when the dialog opens, from the stored run and the clock.
// Pure: no store, no clock, no screen.
//
// A claim continues the run when it falls on another day of the month and no more than
// 48 hours after the last one (calendar days in between are not counted). A clock that reads
// earlier than the last claim, by up to 48 hours, means that claim is still today's: the run
// is kept and nothing can be claimed until the clock passes it into a new day. Further back
// than that, or more than 48 hours on, the run is broken.
struct SignRun {
    static constexpr std::int64_t kRunWindowSeconds = 172800;

    int count = 0;              // days of the run already claimed; 0 when broken
    bool claimedToday = false;  // today's reward was already claimed

    // lastSeconds / nowSeconds: the stored moment of the last claim and the current time, in
    // seconds since the epoch; the days are their days of the month in local time.
    static SignRun read(std::int64_t lastSeconds, int lastDay, std::int64_t nowSeconds, int nowDay,
                        int storedCount);
};
