// Replacing the running scene releases the old one (its nodes are destroyed); transitions
// keep both on screen for their duration and block touches meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestBench.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"

namespace {

// A scene that reports its life to a shared log.
class LoggedScene : public Scene {
public:
    // The only way to make one, as the constructor is private. If init() fails, the scene is
    // released on return and its destructor still writes to the log.
    static RefPtr<LoggedScene> create(std::vector<std::string>* log, std::string name) {
        RefPtr<LoggedScene> scene(new LoggedScene(log, std::move(name)));
        if (!scene->init()) return nullptr;
        return scene;
    }
    // Written only when the last reference is gone, so this entry proves that nobody holds the
    // scene any more.
    ~LoggedScene() override { log_->push_back(name_ + ".destroyed"); }
    // Logged after the base class has finished entering, while onExit() logs before the base class
    // starts leaving. Both entries thus fall within the time the scene is active.
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(name_ + ".enter");
    }
    void onExit() override {
        log_->push_back(name_ + ".exit");
        Scene::onExit();
    }

private:
    LoggedScene(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    // Not owned; the log has to live longer than every scene that writes to it.
    std::vector<std::string>* log_;
    std::string name_;
};

using Log = std::vector<std::string>;

class SceneReplacement : public ::testing::Test {
protected:
    // Members are destroyed in reverse order of declaration, so this must stay above bench.
    Log log;  // outlives the engine, which reports the last scene's end
    EngineTestBench bench;
    Director& director() { return bench.engine().getDirector(); }
};

TEST_F(SceneReplacement, ACutReleasesTheOldSceneAtTheNextFrame) {
    // The scene is handed over as a temporary and the test keeps no reference, so it can be
    // destroyed as soon as the director lets go.
    director().runWithScene(LoggedScene::create(&log, "home"));
    director().replaceScene(LoggedScene::create(&log, "table"));
    EXPECT_EQ(log, (Log{"home.enter"})) << "nothing changes before the next frame";
    bench.engine().advance();
    // In a cut the old scene is gone before the new one enters; the two are never active together.
    EXPECT_EQ(log, (Log{"home.enter", "home.exit", "home.destroyed", "table.enter"}));
}

TEST_F(SceneReplacement, NodesWithEndlessActionsAndTimersAreDestroyedWithTheirScene) {
    bool childGone = false;
    // Reports its own destruction through a flag outside the node. The destructor writes through
    // the pointer without a check, so gone must be set before the node can die.
    struct Watched : Node {
        bool* gone = nullptr;
        ~Watched() override { *gone = true; }
    };
    auto home = LoggedScene::create(&log, "home");
    RefPtr<Watched> blossom(new Watched());
    blossom->gone = &childGone;
    home->addChild(blossom);
    director().runWithScene(home);
    // An endless action and an endless timer never finish by themselves. If either kept the node
    // alive, the flag would stay false.
    blossom->runAction(RepeatForever::create(RotateBy::create(3.2, 100.0f)));
    blossom->scheduleEvery(
        "sway", [](float) {}, 0.5f);
    // The test's own references have to go, otherwise they would keep node and scene alive and the
    // check would fail for the wrong reason.
    blossom = nullptr;
    home = nullptr;
    // Time enough for the action to run and for the 0.5 s timer to fire before the scene is
    // replaced.
    bench.engine().advance(1.0);
    director().replaceScene(LoggedScene::create(&log, "table"));
    bench.engine().advance();
    EXPECT_TRUE(childGone);
    EXPECT_NE(std::find(log.begin(), log.end(), "home.destroyed"), log.end());
}

struct TransitionCase {
    TransitionKind kind;
    const char* name;
};

class SceneTransition : public SceneReplacement, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(SceneTransition, BothScenesLiveUntilTheTransitionEnds) {
    director().runWithScene(LoggedScene::create(&log, "old"));
    director().replaceScene(LoggedScene::create(&log, "new"), GetParam().kind, 0.5f);
    // Half of the 0.5 s: the new scene has entered and the old one has not yet left.
    bench.engine().advance(0.25);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(log, (Log{"old.enter", "new.enter"}));
    // 0.25 + 0.26 = 0.51, just past the end of the transition.
    bench.engine().advance(0.26);
    EXPECT_FALSE(director().isInTransition());
    // The reverse of a cut: here the new scene enters first, and the old one leaves only at the
    // end.
    EXPECT_EQ(log, (Log{"old.enter", "new.enter", "old.exit", "old.destroyed"}));
}

TEST_P(SceneTransition, TouchesAreIgnoredWhileItRuns) {
    director().runWithScene(LoggedScene::create(&log, "old"));
    auto next = LoggedScene::create(&log, "new");
    auto layer = Layer::create();
    next->addChild(layer);
    int began = 0;
    auto listener = TouchListener::create();
    // The comparison is true for every call, so the listener counts the touch and claims it in one
    // expression.
    listener->onTouchBegan = [&](const Touch&) { return ++began > 0; };
    layer->addTouchListener(listener);
    director().replaceScene(next, GetParam().kind, 0.5f);
    bench.engine().advance(0.1);
    bench.engine().getInput().dispatchTouchDown(0, {5, 5});
    EXPECT_EQ(began, 0);
    // 0.1 + 0.5 = 0.6 s, which is past the transition's end.
    bench.engine().advance(0.5);
    // A new touch id, because touch 0 went down during the transition and was never lifted.
    bench.engine().getInput().dispatchTouchDown(1, {5, 5});
    EXPECT_EQ(began, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SceneTransition,
                         ::testing::Values(TransitionCase{TransitionKind::Fade, "Fade"},
                                           TransitionCase{TransitionKind::SlideFromLeft, "SlideFromLeft"},
                                           TransitionCase{TransitionKind::SlideFromRight, "SlideFromRight"}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(SceneReplacement, AReplacementDuringATransitionFinishesItFirst) {
    director().runWithScene(LoggedScene::create(&log, "a"));
    director().replaceScene(LoggedScene::create(&log, "b"), TransitionKind::Fade, 0.5f);
    bench.engine().advance(0.1);
    director().replaceScene(LoggedScene::create(&log, "c"), TransitionKind::Fade, 0.5f);
    bench.engine().advance(1.0);
    // The running fade is ended at once: a leaves and is destroyed before c enters. Then b and c
    // go through an ordinary transition, which the 1.0 s covers.
    EXPECT_EQ(log, (Log{"a.enter", "b.enter", "a.exit", "a.destroyed", "c.enter", "b.exit", "b.destroyed"}));
    // c was created without children, so any child found here would be left over from the
    // transition.
    EXPECT_EQ(director().getRunningScene()->getChildrenCount(), 0u);
}

TEST_F(SceneReplacement, ANullSceneIsRefused) {
    director().runWithScene(LoggedScene::create(&log, "home"));
    // A refused call must start no transition either, so home gets no exit entry.
    director().replaceScene(nullptr, TransitionKind::Fade, 0.5f);
    bench.engine().advance(1.0);
    EXPECT_EQ(log, (Log{"home.enter"}));
    ASSERT_NE(director().getRunningScene(), nullptr);
}

TEST_F(SceneReplacement, ShuttingTheEngineDownReleasesTheRunningScene) {
    director().runWithScene(LoggedScene::create(&log, "home"));
    // Done explicitly, so that the log can still be checked before the fixture is taken down.
    bench.shutDown();
    EXPECT_EQ(log, (Log{"home.enter", "home.exit", "home.destroyed"}));
}

}  // namespace
