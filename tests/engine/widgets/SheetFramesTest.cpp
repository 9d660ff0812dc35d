/*
 * Builds widgets from named frames of a loaded sprite sheet and compares them with the sheet's own
 * geometry. The fixture starts the headless engine and fills the sprite frame cache from the test
 * assets; each test then makes a widget by frame name and checks it against the frame that the
 * same cache returns.
 */
#include <gtest/gtest.h>

#include "WidgetTestBench.h"
#include "engine/widgets/ControlCheckBox.h"
#include "engine/widgets/ControlSlider.h"
#include "engine/widgets/MenuItemImage.h"

namespace {

// The widgets over cells of a real sprite sheet, where a frame is a rectangle inside a larger
// texture rather than a whole picture.
class SheetFramesTest : public WidgetTestBench {
protected:
    void SetUp() override {
        // Comes first because it creates engine_, which the lines after it use.
        WidgetTestBench::SetUp();
        engine_->getFiles().setAssetRoot(QUILLMOOR_TEST_ASSET_DIR);
        ASSERT_TRUE(engine_->getSpriteFrameCache().addSpriteFramesWithFile("images/setting_dialog.plist"));
    }
};

TEST_F(SheetFramesTest, SliderCutsItsFilledPartInsideTheSheetCell) {
    RefPtr<ControlSlider> slider = ControlSlider::createWithFrameNames("sliderTrack.png", "sliderProcess.png",
                                                                       "sliderThumb.png", "draglight.png");
    ASSERT_TRUE(slider);
    // A copy taken before any value is set, so each cut is measured against the full cell.
    const Rect cell = engine_->getSpriteFrameCache().getSpriteFrameByName("sliderProcess.png")->getRect();
    slider->setMaximumValue(100.0f);
    slider->setValue(25.0f);
    const Rect shown = slider->getProgressSprite()->getSpriteFrame()->getRect();
    EXPECT_EQ(shown.origin, cell.origin) << "the cut starts at the cell's left edge, not the sheet's";
    EXPECT_FLOAT_EQ(shown.size.width, cell.size.width * 0.25f);
    EXPECT_FLOAT_EQ(shown.size.height, cell.size.height);
    slider->setValue(100.0f);
    // Going back up to the maximum must give the exact cell again, so a cut may not start from the
    // rectangle that the last one narrowed.
    EXPECT_EQ(slider->getProgressSprite()->getSpriteFrame()->getRect(), cell);
}

TEST_F(SheetFramesTest, SettingsWidgetsAreMadeFromTheSheet) {
    EXPECT_TRUE(ControlCheckBox::createWithFrameNames("setting_unselected.png", "setting_selected.png"));
    RefPtr<MenuItemImage> mute =
        MenuItemImage::createWithFrameNames("silence.png", "silence.png", "silence3.png", {});
    ASSERT_TRUE(mute);
    EXPECT_EQ(mute->getContentSize(),
              engine_->getSpriteFrameCache().getSpriteFrameByName("silence.png")->getOriginalSize());
}

}  // namespace
