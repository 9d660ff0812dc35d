// The sleep between frames: it takes only short waits, and a wake from another thread ends it
// at once, also one that came before it.
#include "engine/backend/sdl/SdlFrameWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// A sleep that is not ended early would take the whole of it: far longer than this.
constexpr int kLongSleepMilliseconds = 60000;
constexpr auto kEndedEarly = std::chrono::seconds(20);

template <typename Sleep>
std::chrono::steady_clock::duration timeOf(Sleep sleep) {
    const auto start = std::chrono::steady_clock::now();
    sleep();
    return std::chrono::steady_clock::now() - start;
}

}  // namespace

TEST(SdlFrameWait, TakesOnlyShortWaits) {
    SdlFrameWait wait;
    ASSERT_TRUE(wait.isAvailable());
    struct Case {
        int milliseconds;
        bool canSleep;
    };
    for (const Case& c :
         {Case{16, true}, Case{0, true}, Case{SdlFrameWait::kLongestMilliseconds, true},
          Case{SdlFrameWait::kLongestMilliseconds + 1, false}, Case{500, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.milliseconds);
        EXPECT_EQ(wait.canSleep(c.milliseconds), c.canSleep);
    }
}

TEST(SdlFrameWait, AWakeFromAnotherThreadEndsTheSleep) {
    SdlFrameWait wait;
    std::thread waker([&wait] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        wait.wake();
    });
    EXPECT_LT(timeOf([&] { wait.sleep(kLongSleepMilliseconds); }), kEndedEarly);
    waker.join();
}

TEST(SdlFrameWait, AWakeBeforeTheSleepEndsTheNextOneOnly) {
    SdlFrameWait wait;
    wait.wake();
    wait.wake();
    EXPECT_LT(timeOf([&] { wait.sleep(kLongSleepMilliseconds); }), kEndedEarly);
    // Both wakes were taken by that sleep: the next one lasts its time.
    EXPECT_GE(timeOf([&] { wait.sleep(30); }), std::chrono::milliseconds(25));
}
