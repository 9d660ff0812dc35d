// Touches go front to back: the front-most listener is asked first, a claim brings the rest of
// the touch, and a swallowing claim hides it from everything behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestBench.h"
#include "engine/KeyListener.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"

namespace {

// Sends synthetic touches and key events through the engine and checks who hears them and in what
// order. Each test hangs listeners on nodes, usually under the running scene, then either calls
// the input dispatcher directly in design points or injects raw events into the headless backend,
// which are delivered by the next advance. Listeners built by listen() append "name.event" to one
// shared log, so comparing that log checks both the recipients and their order. Other tests attach
// their own callbacks to look at touch points, node lifetime or keys.
class TouchClaimSwallow : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        // No frame is advanced here, so tests that dispatch directly rely on the scene receiving
        // touches as soon as runWithScene returns.
        bench.engine().getDirector().runWithScene(scene);
    }

    // A listener on node that records its events under name and claims when claim is true.
    RefPtr<TouchListener> listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto listener = TouchListener::create();
        listener->setSwallowTouches(swallow);
        // Name and claim are captured by value because the callbacks run long after listen() has
        // returned.
        listener->onTouchBegan = [this, name, claim](const Touch&) {
            log.push_back(name + ".began");
            return claim;
        };
        listener->onTouchMoved = [this, name](const Touch&) { log.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](const Touch&) { log.push_back(name + ".ended"); };
        listener->onTouchCancelled = [this, name](const Touch&) { log.push_back(name + ".cancelled"); };
        node->addTouchListener(listener);
        return listener;
    }

    // Dispatches at once, without a frame, so the log is complete on return. A listener that
    // claims gets three entries, one each for began, moved and ended.
    void tap(Vec2 p) {
        auto& input = bench.engine().getInput();
        input.dispatchTouchDown(0, p);
        input.dispatchTouchMove(0, p + Vec2(1, 0));
        input.dispatchTouchUp(0, p + Vec2(1, 0));
    }

    // Declared before the scene, so it is destroyed after it: the scene reference is released
    // while the engine still exists.
    EngineTestBench bench;
    RefPtr<Scene> scene;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(TouchClaimSwallow, TheLayerAddedLaterIsAskedFirst) {
    auto table = Layer::create();
    auto dialog = Layer::create();
    scene->addChild(table);
    scene->addChild(dialog);
    // The table would claim if asked, so its absence from the log can only come from the dialog
    // swallowing the touch.
    listen(table.get(), "table", true, false);
    listen(dialog.get(), "dialog", true, true);
    tap({100, 100});
    EXPECT_EQ(log, (Log{"dialog.began", "dialog.moved", "dialog.ended"}));
}

TEST_F(TouchClaimSwallow, ZOrderBeatsOrderOfArrival) {
    auto overlay = Layer::create();
    auto table = Layer::create();
    scene->addChild(overlay, 1000);
    scene->addChild(table);
    listen(table.get(), "table", true, true);
    listen(overlay.get(), "overlay", true, true);
    tap({10, 10});
    EXPECT_EQ(log.front(), "overlay.began");
    // Three entries are the overlay's began, moved and ended; a fourth would mean the table was
    // asked as well.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TouchClaimSwallow, AClaimWithoutSwallowLetsOthersClaimToo) {
    auto back = Layer::create();
    auto front = Layer::create();
    scene->addChild(back);
    scene->addChild(front);
    listen(back.get(), "back", true, false);
    listen(front.get(), "front", true, false);
    tap({10, 10});
    // Each phase visits both claimants, front first, before the next phase starts.
    EXPECT_EQ(log,
              (Log{"front.began", "back.began", "front.moved", "back.moved", "front.ended", "back.ended"}));
}

TEST_F(TouchClaimSwallow, AnUnclaimedTouchBringsNoMoveOrEnd) {
    auto back = Layer::create();
    auto front = Layer::create();
    scene->addChild(back);
    scene->addChild(front);
    listen(back.get(), "back", true, true);
    listen(front.get(), "front", false, true);  // refuses: not swallowed
    tap({10, 10});
    // Swallowing takes effect only together with a claim: front has it set but returns false, so
    // back is still asked and front hears nothing more.
    EXPECT_EQ(log, (Log{"front.began", "back.began", "back.moved", "back.ended"}));
}

