// Timers: a first call after the delay, then one every interval; repeat n gives n + 1 calls.
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestBench.h"
#include "engine/Scene.h"

namespace {

class SchedulerTiming : public ::testing::Test {
protected:
    // The scene has to be running and hold the node, because timers of a node off screen stand
    // still.
    void SetUp() override {
        scene = Scene::create();
        bench.engine().getDirector().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // The scheduler's own time. It begins at zero with each new bench, so tests may compare it
    // with absolute times.
    double now() { return bench.engine().getScheduler().getTime(); }

    EngineTestBench bench;
    RefPtr<Scene> scene;
    RefPtr<Node> node;
};

TEST_F(SchedulerTiming, DealStepsComeAfterTheDelayThenEveryInterval) {
    // A hand of 27 cards: first step after 0.1 s, then every 0.08 s, 27 repeats.
    std::vector<double> times;
    // After the callback come the interval, the number of repeats and the delay before the first
    // call.
    node->schedule(
        "deal", [&](float) { times.push_back(now()); }, 0.08f, 27, 0.1f);
    bench.engine().advance(0.099);
    EXPECT_TRUE(times.empty());
    // The last call is due at 0.1 + 27 * 0.08 = 2.26 s, well within this step.
    bench.engine().advance(5.0);
    ASSERT_EQ(times.size(), 28u) << "27 repeats are 28 calls";
    // The narrow tolerance demands that now() gives each call's own due time, such as 0.18 for the
    // second, and that lateness does not add up over the calls.
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], 0.1 + 0.08 * static_cast<double>(i), 1e-6) << "call " << i;
    // A timer that has used up its repeats removes itself, which leaves its key free.
    EXPECT_FALSE(node->isScheduled("deal"));
}

TEST_F(SchedulerTiming, CallbackReceivesTheTimeSinceItsPreviousCall) {
    std::vector<float> gaps;
    node->schedule(
        "count", [&](float dt) { gaps.push_back(dt); }, 0.07f, 2, 0.1f);
    bench.engine().advance(1.0);
    ASSERT_EQ(gaps.size(), 3u);
    // The first call has no predecessor, so it receives the delay.
    EXPECT_NEAR(gaps[0], 0.1f, 1e-5);
    EXPECT_NEAR(gaps[1], 0.07f, 1e-5);
    EXPECT_NEAR(gaps[2], 0.07f, 1e-5);
}

struct RepeatCase {
    unsigned repeats;
    std::size_t calls;
};

TEST_F(SchedulerTiming, RepeatCountsGiveOneMoreCall) {
    const RepeatCase cases[] = {{0, 1}, {1, 2}, {26, 27}};
    for (const RepeatCase& c : cases) {
        std::size_t calls = 0;
        // The same key serves all three rounds. The longest needs 26 * 0.05 = 1.3 s, so it is over
        // within the 3 s.
        node->schedule(
            "timer", [&](float) { ++calls; }, 0.05f, c.repeats, 0.0f);
        bench.engine().advance(3.0);
        EXPECT_EQ(calls, c.calls) << c.repeats << " repeats";
    }
}

TEST_F(SchedulerTiming, OnceRunsOnceAtItsDelay) {
    int calls = 0;
    double at = -1.0;
    node->scheduleOnce(
        "result",
        [&](float) {
            ++calls;
            at = now();
        },
        1.0f);
    bench.engine().advance(0.5);
    EXPECT_EQ(calls, 0);
    bench.engine().advance(2.0);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(at, 1.0, 1e-6);
}

TEST_F(SchedulerTiming, EveryKeepsGoingUntilUnscheduled) {
    int calls = 0;
    node->scheduleEvery(
        "tick", [&](float) { ++calls; }, 0.5f);
    bench.engine().advance(2.25);
    // Without a delay of its own the first call comes after one interval: 0.5, 1.0, 1.5 and 2.0.
    // The next would be at 2.5.
    EXPECT_EQ(calls, 4);
    node->unschedule("tick");
    bench.engine().advance(2.0);
    EXPECT_EQ(calls, 4);
}

