#include "table/DDZWinCounter.h"

#include <cstdlib>

#include "engine/platform/PlatformApi.h"
#include "engine/store/KeyValueStore.h"
#include "profile/StoredKeys.h"

int DDZWinCounter::getLimit() {
    const std::optional<std::string> value = PlatformApi::getConfigParams(kLimitKey);
    if (!value || value->empty()) return kDefaultLimit;
    return std::atoi(value->c_str());
}

int DDZWinCounter::getCountAfterWin(int count, int limit) {
    if (count >= 0 && count < limit) return count + 1;
    if (count == limit) return 0;
    return count;
}

void DDZWinCounter::countWin(KeyValueStore& store) {
    const int count = store.getInt(StoredKeys::kWinGameNum, StoredKeys::kWinGameNumDefault);
    const int next = getCountAfterWin(count, getLimit());
    if (next != count) store.setInt(StoredKeys::kWinGameNum, next);
}
