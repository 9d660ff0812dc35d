/*
 * Exercises the win counter at three levels: the arithmetic that gives the next count, the limit
 * read through the platform host, and the stored count that a win changes. PlatformApi holds one
 * host for the whole process, so the limit test installs a ConfigHost per case and sets the host
 * back to null at its end. The profile test depends on that, because its stored 10 only wraps to 0
 * under the default limit of 10.
 */
#include "table/DDZWinCounter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/PlatformApi.h"
#include "engine/platform/PlatformHost.h"
#include "engine/store/KeyValueStore.h"
#include "profile/ProfileService.h"
#include "profile/StoredKeys.h"

namespace {

// A host whose only answer is the configuration value it was given.
class ConfigHost : public PlatformHost {
public:
    explicit ConfigHost(std::optional<std::string> configValue) : rateTimes(std::move(configValue)) {}
    void login() override {}
    void initAdSdk(int) override {}
    void onUserAgreed() override {}
    void exitGame(int) override {}
    void loadInterAd(int) override {}
    void showInterAd(int) override {}
    void openBrowser(const std::string&) override {}
    std::optional<std::string> getConfigUMParams(const std::string& key) override {
        return key == "ratetimes" ? rateTimes : std::nullopt;
    }

private:
    std::optional<std::string> rateTimes;
};

TEST(WinCounterTest, CountAfterAWin) {
    struct Case {
        int count;
        int limit;
        int after;
    };
    // The count climbs up to the limit itself (9 of 10 gives 10) and the win after that starts
    // over at 0. Counts outside 0 to the limit, here 11 and -1, come back unchanged.
    const Case cases[] = {{0, 10, 1},   {3, 10, 4},   {9, 10, 10}, {10, 10, 0},
                          {11, 10, 11}, {-1, 10, -1}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DDZWinCounter::getCountAfterWin(c.count, c.limit), c.after) << c.count << " of " << c.limit;
}

TEST(WinCounterTest, LimitComesFromTheHostOrDefaultsToTen) {
    struct Case {
        std::optional<std::string> value;
        int limit;
    };
    // A missing or empty value gives 10. Other text counts by its leading digits, so "25x" gives
    // 25 and "abc" gives 0.
    const Case cases[] = {{std::nullopt, 10}, {"", 10}, {"3", 3}, {"25x", 25}, {"abc", 0}};
    for (const Case& c : cases) {
        PlatformApi::setHost(std::make_shared<ConfigHost>(c.value));
        EXPECT_EQ(DDZWinCounter::getLimit(), c.limit) << c.value.value_or("<none>");
    }
    PlatformApi::setHost(nullptr);
}

TEST(WinCounterTest, CountsIntoTheProfile) {
    const auto file = std::filesystem::temp_directory_path() / "quillmoor-win-counter-test.txt";
    std::filesystem::remove(file);
    KeyValueStore store(file);
    ProfileService profile(store);
    store.setInt(StoredKeys::kWinGameNum, 10);
    DDZWinCounter::countWin(profile);
    // The fallback of -5 differs from the expected counts, so a key that was never written cannot
    // pass for a 0.
    EXPECT_EQ(store.getInt(StoredKeys::kWinGameNum, -5), 0);
    store.setInt(StoredKeys::kWinGameNum, 3);
    DDZWinCounter::countWin(profile);
    EXPECT_EQ(store.getInt(StoredKeys::kWinGameNum, -5), 4);
    std::filesystem::remove(file);
}

}  // namespace
