// The window changes: the visible area follows the rule (fixed width, never below the design
// height), scenes are laid out again, touches and drawing follow the new mapping, and the
// full-screen key and the wheel reach the right place.
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestBench.h"
#include "engine/KeyListener.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"

namespace {

// Remembers every relayout it hears and places itself at the middle of the visible area.
class CentredNode : public Node {
public:
    static RefPtr<CentredNode> create() {
        RefPtr<CentredNode> node(new CentredNode());
        node->init();
        return node;
    }
    // Adds one entry per call, so heard.size() counts relayouts and heard.back() is the latest
    // size.
    void relayout(const Size& visibleSize) override {
        heard.push_back(visibleSize);
        setPosition(visibleSize.width / 2, visibleSize.height / 2);
        Node::relayout(visibleSize);
    }
    std::vector<Size> heard;

private:
    CentredNode() = default;
};

// Takes the wheel when it is told to, and counts what it got.
class WheelNode : public Node {
public:
    static RefPtr<WheelNode> create(bool takes) {
        RefPtr<WheelNode> node(new WheelNode());
        node->init();
        // The parameter hides the static function's view of the member, so the flag is set through
        // the node.
        node->takes = takes;
        return node;
    }
    // Counts the call even when it refuses, so a test can tell a node that was asked and passed
    // from one that was never asked.
    bool handleWheel(Vec2, float lines) override {
        turned += lines;
        ++calls;
        return takes;
    }
    bool takes = false;
    // A signed sum, in which opposite turns cancel; calls is kept apart for that reason.
    float turned = 0.0f;
    int calls = 0;

private:
    WheelNode() = default;
};

// A full-screen quad, so a frame has one batch to look at.
class FullQuad : public Node {
public:
    static RefPtr<FullQuad> create() {
        RefPtr<FullQuad> node(new FullQuad());
        node->init();
        return node;
    }
    void draw(Renderer& renderer, const Transform& toWorld) override {
        // Reaches from -2000 to 4000 on both axes. A 1900 x 600 window spans only about -333 to
        // 1187 design points across, so the quad would cover the bands too if nothing clipped it.
        renderer.drawRect(toWorld, Rect(-2000, -2000, 6000, 6000), Color4(255, 0, 0, 255));
    }

private:
    FullQuad() = default;
};

class WindowRelayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        bench.engine().getDirector().runWithScene(scene);
        // Settles the starting size before a test adds its nodes, so the relayouts they count come
        // from the test's own resizes.
        bench.engine().advance();
    }
    // The injected size is taken up by the frame that follows, so on return the mapping is current
    // and the last frame was drawn with it.
    void resize(int width, int height) {
        bench.backend().injectResize(width, height);
        bench.engine().advance();
    }
    Director& director() { return bench.engine().getDirector(); }

    // A 16:9 start has no bands: 854 points across give 480.375 points of height, just over the
    // design's 480.
    EngineTestBench bench{Size(1280.0f, 720.0f)};
    RefPtr<Scene> scene;
};

TEST_F(WindowRelayoutTest, TheVisibleAreaKeepsItsWidthAndNeverLosesTheDesignHeight) {
    struct Case {
        Size window;
        Size visible;
        float bandPixels;  // left of the visible area
    };
    // The scale is width / 854 unless that leaves less than 480 points of height. For 1600 x 1200
    // it gives 1200 * 854 / 1600 = 640.5. For 1900 x 600 it would give about 270, so the scale
    // becomes 600 / 480 = 1.25 and the 854 points take 1067.5 pixels, leaving 416.25 on each side.
    const Case cases[] = {
        {{1600, 1200}, {854.0f, 640.5f}, 0.0f},
        {{720, 1280}, {854.0f, 1518.22f}, 0.0f},
        {{1920, 1080}, {854.0f, 480.375f}, 0.0f},
        // Wider than 16:9: the design height fills the window's height, bands at the sides.
        {{1900, 600}, {854.0f, 480.0f}, (1900.0f - 854.0f * 1.25f) / 2.0f},
        {{2560, 1080}, {854.0f, 480.0f}, (2560.0f - 854.0f * 2.25f) / 2.0f},
    };
    for (const Case& c : cases) {
        resize(static_cast<int>(c.window.width), static_cast<int>(c.window.height));
        const Size visible = director().getVisibleSize();
        EXPECT_FLOAT_EQ(visible.width, c.visible.width) << c.window.width << "x" << c.window.height;
        EXPECT_NEAR(visible.height, c.visible.height, 0.01f) << c.window.width << "x" << c.window.height;
        const Rect area = director().getWindowArea();
        // The window area starts left of design x = 0 when there are bands, hence the minus sign:
        // -333 points at scale 1.25 are 416.25 pixels.
        EXPECT_NEAR(-area.origin.x * director().getContentScale(), c.bandPixels, 0.01f);
        // The visible area's corners land on the window's edges or on the bands' edges.
        const Transform toPixels = director().getDesignToPixelTransform();
        // Design y runs up and pixel y runs down, so the top edge is y = visible.height and must
        // land on pixel 0.
        const Vec2 topLeft = toPixels.apply(Vec2(0.0f, visible.height));
        const Vec2 bottomRight = toPixels.apply(Vec2(visible.width, 0.0f));
        EXPECT_NEAR(topLeft.x, c.bandPixels, 0.01f);
        EXPECT_NEAR(topLeft.y, 0.0f, 0.01f);
        EXPECT_NEAR(bottomRight.x, c.window.width - c.bandPixels, 0.01f);
        EXPECT_NEAR(bottomRight.y, c.window.height, 0.01f);
        EXPECT_EQ(scene->getContentSize(), visible);
    }
}

