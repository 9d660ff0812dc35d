/*
 * Moves the profile's win count around a cycle whose limit is read afresh for each win.
 */
#include "table/DDZWinCounter.h"

#include <cstdlib>

#include "engine/platform/PlatformApi.h"
#include "profile/ProfileService.h"

int DDZWinCounter::getLimit() {
    const std::optional<std::string> value = PlatformApi::getConfigParams(kLimitKey);
    if (!value || value->empty()) return kDefaultLimit;
    // Text that does not begin with a number reads as 0.
    return std::atoi(value->c_str());
}

// With a limit of 10, 9 becomes 10, 10 becomes 0, and 12 stays 12.
int DDZWinCounter::getCountAfterWin(int count, int limit) {
    if (count >= 0 && count < limit) return count + 1;
    if (count == limit) return 0;
    return count;
}

void DDZWinCounter::countWin(ProfileService& profile) {
    const int count = profile.getWinGameNum();
    const int next = getCountAfterWin(count, getLimit());
    if (next != count) profile.setWinGameNum(next);
}