TEST_F(TouchClaimSwallow, ChildrenInFrontOfTheirParentAreAskedFirstAndBehindLast) {
    auto parent = Layer::create();
    scene->addChild(parent);
    auto behind = Node::create();
    auto inFront = Node::create();
    parent->addChild(behind, -1);
    parent->addChild(inFront, 1);
    listen(parent.get(), "parent", false, false);
    listen(behind.get(), "behind", false, false);
    listen(inFront.get(), "front", false, false);
    // Only the down is sent and all three refuse, so the log is purely the order of asking: z 1,
    // the parent itself, then z -1.
    bench.engine().getInput().dispatchTouchDown(0, {1, 1});
    EXPECT_EQ(log, (Log{"front.began", "parent.began", "behind.began"}));
}

TEST_F(TouchClaimSwallow, HiddenOrRemovedNodesHearNothing) {
    auto hidden = Layer::create();
    auto removed = Layer::create();
    scene->addChild(hidden);
    scene->addChild(removed);
    listen(hidden.get(), "hidden", true, true);
    listen(removed.get(), "removed", true, true);
    hidden->setVisible(false);
    // The local reference keeps this layer alive outside the tree, so its listener stays
    // registered until the reference is dropped below.
    removed->removeFromParent();
    tap({5, 5});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(bench.engine().getInput().getTouchListenerCount(), 2u) << "the removed layer still exists";
    removed = nullptr;
    EXPECT_EQ(bench.engine().getInput().getTouchListenerCount(), 1u) << "its destruction drops its listener";
}

TEST_F(TouchClaimSwallow, TouchCarriesStartPreviousAndCurrentPoints) {
    auto layer = Layer::create();
    scene->addChild(layer);
    std::vector<Touch> moves;
    auto listener = TouchListener::create();
    listener->onTouchBegan = [](const Touch&) { return true; };
    listener->onTouchMoved = [&](const Touch& t) { moves.push_back(t); };
    layer->addTouchListener(listener);
    auto& input = bench.engine().getInput();
    // A finger id other than 0 must be tracked just the same. After the second move the previous
    // point is the first move's (120, 50), while the start stays at (100, 50).
    input.dispatchTouchDown(3, {100, 50});
    input.dispatchTouchMove(3, {120, 50});
    input.dispatchTouchMove(3, {110, 60});
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].getStartLocation(), Vec2(100, 50));
    EXPECT_EQ(moves[1].getPreviousLocation(), Vec2(120, 50));
    EXPECT_EQ(moves[1].getLocation(), Vec2(110, 60));
}

TEST_F(TouchClaimSwallow, TheMouseIsAFingerInWindowPixels) {
    // A window twice the design size: pixel (200, 100) from the top-left is design (100, 430).
    bench.backend().injectResize(1708, 960);
    // The new mapping must be in force before the touch is injected; the frame applies the resize.
    bench.engine().advance();
    auto layer = Layer::create();
    scene->addChild(layer);
    Vec2 began;
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](const Touch& t) {
        began = t.getLocation();
        return true;
    };
    layer->addTouchListener(listener);
    bench.backend().injectTouchDown(0, 200, 100);
    bench.engine().advance();
    EXPECT_NEAR(began.x, 100.0f, 1e-3);
    EXPECT_NEAR(began.y, 430.0f, 1e-3);
}

TEST_F(TouchClaimSwallow, AHandlerMayRemoveItsOwnLayer) {
    auto dialog = Layer::create();
    scene->addChild(dialog);
    auto listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](const Touch&) { return true; };
    Layer* raw = dialog.get();
    // Captures a raw pointer on purpose: a RefPtr here would let the listener keep the layer
    // alive, and the removal could not destroy it.
    listener->onTouchEnded = [raw](const Touch&) { raw->removeFromParent(); };
    dialog->addTouchListener(listener);
    // With the local reference gone, the removal inside the handler destroys the layer during its
    // own touch dispatch, which is why both counts end at 0.
    dialog = nullptr;
    tap({1, 1});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(bench.engine().getInput().getTouchListenerCount(), 0u);
}

TEST_F(TouchClaimSwallow, KeyReleasesReachRunningListeners) {
    auto layer = Layer::create();
    scene->addChild(layer);
    std::vector<KeyCode> released;
    auto keys = KeyListener::create();
    keys->onKeyReleased = [&](KeyCode k) { released.push_back(k); };
    layer->addKeyListener(keys);
    bench.backend().injectKeyUp(KeyCode::Back);
    bench.backend().injectKeyUp(KeyCode::Enter);
    bench.engine().advance();
    EXPECT_EQ(released, (std::vector<KeyCode>{KeyCode::Back, KeyCode::Enter}));
    // The local reference keeps the layer and its listener alive, so the silence that follows
    // comes from being off screen and not from destruction.
    layer->removeFromParent(false);
    bench.backend().injectKeyUp(KeyCode::Back);
    bench.engine().advance();
    EXPECT_EQ(released.size(), 2u) << "a layer off screen hears no keys";
}

}  // namespace
