/*
 * Sends real signals to the test process itself and counts the callbacks that QuitSignals makes
 * for them.
 */
#include "app/QuitSignals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Polls up to 2000 times with 1 ms sleeps, so a missing callback fails after about two seconds
// instead of hanging.
bool waitFor(const std::atomic<int>& value, int expected) {
    for (int i = 0; i < 2000 && value.load() < expected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return value.load() >= expected;
}

TEST(QuitSignalsTest, InterruptAndTerminateEachAskForTheEnd) {
    std::atomic<int> received{0};
    // The counter is declared first so that it outlives the callback holding a reference to it.
    QuitSignals signals([&received] { ++received; });
    kill(getpid(), SIGINT);
    ASSERT_TRUE(waitFor(received, 1));
    kill(getpid(), SIGTERM);
    ASSERT_TRUE(waitFor(received, 2));
    EXPECT_EQ(received.load(), 2);
}

TEST(QuitSignalsTest, EndingTheWaitCallsNothing) {
    std::atomic<int> received{0};
    {
        QuitSignals signals([&received] { ++received; });
    }
    EXPECT_EQ(received.load(), 0);
}

}  // namespace
