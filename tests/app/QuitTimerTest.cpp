#include "app/QuitTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(QuitTimerTest, CallsOnceWhenDue) {
    std::atomic<int> calls{0};
    {
        QuitTimer timer(0.01, [&calls] { ++calls; });
        for (int i = 0; i < 500 && calls.load() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(calls.load(), 1);
}

// Destroying the timer ends its hour-long wait at once (a hang here would time the test out).
TEST(QuitTimerTest, DestroyedEarlyNeverCalls) {
    std::atomic<int> calls{0};
    {
        QuitTimer timer(3600.0, [&calls] { ++calls; });
    }
    EXPECT_EQ(calls.load(), 0);
}

}  // namespace
