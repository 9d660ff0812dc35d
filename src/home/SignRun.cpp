#include "home/SignRun.h"

#include <algorithm>

SignRun SignRun::read(std::int64_t lastSeconds, int lastDay, std::int64_t nowSeconds, int nowDay,
                      int storedCount) {
    const int count = std::max(storedCount, 0);
    const std::int64_t elapsed = nowSeconds - lastSeconds;
    // 1. A later moment on another day, within the window: the run goes on, today is open.
    if (elapsed > 0 && nowDay != lastDay && elapsed <= kRunWindowSeconds) return {count, false};
    // 2. The same day of the month within the window, or a clock turned back by no more than
    //    the window: the last claim was today's.
    if (elapsed <= kRunWindowSeconds && elapsed >= -kRunWindowSeconds &&
        (nowDay == lastDay || elapsed <= 0)) {
        return {count, true};
    }
    // 3. Everything else: the run is broken and today can be claimed.
    return {0, false};
}
