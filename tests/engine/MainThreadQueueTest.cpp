// Other threads hand work to the main thread; a task that can never run still releases its
// waiter.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "EngineTestBench.h"

namespace {

// Checks the hand-over of work from other threads to the thread that turns the loop. Tasks wait in
// the queue until advance runs them in the order posted; a caller may also block until its task is
// done. When the engine goes away, tasks left in the queue are cancelled, which releases whoever
// waits for them. The tests use futures, joins and atomics to fix the order between threads, since
// most of them depend on whether a post comes before or after the shutdown.
TEST(MainThreadQueue, TasksPostedFromAnotherThreadRunOnTheMainThreadInOrder) {
    EngineTestBench bench;
    const auto mainId = std::this_thread::get_id();
    const int count = EngineTestBench::scaled(200);
    std::vector<int> seen;
    std::atomic<bool> offMain{false};
    std::thread producer([&] {
        // The index is captured by value because the loop has moved on by the time the task runs;
        // seen needs no lock, as the tasks run on one thread.
        for (int i = 0; i < count; ++i)
            bench.engine().getScheduler().postToMain([&, i] {
                if (std::this_thread::get_id() != mainId) offMain = true;
                seen.push_back(i);
            });
    });
    // With the producer finished, the whole batch is queued and a single advance must empty it.
    producer.join();
    EXPECT_TRUE(seen.empty()) << "nothing runs until the loop turns";
    bench.engine().advance();
    ASSERT_EQ(static_cast<int>(seen.size()), count);
    for (int i = 0; i < count; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
    EXPECT_FALSE(offMain);
    EXPECT_GE(bench.backend().getWakeUpCount(), 1) << "posting wakes a sleeping loop";
}

TEST(MainThreadQueue, AWaitingThreadResumesAfterItsTaskRan) {
    EngineTestBench bench;
    std::atomic<int> value{0};
    auto waiter = std::async(std::launch::async, [&] {
        // A cancelled task would give -1, which cannot be mistaken for 42.
        const bool ran = bench.engine().getScheduler().postToMainAndWait([&] { value = 42; });
        return ran ? value.load() : -1;
    });
    // This thread has to keep turning the loop: blocking in get here would leave the task unrun
    // and both threads waiting for each other.
    while (waiter.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        bench.engine().advance();
    EXPECT_EQ(waiter.get(), 42);
}

TEST(MainThreadQueue, PostAndWaitOnTheMainThreadRunsAtOnce) {
    EngineTestBench bench;
    int value = 0;
    // Queueing and waiting would never end here, since the waiting thread is the one that should
    // run the task.
    EXPECT_TRUE(bench.engine().getScheduler().postToMainAndWait([&] { value = 7; }));
    EXPECT_EQ(value, 7);
}

TEST(MainThreadQueue, ShutdownReleasesAThreadWaitingOnAPromise) {
    EngineTestBench bench;
    std::promise<void> screenWorkDone;
    auto done = screenWorkDone.get_future();
    std::atomic<bool> workRan{false};
    std::promise<void> posted;
    std::thread gameThread([&] {
        // A promise cannot be copied, so the work and its cancel share one. Setting it twice would
        // throw: the test relies on just one of the two running.
        auto signal = std::make_shared<std::promise<void>>(std::move(screenWorkDone));
        bench.engine().getScheduler().postToMain(
            [signal, &workRan] {
                workRan = true;
                signal->set_value();
            },
            [signal] { signal->set_value(); });
        posted.set_value();
    });
    // The post must be made before the shutdown, because the thread reaches the scheduler through
    // the engine.
    posted.get_future().wait();
    bench.shutDown();  // the loop never turned: the task is cancelled
    // The time limit turns a waiter that is not released into a failed check.
    EXPECT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    gameThread.join();
    EXPECT_FALSE(workRan);
}

TEST(MainThreadQueue, PostAndWaitReturnsFalseWhenTheEngineStops) {
    auto bench = std::make_unique<EngineTestBench>();
    Scheduler& scheduler = bench->engine().getScheduler();
    std::promise<void> about;
    auto result = std::async(std::launch::async, [&] {
        about.set_value();
        return scheduler.postToMainAndWait([] {});
    });
    // This tells only that the thread is about to post; the poll of hasQueuedTasks below makes
    // sure the task is really in the queue.
    about.get_future().wait();
    // Wait until the task is queued, then shut down without running it.
    while (!scheduler.hasQueuedTasks()) std::this_thread::yield();
    bench.reset();
    EXPECT_FALSE(result.get());
}

TEST(MainThreadQueue, APostAfterTheQueueClosedRunsItsCancelAtOnce) {
    Scheduler scheduler;
    scheduler.closeQueue();
    bool cancelled = false, ran = false;
    // The refusal shows twice: as the false result and through the cancel, which has already run
    // when the call returns.
    EXPECT_FALSE(scheduler.postToMain([&] { ran = true; }, [&] { cancelled = true; }));
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(ran);
}

TEST(MainThreadQueue, ATaskDestroyedUnrunCancelsExactlyOnce) {
    int runs = 0, cancels = 0;
    {
        MainTask task([&] { ++runs; }, [&] { ++cancels; });
        // Both objects die at the end of the block, yet one cancel is counted: the moved-from task
        // has given its callbacks away.
        MainTask moved = std::move(task);
    }
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(cancels, 1);
    MainTask ranTask([&] { ++runs; }, [&] { ++cancels; });
    ranTask.run();
    // Once run, a task is spent: a second run and a cancel do nothing, so cancels stays at the 1
    // from the block above.
    ranTask.run();
    ranTask.cancel();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(cancels, 1);
}

TEST(MainThreadQueue, AThreadKeepingTheQueueMayPostAfterTheEngineIsGone) {
    auto bench = std::make_unique<EngineTestBench>();
    // The shared pointer keeps the queue alive after the engine that made it is destroyed.
    std::shared_ptr<MainThreadQueue> queue = bench->engine().getScheduler().getMainThreadQueue();
    std::atomic<bool> stop{false};
    std::atomic<int> cancelled{0}, ran{0};
    // A game thread that keeps handing work over, as a deal does, across the shutdown.
    std::thread gameThread([&] {
        while (!stop) {
            // True means the loop ran the task; false means the queue closed, and from then on
            // every round ends here without blocking.
            if (queue->postAndWait([&] { ++ran; })) continue;
            ++cancelled;
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < EngineTestBench::scaled(50); ++i) bench->engine().advance();
    bench.reset();
    while (cancelled == 0) std::this_thread::yield();
    // Set only after a refused post has been counted, so the thread has certainly met the closed
    // queue.
    stop = true;
    gameThread.join();
    EXPECT_TRUE(queue->isClosed());
    EXPECT_GE(cancelled.load(), 1);
}

TEST(MainThreadQueue, QuitCanBeRequestedFromAnyThread) {
    EngineTestBench bench;
    std::thread other([&] { bench.engine().requestQuit(); });
    other.join();
    EXPECT_TRUE(bench.engine().isQuitRequested());
    // The request made before run still holds when the loop starts.
    EXPECT_EQ(bench.engine().run(), 0) << "run returns at once";
}

}  // namespace
