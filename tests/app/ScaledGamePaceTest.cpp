/*
 * Checks a pace that multiplies a requested pause by a share and hands the result to an inner
 * pace. The first test calls the bare calculation; the others wrap a recording pace that returns
 * at once, so no test really waits. Because the inner pace is shared, its list can still be read
 * after a temporary wrapper is gone.
 */
#include "app/ScaledGamePace.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stop_token>
#include <vector>

namespace {

using std::chrono::milliseconds;

// Writes down the pauses asked of it.
class RecordingPace : public GamePace {
public:
    std::vector<milliseconds> pauses;
    // Records before looking at the stop, so a missing entry means that the call never got here.
    bool pause(milliseconds duration, const std::stop_token& stop) override {
        pauses.push_back(duration);
        return !stop.stop_requested();
    }
};

TEST(ScaledGamePaceTest, ScalesEveryPauseDown) {
    struct Case {
        milliseconds asked;
        double share;
        milliseconds expected;
    };
    // Fractions are cut, not rounded: 1499 at 0.1 is 149.9 and gives 149. A negative pause becomes
    // 0, not -10.
    const Case cases[] = {
        {milliseconds(1000), 0.1, milliseconds(100)},  {milliseconds(500), 0.1, milliseconds(50)},
        {milliseconds(1499), 0.1, milliseconds(149)},  {milliseconds(5), 0.1, milliseconds(0)},
        {milliseconds(1000), 1.0, milliseconds(1000)}, {milliseconds(1000), 0.0, milliseconds(0)},
        {milliseconds(0), 0.5, milliseconds(0)},       {milliseconds(-20), 0.5, milliseconds(0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaledGamePace::scaled(c.asked, c.share), c.expected)
            << c.asked.count() << " ms at " << c.share;
}

TEST(ScaledGamePaceTest, PassesTheScaledPauseAndTheStopOn) {
    auto inner = std::make_shared<RecordingPace>();
    ScaledGamePace pace(inner, 0.1);
    std::stop_source stop;
    EXPECT_TRUE(pace.pause(milliseconds(1000), stop.get_token()));
    ASSERT_EQ(inner->pauses.size(), 1u);
    EXPECT_EQ(inner->pauses[0], milliseconds(100));

    stop.request_stop();
    EXPECT_FALSE(pace.pause(milliseconds(1000), stop.get_token()));
    EXPECT_EQ(inner->pauses.size(), 1u) << "a stopped deal does not pause at all";
}

TEST(ScaledGamePaceTest, SharesOutsideTheRangeAreClamped) {
    auto inner = std::make_shared<RecordingPace>();
    std::stop_source stop;
    ScaledGamePace(inner, 7.0).pause(milliseconds(300), stop.get_token());
    ScaledGamePace(inner, -1.0).pause(milliseconds(300), stop.get_token());
    // NaN compares false with every number and would slip through a plain clamp; it must count as
    // the full share.
    ScaledGamePace(inner, std::numeric_limits<double>::quiet_NaN())
        .pause(milliseconds(300), stop.get_token());
    ASSERT_EQ(inner->pauses.size(), 3u);
    EXPECT_EQ(inner->pauses[0], milliseconds(300));
    EXPECT_EQ(inner->pauses[1], milliseconds(0));
    EXPECT_EQ(inner->pauses[2], milliseconds(300));
}

}  // namespace
