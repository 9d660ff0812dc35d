/*
 * Drives a scroll view with touches and engine time, and checks its content offset, its glide
 * after a release and its clip. The offset is the content's y inside the view: the lowest value
 * shows the top, and a finger moving up raises it. Speed at release depends on the time passed
 * between moves, so slow and quick drags differ only in the seconds given to drag(). The last
 * tests cover what is drawn and a change of content.
 */
#include <gtest/gtest.h>

#include "WidgetTestBench.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/widgets/ScrollView.h"

namespace {

// A 300 x 200 view at (100, 100) over a 300 x 800 content: offsets from -600 (top) to 0.
class ScrollViewTest : public WidgetTestBench {
protected:
    void SetUp() override {
        WidgetTestBench::SetUp();
        RefPtr<Node> content = Node::create();
        content->setContentSize(Size(300, 800));
        content_ = content.get();
        RefPtr<ScrollView> view = ScrollView::create(Size(300, 200), content);
        view->setPosition(100, 100);
        scene_->addChild(view);
        view_ = view.get();
    }

    // Time passes before each move and none is added between the last move and the lift, so the
    // finger leaves at full speed: the distance over steps * secondsPerStep.
    void drag(Vec2 from, Vec2 to, int steps, double secondsPerStep) {
        touchDown(from);
        for (int i = 1; i <= steps; ++i) {
            engine_->advance(secondsPerStep);
            touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        touchUp(to);
    }

    ScrollView* view_ = nullptr;
    // Borrowed from the view, so not to be used once the content has been replaced.
    Node* content_ = nullptr;
};

TEST_F(ScrollViewTest, StartsShowingTheTopOfTheContent) {
    // View height minus content height: 200 - 800.
    EXPECT_FLOAT_EQ(view_->getMinOffsetY(), -600.0f);
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), -600.0f);
    EXPECT_EQ(view_->getContent(), content_);
    EXPECT_EQ(view_->getViewSize(), Size(300, 200));
}

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFinger) {
    drag(Vec2(200, 150), Vec2(200, 250), 4, 0.2);
    // The finger went up by 100, and the content with it: -600 + 100.
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), -500.0f);
    view_->setContentOffsetY(-500.0f);  // stops the glide of the release
    EXPECT_FALSE(view_->isGliding());
    drag(Vec2(200, 250), Vec2(200, 200), 2, 0.2);
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), -550.0f);
}

TEST_F(ScrollViewTest, DragsStopAtTheLimits) {
    drag(Vec2(200, 150), Vec2(200, 100), 2, 0.2);
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), -600.0f) << "above the top there is nothing";
    // Dragging out of the view keeps scrolling; the bottom limit holds.
    drag(Vec2(200, 110), Vec2(200, 900), 10, 0.2);
    // The drag covers 790 points, more than the whole range of 600, so it ends at the limit.
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), 0.0f);
    view_->setContentOffsetY(-1000.0f);
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), -600.0f);
    view_->scrollToBottom();
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), 0.0f);
}

TEST_F(ScrollViewTest, FlickGlidesOnAndSlowsToAStop) {
    // 60 points in 0.03 seconds is 2000 points a second, far quicker than the 125 of the slow drag
    // above.
    drag(Vec2(200, 120), Vec2(200, 180), 3, 0.01);
    const float released = view_->getContentOffsetY();
    EXPECT_FLOAT_EQ(released, -540.0f);
    EXPECT_TRUE(view_->isGliding());
    engine_->advance(0.5);
    const float later = view_->getContentOffsetY();
    EXPECT_GT(later, released);
    engine_->advance(5.0);
    EXPECT_FALSE(view_->isGliding());
    EXPECT_LE(view_->getContentOffsetY(), 0.0f);
    // Equality is allowed because the glide may have reached the bottom already within the first
    // half second.
    EXPECT_GE(view_->getContentOffsetY(), later);
}

