// The wheel, the page keys and the scroll bar of a scroll view; clipping at a window size
// that is not the design's.
#include <gtest/gtest.h>

#include "WidgetTestBench.h"
#include "engine/LayerColor.h"
#include "engine/widgets/ScrollView.h"

namespace {

// A 300 x 200 view at (100, 100) over a 300 x 800 content: offsets from -600 (top) to 0.
class ScrollViewWheelTest : public WidgetTestBench {
protected:
    void SetUp() override {
        WidgetTestBench::SetUp();
        RefPtr<Node> content = Node::create();
        content->setContentSize(Size(300, 800));
        RefPtr<ScrollView> view = ScrollView::create(Size(300, 200), content);
        view->setPosition(100, 100);
        scene_->addChild(view);
        view_ = view.get();
    }
    void wheel(Vec2 at, float lines) {
        const Vec2 p = toPixels(at);
        backend_->injectWheel(p.x, p.y, lines);
        engine_->advance();
    }
    void press(KeyCode key) {
        backend_->injectKeyDown(key);
        engine_->advance();
    }
    Vec2 inside() const { return Vec2(250, 200); }

    ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewWheelTest, TheWheelOverTheViewScrollsItByLines) {
    // Towards the user: further down the content.
    wheel(inside(), -2.0f);
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), -600.0f + 2 * ScrollView::kLineStep);
    // A touchpad's fraction of a line moves a fraction of the step.
    wheel(inside(), 0.5f);
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), -600.0f + 1.5f * ScrollView::kLineStep);
    // Past the top, the top holds.
    wheel(inside(), 50.0f);
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), -600.0f);
    // And past the bottom, the last line stays fully in view.
    wheel(inside(), -100.0f);
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), 0.0f);
}

TEST_F(ScrollViewWheelTest, TheWheelElsewhereOrOverAHiddenViewMovesNothing) {
    wheel(Vec2(50, 50), -2.0f);
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), -600.0f);
    view_->setVisible(false);
    wheel(inside(), -2.0f);
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), -600.0f);
}

TEST_F(ScrollViewWheelTest, PageAndArrowKeysScrollAViewThatTakesThem) {
    press(KeyCode::PageDown);
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), -600.0f) << "keys need enableKeyScrolling";
    view_->enableKeyScrolling();
    const float page = 200.0f * ScrollView::kPageShare;
    struct Step {
        KeyCode key;
        float offset;
    };
    const Step steps[] = {
        {KeyCode::PageDown, -600.0f + page},
        {KeyCode::Down, -600.0f + page + ScrollView::kLineStep},
        {KeyCode::Up, -600.0f + page},
        {KeyCode::PageUp, -600.0f},
        {KeyCode::End, 0.0f},
        {KeyCode::PageDown, 0.0f},
        {KeyCode::Home, -600.0f},
        {KeyCode::Enter, -600.0f},
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_FLOAT_EQ(view_->getContentOffsetY(), step.offset) << static_cast<int>(step.key);
    }
}

TEST_F(ScrollViewWheelTest, TheBarShowsWhereTheViewIsWhileScrollingThenFades) {
    Node* bar = view_->getScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getDisplayedOpacity(), 0) << "hidden until the content moves";
    wheel(inside(), -100.0f);  // the bottom
    EXPECT_GT(bar->getDisplayedOpacity(), 0);
    // A quarter of the content shows: the bar is a quarter of the view, at its foot.
    EXPECT_FLOAT_EQ(bar->getContentSize().height, 50.0f);
    EXPECT_FLOAT_EQ(bar->getPositionY(), 0.0f);
    EXPECT_GT(bar->getPositionX(), 300.0f - 10.0f);
    EXPECT_LT(bar->getPositionX() + bar->getContentSize().width, 300.0f);
    wheel(inside(), 100.0f);  // the top
    EXPECT_FLOAT_EQ(bar->getPositionY() + bar->getContentSize().height, 200.0f);
    engine_->advance(0.5);
    EXPECT_GT(bar->getDisplayedOpacity(), 0) << "still there just after the move";
    engine_->advance(1.0);
    EXPECT_EQ(bar->getDisplayedOpacity(), 0);
}

TEST_F(ScrollViewWheelTest, ABarIsNeverShownForContentThatFits) {
    view_->getContent()->setContentSize(Size(300, 100));
    view_->updateLimits();
    wheel(inside(), -2.0f);
    EXPECT_EQ(view_->getScrollBar()->getContentSize(), Size());
}

TEST_F(ScrollViewWheelTest, TheClipFollowsTheViewInATallerWindow) {
    RefPtr<LayerColor> inside = LayerColor::create(Color4(255, 0, 0, 255), 300, 800);
    view_->getContent()->addChild(inside);
    backend_->injectResize(1708, 1280);  // twice the design width, visible height 640
    engine_->advance();
    bool sawClipped = false;
    for (const DrawBatch& batch : backend_->batches) {
        if (!batch.clip.isEnabled()) continue;
        sawClipped = true;
        EXPECT_EQ(batch.clip, (PixelClip{200, 1280 - 600, 600, 400}));
    }
    EXPECT_TRUE(sawClipped);
}

}  // namespace
