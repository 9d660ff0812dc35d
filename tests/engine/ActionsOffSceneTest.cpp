// Actions of nodes that are not in the running scene wait on their node: a scene built and
// dropped without being shown leaves nothing behind in the scheduler, and a node that enters
// (or comes back) runs its actions exactly as if they had waited in the scheduler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestBench.h"
#include "engine/Scene.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"

namespace {

// A node that says when it is freed.
class WatchedNode : public Node {
public:
    static RefPtr<WatchedNode> create(bool* freed) {
        RefPtr<WatchedNode> node(new WatchedNode(freed));
        if (!node->init()) return nullptr;
        return node;
    }
    ~WatchedNode() override { *freed_ = true; }

private:
    explicit WatchedNode(bool* freed) : freed_(freed) {}
    bool* freed_;
};

// An endless action that writes its name to a log at every step; optionally runs a function
// at its first step.
class LoggingAction : public Action {
public:
    static RefPtr<LoggingAction> create(std::vector<std::string>& log, std::string name,
                                        std::function<void()> atFirstStep = {}) {
        return RefPtr<LoggingAction>(new LoggingAction(log, std::move(name), std::move(atFirstStep)));
    }
    void step(double) override {
        log_.push_back(name_);
        if (atFirstStep_) std::exchange(atFirstStep_, {})();
    }
    bool isDone() const override { return false; }

private:
    LoggingAction(std::vector<std::string>& log, std::string name, std::function<void()> atFirstStep)
        : log_(log), name_(std::move(name)), atFirstStep_(std::move(atFirstStep)) {}
    std::vector<std::string>& log_;
    std::string name_;
    std::function<void()> atFirstStep_;
};

class ActionsOffScene : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        bench.engine().getDirector().runWithScene(scene);
        bench.engine().advance();
    }
    ActionManager& manager() { return bench.engine().getScheduler().getActionManager(); }
    // One update of timers and actions.
    void frame() { bench.engine().getScheduler().update(0.01); }

    EngineTestBench bench;
    RefPtr<Scene> scene;
    std::vector<std::string> log;
};

TEST_F(ActionsOffScene, ScenesBuiltAndDroppedLeaveNothingBehind) {
    const int builds = EngineTestBench::scaled(200);
    for (int i = 0; i < builds; ++i) {
        bool freed = false;
        {
            RefPtr<Scene> unseen = Scene::create();
            RefPtr<WatchedNode> blossom = WatchedNode::create(&freed);
            blossom->runAction(RepeatForever::create(MoveBy::create(1.0, {10, 0})));
            unseen->addChild(blossom);
            EXPECT_EQ(blossom->getNumberOfRunningActions(), 1u) << "the action waits on its node";
            frame();
        }
        ASSERT_TRUE(freed) << "build " << i << ": the node goes with its scene";
    }
    EXPECT_EQ(manager().getHeldActionCount(), 0u);
}

TEST_F(ActionsOffScene, TimeStandsStillUntilTheNodeEnters) {
    RefPtr<Node> node = Node::create();
    node->runAction(MoveBy::create(1.0, {100, 0}));
    bench.engine().advance(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
    scene->addChild(node);
    EXPECT_EQ(manager().getHeldActionCount(), 1u);
    bench.engine().advance(0.25);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3);
    bench.engine().advance(0.75);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsOffScene, ANodeTakenOffWaitsAndResumesWhereItStopped) {
    RefPtr<Node> node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0, {100, 0}));
    bench.engine().advance(0.25);
    node->removeFromParent(false);
    frame();
    EXPECT_EQ(manager().getHeldActionCount(), 0u) << "handed back to the node";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    bench.engine().advance(1.0);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3);
    scene->addChild(node);
    bench.engine().advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 75.0f, 1e-3);
}

TEST_F(ActionsOffScene, WaitingActionsAnswerQueriesAndStops) {
    RefPtr<Node> node = Node::create();
    RefPtr<Action> a = MoveBy::create(1.0, {1, 0});
    RefPtr<Action> b = MoveBy::create(1.0, {1, 0});
    a->setTag(7);
    b->setTag(7);
    node->runAction(a);
    node->runAction(b);
    EXPECT_EQ(node->getActionByTag(7), a.get()) << "the first started";
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(a->getTarget(), nullptr);
    EXPECT_EQ(node->getActionByTag(7), b.get());
    node->stopAction(b.get());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Started again on a running node, a waiting action leaves its first node.
    RefPtr<Node> shown = Node::create();
    scene->addChild(shown);
    node->runAction(a);
    shown->runAction(a);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shown->getNumberOfRunningActions(), 1u);
    node->runAction(b);
    node->cleanup();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Within a frame actions step in the order they were started, wherever they waited.
TEST_F(ActionsOffScene, ActionsStepInTheOrderTheyWereStarted) {
    RefPtr<Node> early = Node::create();
    early->runAction(LoggingAction::create(log, "early"));
    RefPtr<Node> shown = Node::create();
    scene->addChild(shown);
    shown->runAction(LoggingAction::create(log, "shown"));
    scene->addChild(early);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"early", "shown"}));
}

// A node entering in the middle of the actions' turn: its action steps this frame only when
// it was started after the action that let it in, as it would had it waited in the scheduler.
TEST_F(ActionsOffScene, EnteringDuringTheActionsTurn) {
    struct Case {
        bool startedBeforeTheDoor;
        std::vector<std::string> firstFrame;
    };
    const Case cases[] = {
        {true, {"door"}},
        {false, {"door", "guest"}},
    };
    for (const Case& c : cases) {
        log.clear();
        RefPtr<Node> guest = Node::create();
        RefPtr<Node> doorNode = Node::create();
        scene->addChild(doorNode);
        if (c.startedBeforeTheDoor) guest->runAction(LoggingAction::create(log, "guest"));
        Scene* where = scene.get();
        Node* guestNode = guest.get();
        doorNode->runAction(
            LoggingAction::create(log, "door", [where, guestNode] { where->addChild(guestNode); }));
        if (!c.startedBeforeTheDoor) guest->runAction(LoggingAction::create(log, "guest"));
        frame();
        EXPECT_EQ(log, c.firstFrame) << c.startedBeforeTheDoor;
        log.clear();
        frame();
        EXPECT_EQ(log, c.startedBeforeTheDoor ? (std::vector<std::string>{"guest", "door"})
                                              : (std::vector<std::string>{"door", "guest"}));
        scene->removeAllChildren();
    }
}

}  // namespace