TEST_F(WindowRelayoutTest, EverySceneNodeHearsTheNewSizeOnceAndOnlyWhenItChanges) {
    RefPtr<Layer> layer = Layer::create();
    RefPtr<CentredNode> inner = CentredNode::create();
    layer->addChild(inner);
    scene->addChild(layer);
    // A layer given a size of its own keeps it; one over the visible area follows it.
    RefPtr<LayerColor> strip = LayerColor::create(Color4(0, 0, 0, 255), 100.0f, 50.0f);
    scene->addChild(strip);

    resize(1600, 1200);
    // The node sits two levels below the scene, so this also checks that the relayout is passed
    // down through the layer, and only once.
    ASSERT_EQ(inner->heard.size(), 1u);
    EXPECT_EQ(inner->heard.back(), director().getVisibleSize());
    // Half of 854 x 640.5.
    EXPECT_EQ(inner->getPosition(), Vec2(427.0f, 320.25f));
    EXPECT_EQ(layer->getContentSize(), director().getVisibleSize());
    EXPECT_EQ(strip->getContentSize(), Size(100.0f, 50.0f));

    // The same aspect at another size is the same visible area: nothing to lay out.
    resize(800, 600);
    EXPECT_EQ(inner->heard.size(), 1u);
    // Sizes of 0 are ignored.
    resize(0, 600);
    EXPECT_EQ(inner->heard.size(), 1u);
    // The pixel size did follow the 800 x 600 resize although no relayout was needed, and the 0 x
    // 600 one left it alone.
    EXPECT_EQ(director().getWindowPixelSize(), Size(800.0f, 600.0f));
}

TEST_F(WindowRelayoutTest, ASceneWaitingForTheNextFrameIsLaidOutForTheNewSizeToo) {
    RefPtr<Scene> next = Scene::create();
    RefPtr<CentredNode> inner = CentredNode::create();
    next->addChild(inner);
    // The replacement and the resize are both pending when the single frame below runs. That frame
    // covers 0.1 of the 0.5 seconds, so the fade is still under way when the sizes are checked.
    director().replaceScene(next, TransitionKind::Fade, 0.5f);
    bench.backend().injectResize(720, 1280);
    bench.engine().advance(0.1);
    ASSERT_FALSE(inner->heard.empty());
    EXPECT_EQ(inner->heard.back(), director().getVisibleSize());
    EXPECT_EQ(next->getContentSize(), director().getVisibleSize());
}

TEST_F(WindowRelayoutTest, TouchesMapToTheNewLayout) {
    RefPtr<Layer> layer = Layer::create();
    scene->addChild(layer);
    std::vector<Vec2> touched;
    RefPtr<TouchListener> listener = TouchListener::create();
    listener->onTouchBegan = [&touched](const Touch& touch) {
        touched.push_back(touch.location);
        return true;
    };
    layer->addTouchListener(listener);

    resize(1900, 600);  // scale 1.25, bands of 416.25 pixels
    // Past the band, 125 pixels at scale 1.25 are 100 points; 250 pixels up from the bottom are
    // 200 points.
    bench.backend().injectTouchDown(0, 416.25f + 125.0f, 600.0f - 250.0f);
    bench.backend().injectTouchUp(0, 416.25f + 125.0f, 600.0f - 250.0f);
    // No frame has run since the first touch was injected, so it shares a frame with this resize.
    // It comes out at (100, 200) only if events are handled in order and each touch is mapped by
    // the layout in force at its turn.
    resize(720, 1280);  // scale 720 / 854
    const float scale = 720.0f / 854.0f;
    bench.backend().injectTouchDown(0, 427.0f * scale, 1280.0f - 100.0f * scale);
    bench.backend().injectTouchUp(0, 427.0f * scale, 1280.0f - 100.0f * scale);
    bench.engine().advance();
    ASSERT_EQ(touched.size(), 2u);
    EXPECT_NEAR(touched[0].x, 100.0f, 0.01f);
    EXPECT_NEAR(touched[0].y, 200.0f, 0.01f);
    EXPECT_NEAR(touched[1].x, 427.0f, 0.01f);
    EXPECT_NEAR(touched[1].y, 100.0f, 0.01f);
}

