// Actions show exact values at given times on the virtual clock.
#include <gtest/gtest.h>

#include "EngineTestBench.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/OrbitTurn.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"

namespace {

// Gives each test a running scene with one plain child node, so that an action started on the node
// moves on with each advance of the clock.
class ActionTiming : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        bench.engine().getDirector().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // Declared first, so it is destroyed last: the node and the scene are released while the
    // engine still exists.
    EngineTestBench bench;
    RefPtr<Scene> scene;
    RefPtr<Node> node;
};

TEST_F(ActionTiming, MoveToIsLinearAndExactAtItsEnd) {
    node->setPosition(100, 0);
    node->runAction(MoveTo::create(1.0, {200, 50}));
    bench.engine().advance(0.25);
    // A quarter of the way: 100 + 0.25 * 100 = 125, and 0.25 * 50 = 12.5.
    EXPECT_NEAR(node->getPositionX(), 125.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 12.5f, 1e-3);
    bench.engine().advance(0.75);
    EXPECT_FLOAT_EQ(node->getPositionX(), 200.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 50.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, SequenceHandsLeftoverTimeToTheNextAction) {
    // A bomb: drop for 0.25 s, a 0.6 s explosion, then a call.
    int calls = 0;
    node->setPosition(0, 480);
    node->runAction(Sequence::create(
        {MoveTo::create(0.25, {0, 260}), DelayTime::create(0.6), CallFunc::create([&calls] { ++calls; })}));
    // This ends 0.05 s after the drop, and that rest must count towards the delay, which makes the
    // call due at 0.25 + 0.6 = 0.85 s. The next steps stop at 0.84 and 0.86 s. If the rest were
    // lost, the delay would start at 0.30 s and the call would come only at 0.90 s.
    bench.engine().advance(0.30);
    EXPECT_FLOAT_EQ(node->getPositionY(), 260.0f);
    bench.engine().advance(0.54);
    EXPECT_EQ(calls, 0) << "called before 0.85 s";
    bench.engine().advance(0.02);
    EXPECT_EQ(calls, 1);
    bench.engine().advance(1.0);
    EXPECT_EQ(calls, 1) << "a call in a sequence runs once";
}

TEST_F(ActionTiming, SequenceStepsOverSeveralActionsInOneLongStep) {
    std::vector<int> order;
    node->runAction(
        Sequence::create({CallFunc::create([&] { order.push_back(1); }), MoveBy::create(0.1, {10, 0}),
                          CallFunc::create([&] { order.push_back(2); }), MoveBy::create(0.1, {10, 0}),
                          CallFunc::create([&] { order.push_back(3); })}));
    node->getParent();  // the node is running: the scene runs
    // Goes straight to the scheduler as a single update of 5 s. The calls take no time and the
    // moves 0.2 s together, so all five parts must finish in it, in order, and each move must
    // still add its full 10.
    bench.engine().getScheduler().update(5.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 20.0f);
}

TEST_F(ActionTiming, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    // The aircraft: move and grow together in 0.75 s.
    node->setPosition(854, 290);
    node->setScale(0.3f);
    auto spawn = Spawn::create(
        {MoveTo::create(0.75, {427, 260}), ScaleTo::create(0.75, 1.0f), DelayTime::create(1.0)});
    node->runAction(spawn);
    bench.engine().advance(0.375);
    // Half of 0.75 s: x is 854 - 427 / 2 = 640.5 and the scale is 0.3 + 0.7 / 2 = 0.65.
    EXPECT_NEAR(node->getPositionX(), 640.5f, 1e-2);
    EXPECT_NEAR(node->getScale(), 0.65f, 1e-4);
    bench.engine().advance(0.375);
    EXPECT_FLOAT_EQ(node->getPositionX(), 427.0f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "the longest part is still running";
    // Brings the clock to 1.05 s, past the 1 s delay that alone kept the spawn running.
    bench.engine().advance(0.3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatRestartsTheInnerActionEachRound) {
    node->runAction(Repeat::create(RotateBy::create(0.5, 90.0f), 3));
    bench.engine().advance(0.75);
    // One and a half rounds: 90 + 45 = 135. Each round turns on from the angle reached so far,
    // which is why three rounds end at 270 and not back at 90.
    EXPECT_NEAR(node->getRotation(), 135.0f, 1e-3);
    bench.engine().advance(0.75);
    EXPECT_FLOAT_EQ(node->getRotation(), 270.0f);
    bench.engine().advance(1.0);
    EXPECT_FLOAT_EQ(node->getRotation(), 270.0f) << "three rounds only";
}

TEST_F(ActionTiming, RepeatForeverSwaysBackAndForth) {
    // The blossom sway: -100 degrees in 3.2 s, then +100 degrees in 3.2 s, for ever.
    node->setRotation(30.0f);
    node->runAction(
        RepeatForever::create(Sequence::create({EaseInOut::create(RotateBy::create(3.2, -100.0f), 3.0f),
                                                EaseInOut::create(RotateBy::create(3.2, 100.0f), 3.0f)})));
    bench.engine().advance(1.6);
    EXPECT_NEAR(node->getRotation(), -20.0f, 1e-3) << "half way through an in-out ease is half the turn";
    bench.engine().advance(1.6);
    EXPECT_NEAR(node->getRotation(), -70.0f, 1e-3);
    bench.engine().advance(3.2);
    EXPECT_NEAR(node->getRotation(), 30.0f, 1e-3);
    // Ten full rounds. Each turn is relative to where the last one ended, so an error at a change
    // of round would add up here.
    bench.engine().advance(6.4 * 10);
    EXPECT_NEAR(node->getRotation(), 30.0f, 1e-2) << "no drift after many rounds";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

struct EaseCase {
    float t;
    float exponentialIn;
    float inOutRate3;
};

TEST(EasingCurves, MatchTheirFormulas) {
    // The first curve is 2^(10 * (t - 1)): t = 0.5 gives 2^-5 = 0.03125. At t = 0 that would be
    // about 0.00098, so the expected 0 is a case of its own, and the tolerance is fine enough to
    // tell them apart. The second is (2t)^3 / 2 up to the middle, 0.0625 at 0.25, and its mirror
    // image after it, 1 - 0.0625 = 0.9375 at 0.75.
    const EaseCase cases[] = {
        {0.0f, 0.0f, 0.0f},          {0.25f, 0.0055243f, 0.0625f}, {0.5f, 0.03125f, 0.5f},
        {0.75f, 0.176777f, 0.9375f}, {1.0f, 1.0f, 1.0f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(EaseExponentialIn::ease(c.t), c.exponentialIn, 1e-5) << "t = " << c.t;
        EXPECT_NEAR(EaseInOut::ease(c.t, 3.0f), c.inOutRate3, 1e-5) << "t = " << c.t;
    }
}

TEST_F(ActionTiming, EasedSpawnOfMoveAndScaleArrivesTogether) {
    // The result picture: from scale 5 high above, in 1 s, eased exponentially in.
    node->setPosition(400, 800);
    node->setScale(5.0f);
    node->runAction(Spawn::create({EaseExponentialIn::create(MoveTo::create(1.0, {300, 200})),
                                   EaseExponentialIn::create(ScaleTo::create(1.0, 1.0f))}));
    bench.engine().advance(0.5);
    // At half the time the curve has covered only 0.03125 of the way: y is 781.25 and the scale
    // 4.875.
    EXPECT_NEAR(node->getPositionY(), 800.0f - 600.0f * 0.03125f, 1e-2);
    EXPECT_NEAR(node->getScale(), 5.0f - 4.0f * 0.03125f, 1e-4);
    bench.engine().advance(0.5);
    EXPECT_FLOAT_EQ(node->getPositionY(), 200.0f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
}

TEST_F(ActionTiming, FadeOutThenShowAndHide) {
    node->runAction(
        Sequence::create({Hide::create(), DelayTime::create(1.0), Show::create(), FadeOut::create(1.0)}));
    // A step of no time is enough for Hide; the delay after it then holds the sequence.
    bench.engine().advance(0.0);
    EXPECT_FALSE(node->isVisible());
    bench.engine().advance(1.0);
    EXPECT_TRUE(node->isVisible());
    bench.engine().advance(0.5);
    // Half of 255 is 127.5, so the tolerance of 1 accepts either rounding.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    bench.engine().advance(0.5);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTiming, RemoveSelfAtTheEndDestroysTheNode) {
    bool destroyedEarly = false;
    struct Watched : Node {
        bool* flag = nullptr;
        // The flag is set only after construction, so it may still be null here.
        ~Watched() override {
            if (flag) *flag = true;
        }
    };
    RefPtr<Watched> watched(new Watched());
    watched->flag = &destroyedEarly;
    scene->addChild(watched);
    watched->runAction(Sequence::create({MoveBy::create(0.7, {0, 10}), RemoveSelf::create()}));
    Watched* raw = watched.get();
    // Gives up the test's own reference, so that leaving the scene can free the node. The plain
    // pointer is good only until the removal and must not be used after the next step.
    watched = nullptr;
    bench.engine().advance(0.69);
    EXPECT_FALSE(destroyedEarly);
    EXPECT_EQ(raw->getParent(), scene.get());
    // 0.71 s in all: the move ends at 0.7 s and the removal follows in the same step.
    bench.engine().advance(0.02);
    EXPECT_TRUE(destroyedEarly);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionTiming, ActionsWaitWhileTheNodeIsOffScreen) {
    auto loose = Node::create();
    loose->runAction(MoveTo::create(1.0, {100, 0}));
    bench.engine().advance(2.0);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 0.0f) << "not in the running scene yet";
    scene->addChild(loose);
    // The 2 s spent outside the scene must not count, though they are twice the length of the
    // move: half a second after entering, the node is half way, at 50, and not at 100.
    bench.engine().advance(0.5);
    EXPECT_NEAR(loose->getPositionX(), 50.0f, 1e-3);
}

TEST_F(ActionTiming, StoppingFromInsideACallEndsTheSequence) {
    int after = 0;
    // The first call stops the very sequence that is running it. Both calls take no time and would
    // fit into the same step, so the sequence has to notice the stop between them.
    node->runAction(Sequence::create(
        {CallFunc::create([this] { node->stopAllActions(); }), CallFunc::create([&after] { ++after; })}));
    bench.engine().advance(0.1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A decoration that, at the end of its fall, removes itself and puts a fresh one in its place,
// while endless sway and turn actions run on it.
void plantBlossom(Node* parent, int* alive, int* planted, double wait) {
    struct Blossom : Node {
        int* alive = nullptr;
        // The count falls only on real destruction, so a node that was removed but is still held
        // somewhere shows up in it.
        ~Blossom() override { --*alive; }
    };
    RefPtr<Blossom> blossom(new Blossom());
    blossom->alive = alive;
    ++*alive;
    ++*planted;
    parent->addChild(blossom);
    // Captured below as a plain pointer: a counted reference inside the node's own action would
    // keep the node alive.
    Node* raw = blossom.get();
    blossom->runAction(Spawn::create({Sequence::create(
        {Hide::create(), DelayTime::create(wait), Show::create(), MoveTo::create(5.0, {300, 100}),
         FadeOut::create(1.0), CallFunc::create([parent, raw, alive, planted] {
             // Removes the node whose action is making this call. The captured values are read
             // again right after, so the function has to outlive the removal.
             raw->removeFromParent();
             plantBlossom(parent, alive, planted, 0.0);
         })})}));
    blossom->runAction(
        RepeatForever::create(Sequence::create({EaseInOut::create(RotateBy::create(3.2, -100), 3),
                                                EaseInOut::create(RotateBy::create(3.2, 100), 3)})));
    blossom->runAction(RepeatForever::create(OrbitTurn::create(8.0, 1, 0, 0, 360, 45, 0)));
}

TEST_F(ActionTiming, NodesThatReplaceThemselvesFromTheirOwnActionsStayBounded) {
    int alive = 0, planted = 0;
    // Waits of 1 to 5 s set the falls apart, so the five are not replaced in the same moment.
    for (int k = 1; k <= 5; ++k) plantBlossom(scene.get(), &alive, &planted, k);
    const int minutes = EngineTestBench::scaled(10);
    for (int i = 0; i < minutes; ++i) bench.engine().advance(60.0);
    EXPECT_EQ(alive, 5);
    // A fall takes 5 + 1 = 6 s, which makes about 50 new blossoms a minute for the five. The bound
    // asks for a tenth of that, on top of the five planted by hand.
    EXPECT_GT(planted, 5 + minutes * 5) << "each blossom falls about every 6 s";
    EXPECT_EQ(scene->getChildrenCount(), 6u) << "five blossoms and the fixture's node";
    scene->removeAllChildren();
    EXPECT_EQ(alive, 0) << "removal frees them, endless actions and all";
}

TEST_F(ActionTiming, AnimateShowsEachFrameForItsTime) {
    bench.writePng("anim/straight_wind.png", 64, 32);
    std::vector<RefPtr<SpriteFrame>> frames;
    Texture* texture = bench.engine().getTextureCache().addImage("anim/straight_wind.png");
    // Stops the test here, as the frames below are cut from this texture.
    ASSERT_NE(texture, nullptr);
    for (int i = 0; i < 7; ++i)
        frames.push_back(SpriteFrame::createWithTexture(texture, Rect(i * 8.0f, 0, 8, 32)));
    auto sprite = Sprite::createWithSpriteFrame(frames[0].get());
    scene->addChild(sprite);
    auto animate = Animate::create(Animation::createWithFrames(frames, 0.1f));
    sprite->runAction(animate);
    // The frame is the time divided by 0.1, rounded down: 0.25 s shows frame 2. The checks at 0.1
    // and 0.6 s lie right on a change and expect the new frame already.
    const std::pair<double, int> checks[] = {{0.05, 0}, {0.1, 1}, {0.25, 2}, {0.34, 3}, {0.6, 6}};
    double now = 0.0;
    for (auto [at, frame] : checks) {
        // The table holds times from the start, while advance takes a span, hence the difference.
        bench.engine().advance(at - now);
        now = at;
        EXPECT_EQ(sprite->getSpriteFrame(), frames[static_cast<std::size_t>(frame)].get())
            << "at " << at << " s";
    }
    bench.engine().advance(0.11);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[6].get()) << "stays on the last frame";
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, OrbitTurnSqueezesTheNodeAcrossItsAxis) {
    node->setContentSize({100, 100});
    node->setAnchorPoint({0.5f, 0.5f});
    // A whole turn of 360 degrees in 8 s, so 2 s make a quarter of it.
    node->runAction(OrbitTurn::create(8.0, 1, 0, 0, 360, 45, 0));
    bench.engine().advance(2.0);  // tilted 90 degrees: edge on
    EXPECT_NEAR(node->getViewTilt(), 90.0f, 1e-3);
    EXPECT_NEAR(node->getViewAxis(), 45.0f, 1e-3);
    const Transform t = node->getNodeToParentTransform();
    // Along the 45 degree axis the node keeps its size; across it, it vanishes.
    const Vec2 along = t.apply({100, 100}) - t.apply({0, 0});
    // The diagonals of the 100 x 100 node are each 100 * sqrt(2) = 141.42 long; one lies along the
    // 45 degree axis and the other square to it. Taking the difference of two transformed points
    // cancels the node's position.
    const Vec2 across = t.apply({100, 0}) - t.apply({0, 100});
    EXPECT_NEAR(along.length(), 141.42f, 1e-2);
    EXPECT_NEAR(across.length(), 0.0f, 1e-2);
    bench.engine().advance(6.0);
    // The full turn stays at 360 and is not wrapped round to 0.
    EXPECT_NEAR(node->getViewTilt(), 360.0f, 1e-3);
}

}  // namespace
