// The screen is drawn only when something changed or moves; an idle screen draws nothing.
#include <gtest/gtest.h>

#include "EngineTestBench.h"
#include "engine/KeyListener.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/actions/MoveBy.h"

namespace {

class RedrawOnChange : public ::testing::Test {
protected:
    // Puts a scene with one sprite on screen, then advances once so that the first drawing is
    // over. Without that last step the first frame would be counted in the tests.
    void SetUp() override {
        bench.writePng("images/bg.png", 854, 480);
        scene = Scene::create();
        sprite = Sprite::createWithFile("images/bg.png");
        scene->addChild(sprite);
        bench.engine().getDirector().runWithScene(scene);
        bench.engine().advance(0.1);
    }
    // The number of frames drawn so far. It only has meaning as a difference, so the tests note it
    // first and compare afterwards.
    std::uint64_t frames() { return bench.engine().getDirector().getFrameCount(); }

    EngineTestBench bench;
    RefPtr<Scene> scene;
    RefPtr<Sprite> sprite;
};

TEST_F(RedrawOnChange, AnIdleScreenDrawsNothing) {
    const auto before = frames();
    bench.engine().advance(2.0);
    EXPECT_EQ(frames(), before);
}

TEST_F(RedrawOnChange, AChangeDrawsOneFrame) {
    const auto before = frames();
    sprite->setOpacity(50);
    bench.engine().advance(1.0);
    // A whole second passes, but the one change is paid for with exactly one frame.
    EXPECT_EQ(frames(), before + 1);
    // Shows that the counted frame really drew something.
    EXPECT_GT(bench.backend().getDrawnTriangleCount(), 0);
}

// A key that changes the screen is drawn on the same pass of the loop that heard it (no waiting
// for a frame interval or a timer); a key that changes nothing draws nothing.
TEST_F(RedrawOnChange, AKeyThatChangesTheScreenIsDrawnOnThePassThatHeardIt) {
    RefPtr<KeyListener> keys = KeyListener::create();
    // Only Left changes the scene. Right reaches the same callback and has no effect, which
    // separates hearing a key from having to draw.
    keys->onKeyPressed = [this](KeyCode key) {
        if (key == KeyCode::Left) sprite->setPositionX(sprite->getPositionX() - 1.0f);
    };
    keys->onSecondaryClick = [this](Vec2) { sprite->setOpacity(80); };
    scene->addKeyListener(keys);
    // Lets anything caused by adding the listener settle before the count is taken.
    bench.engine().advance(0.1);
    auto before = frames();
    bench.backend().injectKeyDown(KeyCode::Right);
    // A step of zero seconds: no time passes, so a frame can only come from the input itself.
    bench.engine().advance(0.0);
    EXPECT_EQ(frames(), before) << "nothing changed";
    bench.backend().injectKeyDown(KeyCode::Left);
    bench.engine().advance(0.0);
    EXPECT_EQ(frames(), before + 1);
    // Noted again, so the click is measured apart from the key press.
    before = frames();
    bench.backend().injectSecondaryClick(10.0f, 10.0f);
    bench.engine().advance(0.0);
    EXPECT_EQ(frames(), before + 1);
    bench.engine().advance(2.0);
    EXPECT_EQ(frames(), before + 1) << "and idle again";
}

TEST_F(RedrawOnChange, ARunningActionDrawsEveryFrame) {
    const auto before = frames();
    sprite->runAction(MoveBy::create(0.5, {10, 0}));
    bench.engine().advance(0.5);
    // Half a second at 60 frames a second is 30 frames; one fewer is allowed for rounding at the
    // ends.
    EXPECT_GE(frames(), before + 29);
    const auto afterAction = frames();
    bench.engine().advance(1.0);
    // One closing frame may follow the action, but no more.
    EXPECT_LE(frames(), afterAction + 1) << "drawing stops with the action";
}

TEST_F(RedrawOnChange, AStoppedFrameLoopDrawsNothingAndFreezesTime) {
    bench.engine().getDirector().stopFrameLoop();
    const auto before = frames();
    // The action is started while the loop stands still, and a full second, twice its duration,
    // must not move the sprite.
    sprite->runAction(MoveBy::create(0.5, {10, 0}));
    bench.engine().advance(1.0);
    EXPECT_EQ(frames(), before);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 0.0f);
    bench.engine().getDirector().startFrameLoop();
    bench.engine().advance(1.0);
    // The action begins its half second only after the restart, and one second is enough for the
    // whole way.
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 10.0f);
}

TEST(DesignResolution, TheWidthIsFixedAndTheHeightFollowsTheWindow) {
    struct Case {
        Size window;
        float visibleHeight;
    };
    // The height is 854 * window height / window width: 768 * 854 / 1024 = 640.5. For 2160 by 1080
    // this would be 427, below the design's 480, so 480 is kept.
    const Case cases[] = {{{1024, 768}, 640.5f},
                          {{1280, 720}, 480.375f},
                          {{854, 480}, 480.0f},
                          {{720, 1280}, 1518.22f},
                          // Wider than the design: its whole height still shows (with bands at the sides).
                          {{2160, 1080}, 480.0f},
                          {{2560, 1080}, 480.0f}};
    for (const Case& c : cases) {
        EngineTestBench bench(c.window);
        const Size visible = bench.engine().getDirector().getVisibleSize();
        EXPECT_FLOAT_EQ(visible.width, 854.0f);
        // The tolerance covers expected values written with two decimals, such as 1518.22 for
        // 1518.222.
        EXPECT_NEAR(visible.height, c.visibleHeight, 1e-2) << c.window.width << " x " << c.window.height;
        // The origin stays at zero even where bands fill the sides.
        EXPECT_EQ(bench.engine().getDirector().getVisibleOrigin(), Vec2(0, 0));
    }
}

}  // namespace
