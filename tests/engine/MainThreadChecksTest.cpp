// The engine's tree, timers and scenes belong to its main thread. In debug and sanitizer builds
// a call from another thread stops the program at once, naming the call, instead of racing;
// other threads reach the same calls through the main-thread queue.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "EngineTestBench.h"
#include "engine/EngineAssert.h"
#include "engine/Scene.h"
#include "engine/actions/DelayTime.h"

namespace {

// Makes engine calls from a second thread and checks how the engine tells it apart from its own.
// The helper joins the thread before returning, so work may capture the caller's locals by
// reference and plain variables can be read afterwards without locks. It serves three cases:
// asking the scheduler which thread it is on, posting work to the queue, and calling guarded entry
// points directly. The last of these ends the process, so it runs inside death tests.
void onAnotherThread(const std::function<void()>& work) {
    std::thread other(work);
    other.join();
}

TEST(MainThreadChecks, OnlyAThreadOtherThanTheEnginesIsOffTheMainThread) {
    EngineTestBench bench;
    Scheduler standalone;  // made without an engine: bound to no thread
    EXPECT_FALSE(bench.engine().getScheduler().isOffMainThread());
    EXPECT_FALSE(standalone.isOffMainThread());
    // Both start at the opposite of the expected answer, so a lambda that did not run would fail
    // the test.
    bool engineOff = false, standaloneOff = true;
    onAnotherThread([&] {
        engineOff = bench.engine().getScheduler().isOffMainThread();
        standaloneOff = standalone.isOffMainThread();
    });
    EXPECT_TRUE(engineOff);
    EXPECT_FALSE(standaloneOff);
}

TEST(MainThreadChecks, AnotherThreadReachesTheCallsThroughTheQueue) {
    EngineTestBench bench;
    RefPtr<Scene> scene = Scene::create();
    bench.engine().getDirector().runWithScene(scene);
    int fired = 0;
    onAnotherThread([&] {
        // The task runs later, in advance, when the posting thread has ended. Its references stay
        // valid because scene, fired and bench belong to the test body.
        bench.engine().getScheduler().postToMain([&] {
            scene->addChild(Node::create());
            bench.engine().getScheduler().scheduleTimer(
                nullptr, "posted", [&](float) { ++fired; }, 0.0f, 0, 0.0f);
        });
    });
    // One advance covers both steps: the task adds the child and sets the timer, and the timer
    // then fires once.
    bench.engine().advance(0.1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(fired, 1);
}

class MainThreadDeathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the checks the calls would not stop the program and EXPECT_DEATH would fail, so
        // the test is skipped before its body runs.
        if (!EngineAssert::kChecksOn) GTEST_SKIP() << "the checks are in debug and sanitizer builds only";
        // The statement starts a thread: the child process must start afresh, not fork.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(MainThreadDeathTest, EntryPointsCalledFromAnotherThreadStopTheProgramNamingTheCall) {
    // The name is more than a label: it is the beginning of the message the dying process must
    // print.
    struct OffThreadCall {
        const char* name;
        std::function<void(Engine&, Node&)> call;
    };
    const OffThreadCall calls[] = {
        {"Scheduler::scheduleTimer",
         [](Engine& engine, Node&) {
             engine.getScheduler().scheduleTimer(
                 nullptr, "t", [](float) {}, 1.0f, 0, 0.0f);
         }},
        {"Scheduler::unscheduleTimer",
         [](Engine& engine, Node&) { engine.getScheduler().unscheduleTimer(nullptr, "t"); }},
        {"Scheduler::update", [](Engine& engine, Node&) { engine.getScheduler().update(0.1); }},
        {"Director::replaceScene",
         [](Engine& engine, Node&) { engine.getDirector().replaceScene(Scene::create()); }},
        {"Node::addChild", [](Engine&, Node& node) { node.addChild(Node::create()); }},
        {"Node::removeChild",
         [](Engine&, Node& node) { node.removeChild(node.getChildren().front().get(), true); }},
        {"Node::runAction", [](Engine&, Node& node) { node.runAction(DelayTime::create(1.0)); }},
    };
    for (const OffThreadCall& c : calls) {
        SCOPED_TRACE(c.name);
        // The bench is built inside the statement, so the engine belongs to the thread of the
        // process that is meant to die. The node gets a child first because the removeChild case
        // takes the front of its children.
        EXPECT_DEATH(
            {
                EngineTestBench bench;
                RefPtr<Node> node = Node::create();
                node->addChild(Node::create());
                onAnotherThread([&] { c.call(bench.engine(), *node); });
            },
            std::string(c.name) + " called off the engine's main thread");
    }
}

}  // namespace
