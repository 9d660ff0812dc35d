// The main loop sleeps until the next timer, wakes for posted work, draws only when needed and
// passes the window's life to the application.
#include <gtest/gtest.h>

#include <thread>

#include "EngineTestBench.h"
#include "engine/Application.h"
#include "engine/KeyListener.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/actions/MoveBy.h"

namespace {

// Runs the real loop against the headless backend's virtual clock and judges it by the waits it
// asked for and the frames it drew. The fixture puts one layer in a running scene; tests hang
// timers, actions or key listeners on it and then call run or advance. A run ends when something
// requests a quit, so each test that calls run must arrange one beforehand or from another thread.
// The last test replaces the fixture with an application of its own to follow the window events.
class MainLoop : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        bench.engine().getDirector().runWithScene(scene);
    }
    // Declared first and therefore destroyed last: scene and layer are released while the engine
    // still exists.
    EngineTestBench bench;
    RefPtr<Scene> scene;
    RefPtr<Layer> layer;
};

TEST_F(MainLoop, AnIdleLoopSleepsUntilTheNextTimer) {
    double firedAt = -1.0;
    layer->scheduleOnce(
        "quit",
        [&](float) {
            firedAt = bench.backend().getClockSeconds();
            bench.engine().requestQuit();
        },
        0.5f);
    EXPECT_EQ(bench.engine().run(), 0);
    EXPECT_NEAR(firedAt, 0.5, 1e-9);
    const auto& waits = bench.backend().getWaitTimeouts();
    ASSERT_FALSE(waits.empty());
    EXPECT_NEAR(waits.back(), 0.5, 1e-9) << "one sleep to the timer, no busy frames";
}

TEST_F(MainLoop, AMovingScreenWakesEveryFrame) {
    layer->runAction(MoveBy::create(0.5, {10, 0}));
    // The quit comes half a second after the action ends, leaving idle time in which further
    // frames would show up in the count.
    layer->scheduleOnce(
        "quit", [&](float) { bench.engine().requestQuit(); }, 1.0f);
    bench.engine().run();
    const auto& waits = bench.backend().getWaitTimeouts();
    int frameWaits = 0;
    for (double w : waits)
        if (w > 0.0 && w <= 1.0 / 60.0 + 1e-9) ++frameWaits;
    // Half a second at 60 frames a second is 30 waits; one fewer is tolerated at the edges.
    // Drawing through the whole second would give about 60 frames and break the limit of 40 below.
    EXPECT_GE(frameWaits, 29) << "about 30 frames while the action runs";
    EXPECT_LE(bench.engine().getDirector().getFrameCount(), 40u) << "and none once it stopped";
}

TEST_F(MainLoop, NothingScheduledMeansWaitingWithoutTimeoutUntilWorkIsPosted) {
    // The quit must not arrive early: if it came before the loop slept without a timeout, there
    // would be no such wait to find.
    std::thread poster([&] {
        // Wait until the loop sleeps without a timeout, then hand it the quit.
        while (bench.backend().getIdleWaitCount() == 0) std::this_thread::yield();
        bench.engine().getScheduler().postToMain([&] { bench.engine().requestQuit(); });
    });
    bench.engine().run();
    poster.join();
    bool waitedForever = false;
    // A negative timeout stands for waiting without limit.
    for (double w : bench.backend().getWaitTimeouts()) waitedForever |= w < 0.0;
    EXPECT_TRUE(waitedForever);
}

TEST_F(MainLoop, ClosingTheWindowEndsTheRun) {
    bench.backend().injectEvent({BackendEvent::Kind::Quit, 0, 0, 0, KeyCode::Unknown, 0, 0});
    EXPECT_EQ(bench.engine().run(), 0);
    EXPECT_TRUE(bench.engine().isQuitRequested());
}

TEST_F(MainLoop, KeysAreIgnoredDuringATransition) {
    int backs = 0;
    auto keys = KeyListener::create();
    // The comparison adds 1 for Back and 0 for other keys.
    keys->onKeyReleased = [&](KeyCode k) { backs += k == KeyCode::Back; };
    layer->addKeyListener(keys);
    auto next = Scene::create();
    bench.engine().getDirector().replaceScene(next, TransitionKind::Fade, 0.5f);
    // The key goes in at 0.1 s and is handled by 0.2 s, well inside the 0.5 s fade.
    bench.engine().advance(0.1);
    bench.backend().injectKeyUp(KeyCode::Back);
    bench.engine().advance(0.1);
    EXPECT_EQ(backs, 0) << "a second Back during the fade must not leave twice";
}

class RecordingApp : public Application {
public:
    bool onLaunched(Engine& engine) override {
        log += "launched;";
        engine.getDirector().runWithScene(Scene::create());
        return true;
    }
    void onEnterBackground(Engine& engine) override {
        log += "background;";
        // The application stops and restarts the frame loop itself; the test reads the effect
        // through isFrameLoopRunning.
        engine.getDirector().stopFrameLoop();
    }
    void onEnterForeground(Engine& engine) override {
        log += "foreground;";
        engine.getDirector().startFrameLoop();
    }
    // One string holds all the callbacks, so a single comparison checks both their order and their
    // number.
    std::string log;
};

TEST(Application, ReceivesLaunchAndTheWindowsComingsAndGoings) {
    EngineTestBench bench;
    RecordingApp app;
    ASSERT_TRUE(bench.engine().launch(app));
    bench.backend().injectEvent({BackendEvent::Kind::EnterBackground, 0, 0, 0, KeyCode::Unknown, 0, 0});
    bench.engine().advance(0.1);
    EXPECT_FALSE(bench.engine().getDirector().isFrameLoopRunning());
    bench.backend().injectEvent({BackendEvent::Kind::EnterForeground, 0, 0, 0, KeyCode::Unknown, 0, 0});
    // Window events are still delivered while the frame loop is stopped; otherwise the application
    // could not come back.
    bench.engine().advance(0.1);
    EXPECT_EQ(app.log, "launched;background;foreground;");
    EXPECT_TRUE(bench.engine().getDirector().isFrameLoopRunning());
}

}  // namespace