TEST_F(SchedulerTiming, SchedulingTheSameKeyReplacesTheTimer) {
    int first = 0, second = 0;
    node->scheduleOnce(
        "step", [&](float) { ++first; }, 0.5f);
    node->scheduleOnce(
        "step", [&](float) { ++second; }, 1.0f);
    bench.engine().advance(0.75);
    // The first timer would have fired at 0.5, so a zero here shows that it was replaced, not
    // joined by the second.
    EXPECT_EQ(first + second, 0);
    bench.engine().advance(0.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SchedulerTiming, ATimerMayUnscheduleItselfOrScheduleAnother) {
    int calls = 0;
    double followUpAt = -1.0;
    node->scheduleEvery(
        "self",
        [&](float) {
            // The second call comes at 0.2. It removes the timer whose callback is still running
            // and adds another, so the scheduler must bear both changes while it is calling.
            if (++calls == 2) {
                node->unschedule("self");
                node->scheduleOnce(
                    "next", [&](float) { followUpAt = now(); }, 0.25f);
            }
        },
        0.1f);
    bench.engine().advance(1.0);
    EXPECT_EQ(calls, 2);
    // The new delay counts from the due time of the call that set it: 0.2 + 0.25 = 0.45.
    EXPECT_NEAR(followUpAt, 0.45, 1e-6);
}

TEST_F(SchedulerTiming, TimersOfANodeOffScreenWaitAndRemovalStopsThem) {
    auto loose = Node::create();
    int calls = 0;
    loose->scheduleOnce(
        "later", [&](float) { ++calls; }, 0.5f);
    bench.engine().advance(1.0);
    EXPECT_EQ(calls, 0) << "a node that is not running does not tick";
    scene->addChild(loose);
    bench.engine().advance(0.4);
    EXPECT_EQ(calls, 0) << "time stood still while it was off screen";
    // Only time on screen counts: 0.4 + 0.2 = 0.6 passes the delay of 0.5, while the second spent
    // off screen adds nothing.
    bench.engine().advance(0.2);
    EXPECT_EQ(calls, 1);

    loose->scheduleEvery(
        "tick", [&](float) { ++calls; }, 0.1f);
    // Called without an argument this also cleans up. The local pointer keeps the node alive, so
    // it is the removal that stops the timer, not destruction.
    loose->removeFromParent();
    bench.engine().advance(1.0);
    EXPECT_EQ(calls, 1) << "removal with cleanup stops the node's timers";
}

TEST_F(SchedulerTiming, DestroyingTheOwnerDropsItsTimers) {
    int calls = 0;
    {
        auto owner = Node::create();
        scene->addChild(owner);
        owner->scheduleEvery(
            "tick", [&](float) { ++calls; }, 0.1f);
        // Passing false skips the cleanup, so the timer survives the removal. The node dies at the
        // closing brace, and its destruction is what has to drop the timer.
        owner->removeFromParent(false);
    }
    bench.engine().advance(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(SchedulerTiming, ALongFrameFiresEveryDueCallInOrder) {
    std::vector<int> order;
    node->schedule(
        "a", [&](float) { order.push_back(1); }, 0.3f, 1, 0.1f);  // 0.1, 0.4
    node->schedule(
        "b", [&](float) { order.push_back(2); }, 0.0f, 0, 0.2f);  // 0.2
    // Calls the scheduler directly with one step of a full second, so all three calls fall due
    // inside it. They must run by due time across both timers: 0.1, 0.2, 0.4.
    bench.engine().getScheduler().update(1.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
}

TEST(SchedulerAlone, GlobalTimersRunWithoutAnOwner) {
    Scheduler scheduler;
    int calls = 0;
    scheduler.scheduleTimer(
        nullptr, "global", [&](float) { ++calls; }, 0.25f, kRepeatForever, 0.25f);
    EXPECT_NEAR(scheduler.getSecondsUntilNextTimer(), 0.25, 1e-9);
    scheduler.update(1.0);
    // The calls come at 0.25, 0.5, 0.75 and 1.0; one due exactly at the end of the step is
    // included.
    EXPECT_EQ(calls, 4);
    scheduler.unscheduleTimer(nullptr, "global");
    // A negative result means that no timer is waiting, which differs from zero, a timer due now.
    EXPECT_LT(scheduler.getSecondsUntilNextTimer(), 0.0);
}

}  // namespace
