/*
 * Drives buttons, sliders and check boxes with simulated touches and checks the events they send
 * and the state they end in. The add helpers place a control at a known spot in the scene and
 * attach a recorder, which appends every event it hears to events_. The tests then touch points
 * worked out from those positions and the frame sizes registered in SetUp, so a change to either
 * shifts the expected numbers. Where it matters whether a touch went past a control, the test puts
 * a backstop in the scene first and reads its counter afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "WidgetTestBench.h"
#include "engine/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ControlCheckBox.h"
#include "engine/widgets/ControlSlider.h"

namespace {

class ControlTouchTest : public WidgetTestBench {
protected:
    // The base fixture is set up before any frame is added to it. The sizes decide which touches
    // hit: the 120 x 40 button centred at (400, 200) covers x 340 to 460 and y 180 to 220.
    void SetUp() override {
        WidgetTestBench::SetUp();
        addFrame("button.png", Size(120, 40));
        addFrame("button_off.png", Size(120, 40));
        addFrame("track.png", Size(200, 10));
        addFrame("fill.png", Size(200, 10));
        addFrame("thumb.png", Size(30, 30));
        addFrame("thumb_lit.png", Size(30, 30));
        addFrame("box.png", Size(40, 40));
        addFrame("ticked.png", Size(40, 40));
    }

    // Records every event a control sends.
    void recordEvents(Control* control) {
        // One handler is registered for the whole mask, yet it is called with the single event
        // that happened. The sender is not stored, so two recorded controls in one test would mix
        // their events in the same list.
        control->addEventHandler(ControlEvent::TouchDown | ControlEvent::DragEnter | ControlEvent::DragExit |
                                     ControlEvent::TouchUpInside | ControlEvent::TouchUpOutside |
                                     ControlEvent::TouchCancel | ControlEvent::ValueChanged,
                                 [this](Control* sender, ControlEvent event) { events_.push_back(event); });
    }

    // Compares for equality instead of testing bits, so pass one event at a time, not a mask.
    int countOf(ControlEvent event) const {
        int n = 0;
        for (ControlEvent e : events_) n += e == event ? 1 : 0;
        return n;
    }

    // A 120 x 40 button centred at (400, 200).
    ControlButton* addButton(std::string_view title = "") {
        // The local reference ends with this function. The scene's child list then keeps the
        // button alive, so the returned pointer is good only while the button stays in the scene.
        RefPtr<ControlButton> button = ControlButton::createWithTitle(
            title, "Verdana-Bold", 20.0f, Scale9Sprite::createWithSpriteFrameName("button.png"));
        button->setPosition(400, 200);
        scene_->addChild(button);
        recordEvents(button.get());
        return button.get();
    }

    // A slider from 0 to 100 whose 200-point track runs from x = 300 to 500 at y = 200.
    ControlSlider* addSlider() {
        RefPtr<ControlSlider> slider =
            ControlSlider::createWithFrameNames("track.png", "fill.png", "thumb.png", "thumb_lit.png");
        // With the anchor at the left end, a touch at x gives the value (x - 300) / 200 * 100. The
        // recorder is attached after the range is set, so nothing sent during set-up can reach
        // events_.
        slider->setAnchorPoint(Vec2(0.0f, 0.5f));
        slider->setPosition(300, 200);
        slider->setMaximumValue(100.0f);
        scene_->addChild(slider);
        recordEvents(slider.get());
        return slider.get();
    }

    // The tests count (400, 200) and (410, 190) as on the box and (500, 200) as off it.
    ControlCheckBox* addCheckBox() {
        RefPtr<ControlCheckBox> box = ControlCheckBox::createWithFrameNames("box.png", "ticked.png");
        box->setPosition(400, 200);
        scene_->addChild(box);
        recordEvents(box.get());
        return box.get();
    }

    // Events in the order they were sent. A test that changes a control while preparing it has to
    // clear this before checking that nothing more arrives.
    std::vector<ControlEvent> events_;
};

// ---- Button

TEST_F(ControlTouchTest, ButtonTapSendsTouchDownThenTouchUpInside) {
    addButton();
    // Off-centre by (50, 10) but still inside the button. Comparing the whole list also shows that
    // a plain tap sends no drag events.
    tap(Vec2(450, 210));
    EXPECT_EQ(events_, (std::vector<ControlEvent>{ControlEvent::TouchDown, ControlEvent::TouchUpInside}));
}

TEST_F(ControlTouchTest, ButtonReleasedOutsideSendsTouchUpOutsideOnly) {
    // The backstop counts touches that nothing in front of it claimed. It stays at 0 here because
    // the button claimed the touch when it began, and keeps it even when the finger lifts
    // elsewhere.
    int* behind = addBackstop();
    ControlButton* button = addButton();
    touchDown(Vec2(400, 200));
    EXPECT_TRUE(button->isHighlighted());
    touchMove(Vec2(600, 200));
    EXPECT_FALSE(button->isHighlighted());
    touchUp(Vec2(600, 200));
    EXPECT_EQ(countOf(ControlEvent::TouchUpInside), 0);
    EXPECT_EQ(countOf(ControlEvent::TouchUpOutside), 1);
    EXPECT_EQ(countOf(ControlEvent::DragExit), 1);
    EXPECT_EQ(*behind, 0);
}

TEST_F(ControlTouchTest, ButtonDraggedOutAndBackInStillFires) {
    addButton();
    touchDown(Vec2(400, 200));
    // x = 600 is well past the right edge at 460, so this move leaves the button and the next one
    // enters it again. The single DragEnter shows that the first press does not count as entering.
    touchMove(Vec2(600, 200));
    touchMove(Vec2(410, 200));
    touchUp(Vec2(410, 200));
    EXPECT_EQ(countOf(ControlEvent::DragEnter), 1);
    EXPECT_EQ(countOf(ControlEvent::TouchUpInside), 1);
}

TEST_F(ControlTouchTest, ButtonGrowsWhilePressedFromItsOwnScale) {
    ControlButton* button = addButton();
    // The press multiplies the button's own scale by 1.1, so 1.5 becomes 1.65, and the release
    // must return to 1.5, not to 1.
    button->setScale(1.5f);
    touchDown(Vec2(400, 200));
    EXPECT_FLOAT_EQ(button->getScale(), 1.65f);
    touchUp(Vec2(400, 200));
    EXPECT_FLOAT_EQ(button->getScale(), 1.5f);

    // Without the zoom the scale stays at 1.5 but the button still fires, so the two presses
    // together give two TouchUpInside events.
    button->setZoomOnTouchDown(false);
    touchDown(Vec2(400, 200));
    EXPECT_FLOAT_EQ(button->getScale(), 1.5f);
    touchUp(Vec2(400, 200));
    EXPECT_EQ(countOf(ControlEvent::TouchUpInside), 2);
}

TEST_F(ControlTouchTest, DisabledButtonIsGreyedAndLetsTouchesThrough) {
    int* behind = addBackstop();
    ControlButton* button = addButton("领取奖励");
    // No picture is set for the disabled state yet, so the normal background stands in and is
    // tinted grey along with the title.
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), ControlState::Disabled);
    EXPECT_EQ(button->getCurrentBackground()->getColor(), Color3(128, 128, 128));
    EXPECT_EQ(button->getTitleLabel()->getColor(), Color3(128, 128, 128));
    tap(Vec2(400, 200));
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(*behind, 1);

    RefPtr<Scale9Sprite> off = Scale9Sprite::createWithSpriteFrameName("button_off.png");
    Scale9Sprite* offPointer = off.get();
    // The button is already disabled, so the new picture must show at once, without another state
    // change. Enabling then hides it and brings the normal background back with its grey tint
    // removed.
    button->setBackgroundForState(off, ControlState::Disabled);
    EXPECT_EQ(button->getCurrentBackground(), offPointer);
    EXPECT_TRUE(offPointer->isVisible());
    button->setEnabled(true);
    EXPECT_FALSE(offPointer->isVisible());
    EXPECT_EQ(button->getCurrentBackground()->getColor(), Color3::white());
}

TEST_F(ControlTouchTest, ButtonTitleIsChosenByStateAndSizesTheButton) {
    ControlButton* button = addButton("领取奖励");
    EXPECT_EQ(button->getTitleLabel()->getString(), "领取奖励");
    EXPECT_EQ(button->getContentSize(), Size(120, 40)) << "the title fits in the picture";
    // The button is in its normal state, so a new normal title reaches the label straight away.
    button->setTitleForState("开始游戏", ControlState::Normal);
    EXPECT_EQ(button->getTitleLabel()->getString(), "开始游戏");
    EXPECT_EQ(button->getTitleForState(ControlState::Highlighted), "开始游戏") << "falls back to normal";

    // A title too wide for the 120-point picture widens the button to the text width plus 24. The
    // background has to follow that size and the label has to be centred again, or it would stay
    // at the middle of the old width, x = 60.
    button->setTitleForState("一段比按钮的图片宽得多的标题", ControlState::Normal);
    const Size text = button->getTitleLabel()->getContentSize();
    EXPECT_FLOAT_EQ(button->getContentSize().width, text.width + 24.0f);
    EXPECT_EQ(button->getCurrentBackground()->getContentSize(), button->getContentSize());
    EXPECT_EQ(button->getTitleLabel()->getPosition(),
              Vec2(button->getContentSize().width * 0.5f, button->getContentSize().height * 0.5f));
}

TEST_F(ControlTouchTest, ButtonHandlerMayRemoveTheButton) {
    ControlButton* button = addButton();
    // The scene holds the lasting reference to the button, so this handler may drop it while the
    // button is still sending the event. After the tap the button pointer may dangle, which is why
    // the checks use only the scene and the recorded events.
    button->addEventHandler(ControlEvent::TouchUpInside,
                            [](Control* sender, ControlEvent) { sender->removeFromParent(); });
    tap(Vec2(400, 200));
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    EXPECT_EQ(countOf(ControlEvent::TouchUpInside), 1);
}

TEST_F(ControlTouchTest, RemovedHandlersAreNotCalled) {
    ControlButton* button = addButton();
    // Removal by one event drops the whole handler, not just that bit of its mask, so even the
    // TouchDown of the tap goes unrecorded.
    button->removeEventHandlers(ControlEvent::TouchUpInside);
    tap(Vec2(400, 200));
    EXPECT_TRUE(events_.empty()) << "the recorder listened to TouchUpInside too, so it went";
}

TEST_F(ControlTouchTest, ButtonWithoutBackgroundIsRefused) {
    // Both factories report failure with a null reference. A missing frame gives no sprite, and no
    // sprite gives no button, so callers have to test the result before using it.
    EXPECT_FALSE(ControlButton::createWithBackground(nullptr));
    EXPECT_FALSE(Scale9Sprite::createWithSpriteFrameName("absent.png"));
}

// ---- Slider

TEST_F(ControlTouchTest, SliderJumpsToTheTouchAndFollowsTheDrag) {
    ControlSlider* slider = addSlider();
    // 50 points along the 200-point track is 25 of 100; x = 400 and 450 give 50 and 75. The press
    // and the two moves each change the value, while the release at the same spot adds no fourth
    // event. The thumb's position is local to the slider, so 75% of the track is 150.
    touchDown(Vec2(350, 200));
    EXPECT_FLOAT_EQ(slider->getValue(), 25.0f);
    touchMove(Vec2(400, 260));  // vertical movement does not matter once dragging
    EXPECT_FLOAT_EQ(slider->getValue(), 50.0f);
    touchMove(Vec2(450, 200));
    EXPECT_FLOAT_EQ(slider->getValue(), 75.0f);
    touchUp(Vec2(450, 200));
    EXPECT_EQ(countOf(ControlEvent::ValueChanged), 3);
    EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), 150.0f);
}

TEST_F(ControlTouchTest, SliderClampsDragsPastItsEnds) {
    ControlSlider* slider = addSlider();
    // The press at 480 gives 90, then the drags give 100 and 0, which makes three changes. The
    // last move to -50 is clamped to 0 again and so sends nothing.
    touchDown(Vec2(480, 200));
    touchMove(Vec2(800, 200));
    EXPECT_FLOAT_EQ(slider->getValue(), 100.0f);
    touchMove(Vec2(10, 200));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.0f);
    touchMove(Vec2(-50, 200));
    touchUp(Vec2(-50, 200));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.0f);
    EXPECT_EQ(countOf(ControlEvent::ValueChanged), 3) << "no event when the value stays";
}

TEST_F(ControlTouchTest, SliderSetValueClampsAndReportsOnlyChanges) {
    ControlSlider* slider = addSlider();
    // 140 is clamped to 100 and sends the first event, the repeated 100 sends none, and -3 is
    // clamped to 0 and sends the second.
    slider->setValue(140.0f);
    EXPECT_FLOAT_EQ(slider->getValue(), 100.0f);
    slider->setValue(100.0f);
    slider->setValue(-3.0f);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.0f);
    EXPECT_EQ(countOf(ControlEvent::ValueChanged), 2);
    slider->setValue(std::nanf(""));
    // Infinity is dropped, not clamped: were it treated like 140, the value would jump to 100 and
    // a third event would follow.
    slider->setValue(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(slider->getValue(), 0.0f) << "values that are not numbers are ignored";
    EXPECT_EQ(countOf(ControlEvent::ValueChanged), 2);
    slider->setMaximumValue(-10.0f);  // below the minimum: raised to it
    EXPECT_FLOAT_EQ(slider->getMaximumValue(), 0.0f);
}

TEST_F(ControlTouchTest, SliderFilledPartReachesTheThumb) {
    ControlSlider* slider = addSlider();
    // 30% of the 200-point track is 60, both for the width of the fill and for the thumb's
    // position.
    slider->setValue(30.0f);
    EXPECT_FLOAT_EQ(slider->getProgressSprite()->getContentSize().width, 60.0f);
    EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), 60.0f);
    slider->setValue(0.0f);
    EXPECT_FLOAT_EQ(slider->getProgressSprite()->getContentSize().width, 0.0f);
}

TEST_F(ControlTouchTest, SliderShowsTheDraggedThumbOnlyWhileDragged) {
    ControlSlider* slider = addSlider();
    // The normal thumb is hidden from the moment of the press, before the finger has moved at all.
    touchDown(Vec2(400, 200));
    EXPECT_FALSE(slider->getThumbSprite()->isVisible());
    touchUp(Vec2(400, 200));
    EXPECT_TRUE(slider->getThumbSprite()->isVisible());
}

TEST_F(ControlTouchTest, SliderTouchesAwayFromTheTrackAreNotClaimed) {
    int* behind = addBackstop();
    ControlSlider* slider = addSlider();
    // With the 30 x 30 thumb the slider reaches about 15 points above the track's centre line and
    // 15 past its ends, so 40 above and 60 past are both misses.
    tap(Vec2(400, 240));
    tap(Vec2(560, 200));
    EXPECT_EQ(*behind, 2);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.0f);
    // The thumb stands 10 above the track and half its width past the ends: still the slider.
    tap(Vec2(400, 213));
    // x = 510 is beyond the track's end at 500 but within the thumb's reach to 515. It would work
    // out as 105, which is clamped to 100.
    tap(Vec2(510, 200));
    EXPECT_EQ(*behind, 2);
    EXPECT_FLOAT_EQ(slider->getValue(), 100.0f);
}

TEST_F(ControlTouchTest, DisabledSliderIsGreyedAndDoesNotMove) {
    ControlSlider* slider = addSlider();
    slider->setValue(50.0f);
    // The setValue call above sent a ValueChanged of its own, which must not count against the
    // disabled slider.
    events_.clear();
    slider->setEnabled(false);
    EXPECT_EQ(slider->getTrackSprite()->getColor(), Color3(128, 128, 128));
    touchDown(Vec2(320, 200));
    touchMove(Vec2(330, 200));
    touchUp(Vec2(330, 200));
    EXPECT_FLOAT_EQ(slider->getValue(), 50.0f);
    EXPECT_TRUE(events_.empty());
    slider->setEnabled(true);
    EXPECT_EQ(slider->getTrackSprite()->getColor(), Color3::white());
}

// ---- Check box

TEST_F(ControlTouchTest, CheckBoxTapFlipsItAndReportsTheChange) {
    // The second tap lands off-centre and must flip the box back, with one more event for that
    // change.
    ControlCheckBox* box = addCheckBox();
    tap(Vec2(400, 200));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(countOf(ControlEvent::ValueChanged), 1);
    tap(Vec2(410, 190));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(countOf(ControlEvent::ValueChanged), 2);
}

TEST_F(ControlTouchTest, CheckBoxShowsTheTickedPictureWhenChecked) {
    ControlCheckBox* box = addCheckBox();
    // Unlike the slider's setValue, setting the flag from code is silent; only a tap reports
    // ValueChanged.
    box->setChecked(true);
    EXPECT_TRUE(events_.empty()) << "setting the flag sends no event";
    // Stops the test before the indexing below could run past the children. The order matters too:
    // the plain picture is child 0 and the ticked one child 1.
    ASSERT_EQ(box->getChildrenCount(), 2u);
    EXPECT_FALSE(box->getChildren()[0]->isVisible());
    EXPECT_TRUE(box->getChildren()[1]->isVisible());
}

TEST_F(ControlTouchTest, CheckBoxReleasedOutsideStaysAsItWas) {
    ControlCheckBox* box = addCheckBox();
    // The flip belongs to a release on the box, so pressing it and sliding off must leave it
    // unticked.
    touchDown(Vec2(400, 200));
    touchMove(Vec2(500, 200));
    touchUp(Vec2(500, 200));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(countOf(ControlEvent::ValueChanged), 0);
}

TEST_F(ControlTouchTest, DisabledCheckBoxDoesNotFlip) {
    ControlCheckBox* box = addCheckBox();
    box->setEnabled(false);
    tap(Vec2(400, 200));
    EXPECT_FALSE(box->isChecked());
    // Child 0 is the unticked picture, the one on show, so that is where the grey tint is checked.
    EXPECT_EQ(box->getChildren()[0]->getColor(), Color3(128, 128, 128));
}

TEST_F(ControlTouchTest, ControlDisabledDuringATouchSendsNoMoreEvents) {
    ControlCheckBox* box = addCheckBox();
    touchDown(Vec2(400, 200));
    // Disabling ends the touch in progress, and enabling again before the release must not revive
    // it. Only the TouchDown from before is recorded, without even a TouchCancel.
    box->setEnabled(false);
    box->setEnabled(true);
    touchUp(Vec2(400, 200));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(events_, std::vector<ControlEvent>{ControlEvent::TouchDown});
}

}  // namespace