TEST_F(ScrollViewTest, FingerThatRestsBeforeLiftingStartsNoGlide) {
    touchDown(Vec2(200, 120));
    engine_->advance(0.01);
    touchMove(Vec2(200, 180));
    // The pause without a move is what cancels the speed; the quick move before it would otherwise
    // start a glide.
    engine_->advance(0.3);
    touchUp(Vec2(200, 180));
    EXPECT_FALSE(view_->isGliding());
    engine_->advance(1.0);
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), -540.0f);
}

TEST_F(ScrollViewTest, NewTouchStopsTheGlide) {
    drag(Vec2(200, 120), Vec2(200, 180), 3, 0.01);
    ASSERT_TRUE(view_->isGliding());
    touchDown(Vec2(200, 150));
    EXPECT_FALSE(view_->isGliding());
    const float held = view_->getContentOffsetY();
    engine_->advance(0.5);
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), held);
    touchUp(Vec2(200, 150));
}

TEST_F(ScrollViewTest, GlideEndsAtALimit) {
    // Only 20 points are left, so the first of the three moves already reaches the limit, and the
    // speed at release must not carry the content past it.
    view_->setContentOffsetY(-20.0f);
    drag(Vec2(200, 120), Vec2(200, 180), 3, 0.01);
    engine_->advance(2.0);
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), 0.0f);
    EXPECT_FALSE(view_->isGliding());
}

TEST_F(ScrollViewTest, TouchOutsideTheViewIsNotClaimed) {
    int* behind = addBackstop();
    // The view spans x 100 to 400, so a touch at 50 goes to the node behind it.
    drag(Vec2(50, 150), Vec2(50, 250), 2, 0.2);
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), -600.0f);
    EXPECT_EQ(*behind, 1);
    drag(Vec2(200, 150), Vec2(200, 250), 2, 0.2);
    EXPECT_EQ(*behind, 1) << "a drag on the view is swallowed";
}

TEST_F(ScrollViewTest, ContentLowerThanTheViewStaysAtTheTop) {
    content_->setContentSize(Size(300, 50));
    // The limits are worked out anew from the content's height, which was changed directly on the
    // content.
    view_->updateLimits();
    // 200 - 50 = 150 puts the top of the content at the top of the view, and as both limits meet
    // there a drag moves nothing.
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), 150.0f);
    drag(Vec2(200, 150), Vec2(200, 250), 2, 0.2);
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), 150.0f);
}

TEST_F(ScrollViewTest, ContentIsDrawnClippedToTheView) {
    RefPtr<LayerColor> inside = LayerColor::create(Color4(255, 0, 0, 255), 300, 800);
    content_->addChild(inside);
    RefPtr<LayerColor> outside = LayerColor::create(Color4(0, 255, 0, 255), 10, 10);
    outside->setPosition(700, 400);
    // Order 5 draws it after the view, so a clip left switched on would show up in its batch.
    scene_->addChild(outside, 5);
    engine_->getDirector().requestRedraw();
    engine_->advance();

    bool sawClipped = false;
    bool sawUnclipped = false;
    // Clip rows count down from the top of the window: the view's upper edge is at 100 + 200 = 300
    // from the bottom of 480, hence 180 from the top.
    const PixelClip expected{100, 480 - 300, 300, 200};
    for (const DrawBatch& batch : backend_->batches) {
        if (batch.clip.isEnabled()) {
            EXPECT_EQ(batch.clip, expected);
            sawClipped = true;
        } else {
            sawUnclipped = true;
        }
    }
    EXPECT_TRUE(sawClipped) << "the content went through the view's clip";
    EXPECT_TRUE(sawUnclipped) << "what follows the view is drawn without it";
}

TEST_F(ScrollViewTest, ReplacingTheContentShowsTheNewTop) {
    view_->scrollToBottom();
    RefPtr<Node> other = Node::create();
    other->setContentSize(Size(300, 400));
    view_->setContent(other);
    EXPECT_EQ(view_->getContent(), other.get());
    EXPECT_EQ(content_, content_);
    // The old offset of 0 is not kept; the view returns to the top of the new content, 200 - 400.
    EXPECT_FLOAT_EQ(view_->getContentOffsetY(), -200.0f);
}

}  // namespace
