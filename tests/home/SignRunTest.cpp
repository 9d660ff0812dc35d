/*
 * Checks how a sign-in run is read from the last claim, the current time and the stored count. All
 * of them are passed in as plain values, so no clock, store or screen is needed and each limit can
 * be hit to the second.
 */
#include "home/SignRun.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kHour = 3600;
// A fixed time for the last claim. The day numbers are passed separately and need not match it.
constexpr std::int64_t kLast = 1'700'000'000;

// The days are days of the month, so equal numbers can be a month apart; the offset tells such
// cases from a real same day.
struct RunCase {
    const char* what;
    std::int64_t offset;  // now - last, in seconds
    int lastDay;
    int nowDay;
    int storedCount;
    int expectedCount;
    bool expectedClaimed;
};

class SignRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(SignRunTest, ReadsTheRunFromTheLastClaimAndTheClock) {
    const RunCase& c = GetParam();
    const SignRun run = SignRun::read(kLast, c.lastDay, kLast + c.offset, c.nowDay, c.storedCount);
    EXPECT_EQ(run.count, c.expectedCount) << c.what;
    EXPECT_EQ(run.claimedToday, c.expectedClaimed) << c.what;
}

// Up to 48 hours either way the count is kept. Going forward, the day is claimed only if the day
// numbers match; going back, it counts as claimed even on another day. Beyond that, as at 172801
// seconds, the count is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignRunTest,
    ::testing::Values(RunCase{"next day", 20 * kHour, 10, 11, 3, 3, false},
                      RunCase{"same day later", 5 * kHour, 10, 10, 3, 3, true},
                      RunCase{"same second", 0, 10, 10, 2, 2, true},
                      RunCase{"47 hours later across a calendar gap", 47 * kHour, 10, 12, 4, 4, false},
                      RunCase{"exactly 48 hours later", 48 * kHour, 10, 12, 4, 4, false},
                      RunCase{"one second past 48 hours", 48 * kHour + 1, 10, 12, 4, 0, false},
                      RunCase{"same day of the month a month later", 30 * 24 * kHour, 10, 10, 5, 0, false},
                      RunCase{"never claimed", kLast, 1, 14, 0, 0, false},
                      RunCase{"clock back within the day", -2 * kHour, 10, 10, 3, 3, true},
                      RunCase{"clock back to the day before", -3 * kHour, 10, 9, 3, 3, true},
                      RunCase{"clock back by exactly 48 hours", -48 * kHour, 10, 8, 3, 3, true},
                      RunCase{"clock back by more than 48 hours", -48 * kHour - 1, 10, 8, 3, 0, false},
                      RunCase{"a damaged negative count", 20 * kHour, 10, 11, -4, 0, false}),
    [](const ::testing::TestParamInfo<RunCase>& paramInfo) {
        // Test names allow letters, digits and underscores, so "next day" becomes next_day; two
        // descriptions must not end up equal. The cast is needed because isalnum is undefined for
        // negative char values.
        std::string name;
        for (const char* p = paramInfo.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

}  // namespace