TEST_F(WindowRelayoutTest, NothingIsDrawnIntoTheBands) {
    scene->addChild(FullQuad::create());
    bench.engine().advance();
    ASSERT_FALSE(bench.backend().getLastFrameBatches().empty());
    EXPECT_FALSE(bench.backend().getLastFrameBatches().front().clip.isEnabled()) << "no bands at 16:9";

    resize(1900, 600);
    const auto& batches = bench.backend().getLastFrameBatches();
    ASSERT_FALSE(batches.empty());
    for (const DrawBatch& batch : batches) {
        ASSERT_TRUE(batch.clip.isEnabled());
        // The exact edges lie between pixels (left 416.25, width 1067.5), so one pixel of leeway
        // is allowed across; the height fills the window exactly.
        EXPECT_NEAR(batch.clip.x, 416, 1);
        EXPECT_NEAR(batch.clip.width, 1068, 1);
        EXPECT_EQ(batch.clip.y, 0);
        EXPECT_EQ(batch.clip.height, 600);
    }
}

TEST_F(WindowRelayoutTest, TheFullscreenKeyIsTheEnginesOwnAndTheObserverHearsEachChange) {
    bench.backend().setDisplaySize(Size(1920.0f, 1080.0f));
    std::vector<KeyCode> heard;
    RefPtr<KeyListener> keys = KeyListener::create();
    // Press and release are both recorded, so either half of the full-screen key reaching the
    // scene would show up in heard.
    keys->onKeyPressed = [&heard](KeyCode key) { heard.push_back(key); };
    keys->onKeyReleased = [&heard](KeyCode key) { heard.push_back(key); };
    scene->addKeyListener(keys);
    struct Told {
        Size windowed;
        bool fullscreen;
    };
    std::vector<Told> told;
    bench.engine().setWindowObserver([&told](Size windowed, bool fullscreen) {
        told.push_back({windowed, fullscreen});
    });

    bench.backend().injectKeyDown(KeyCode::ToggleFullscreen);
    // The release must not toggle back: full screen still holds after this frame, and the second
    // toggle below needs only a press.
    bench.backend().injectKeyUp(KeyCode::ToggleFullscreen);
    bench.engine().advance();
    EXPECT_TRUE(bench.engine().isFullscreen());
    EXPECT_EQ(director().getWindowPixelSize(), Size(1920.0f, 1080.0f));
    // The size as a window is the one before full screen.
    EXPECT_EQ(bench.engine().getWindowedPixelSize(), Size(1280.0f, 720.0f));

    bench.backend().injectKeyDown(KeyCode::ToggleFullscreen);
    bench.engine().advance();
    EXPECT_FALSE(bench.engine().isFullscreen());
    EXPECT_EQ(director().getWindowPixelSize(), Size(1280.0f, 720.0f));
    EXPECT_TRUE(heard.empty()) << "no screen hears the full-screen key";
    EXPECT_EQ(bench.backend().getFullscreenCalls(), (std::vector<bool>{true, false}));
    // The number of reports is left open; what counts is that one of them said full screen and
    // that the last gives the window's own size again.
    ASSERT_FALSE(told.empty());
    EXPECT_FALSE(told.back().fullscreen);
    EXPECT_EQ(told.back().windowed, Size(1280.0f, 720.0f));
    bool toldFullscreen = false;
    for (const Told& t : told) toldFullscreen = toldFullscreen || t.fullscreen;
    EXPECT_TRUE(toldFullscreen);
}

TEST_F(WindowRelayoutTest, ADisplayWithoutFullscreenLeavesTheWindowAsItWas) {
    // The display differs from the window's 1280 x 720, so a refused switch that still resized the
    // window would be noticed.
    bench.backend().setDisplaySize(Size(1920.0f, 1080.0f));
    bench.backend().setFullscreenAvailable(false);
    EXPECT_FALSE(bench.engine().setFullscreen(true));
    bench.engine().advance();
    EXPECT_FALSE(bench.engine().isFullscreen());
    EXPECT_EQ(director().getWindowPixelSize(), Size(1280.0f, 720.0f));
}

TEST_F(WindowRelayoutTest, TheWheelGoesToTheTopmostNodeThatTakesIt) {
    RefPtr<WheelNode> below = WheelNode::create(true);
    RefPtr<WheelNode> passes = WheelNode::create(false);
    RefPtr<WheelNode> hidden = WheelNode::create(true);
    hidden->setVisible(false);
    scene->addChild(below, 0);
    scene->addChild(passes, 1);
    scene->addChild(hidden, 2);
    bench.backend().injectWheel(100.0f, 100.0f, 2.0f);
    bench.backend().injectWheel(100.0f, 100.0f, -0.5f);
    // Nothing to scroll by: not dispatched.
    bench.backend().injectWheel(100.0f, 100.0f, 0.0f);
    bench.engine().advance();
    // Asked from the top down: the hidden node at z 2 is skipped, the one at z 1 is asked but
    // refuses, and the one at z 0 takes the turn.
    EXPECT_EQ(hidden->calls, 0);
    EXPECT_EQ(passes->calls, 2);
    EXPECT_EQ(below->calls, 2);
    // 2.0 - 0.5: both directions arrive with their sign and fraction kept.
    EXPECT_FLOAT_EQ(below->turned, 1.5f);
}

}  // namespace
