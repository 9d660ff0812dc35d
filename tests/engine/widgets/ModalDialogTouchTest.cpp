#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTestBench.h"
#include "engine/LayerColor.h"
#include "engine/TouchListener.h"
#include "engine/widgets/ControlSlider.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"
#include "engine/widgets/RichText.h"
#include "engine/widgets/Scale9Sprite.h"

namespace {

// The way screens stack dialogs: a dimming layer that claims every touch, holding a panel
// with its own menu, slider and links. Whatever the dialog covers must stay quiet, and what is
// on the dialog must still answer.
class ModalDialogTouchTest : public WidgetTestBench {
protected:
    void SetUp() override {
        WidgetTestBench::SetUp();
        addFrame("room.png", Size(200, 120));
        addFrame("close.png", Size(40, 40));
        addFrame("panel.png", Size(110, 110));
        addFrame("track.png", Size(200, 10));
        addFrame("fill.png", Size(200, 10));
        addFrame("thumb.png", Size(30, 30));

        RefPtr<MenuItemImage> room = MenuItemImage::createWithFrameNames(
            "room.png", "", "", [this](MenuItem*) { log_.push_back("room"); });
        RefPtr<Menu> rooms = Menu::createWithItems({room});
        rooms->setPosition(427, 240);
        scene_->addChild(rooms, 50000);
    }

    // A dialog at z over the whole screen; its close button at (600, 380) removes it.
    LayerColor* openDialog(const std::string& name, int z) {
        RefPtr<LayerColor> dialog = LayerColor::create(Color4(0, 0, 0, 150));
        RefPtr<TouchListener> swallowAll = TouchListener::create();
        swallowAll->setSwallowTouches(true);
        swallowAll->onTouchBegan = [](const Touch&) { return true; };
        dialog->addTouchListener(swallowAll);

        RefPtr<Scale9Sprite> panel =
            Scale9Sprite::createWithSpriteFrameName("panel.png", Rect(30, 30, 50, 50));
        panel->setPreferredSize(Size(500, 300));
        panel->setPosition(427, 240);
        dialog->addChild(panel);

        LayerColor* raw = dialog.get();
        RefPtr<MenuItemImage> close =
            MenuItemImage::createWithFrameNames("close.png", "", "", [this, name, raw](MenuItem*) {
                log_.push_back(name + " closed");
                raw->removeFromParent();
            });
        RefPtr<Menu> menu = Menu::createWithItems({close});
        menu->setPosition(420, 290);  // panel coordinates: (600, 380) on screen
        panel->addChild(menu);

        RefPtr<ControlSlider> slider =
            ControlSlider::createWithFrameNames("track.png", "fill.png", "thumb.png");
        slider->setMaximumValue(100.0f);
        slider->setAnchorPoint(Vec2(0.0f, 0.5f));
        slider->setPosition(150, 150);  // screen x 327..527 at y 240
        slider->addEventHandler(ControlEvent::ValueChanged, [this, name](Control* sender, ControlEvent) {
            log_.push_back(name + " slider " +
                           std::to_string(static_cast<int>(static_cast<ControlSlider*>(sender)->getValue())));
        });
        panel->addChild(slider);

        RefPtr<RichText> links = RichText::create();
        links->addLinkRun("《用户协议》", Color3(118, 55, 34), "Arial", 30.0f, name + " agreement");
        links->setAnchorPoint(Vec2(0.5f, 0.0f));
        links->setPosition(250, 50);  // screen: 337..517 wide, 140..176 high
        links->setLinkHandler([this](const std::string& url) { log_.push_back(url); });
        panel->addChild(links);

        scene_->addChild(dialog, z);
        return raw;
    }

    std::vector<std::string> log_;
};

TEST_F(ModalDialogTouchTest, WithoutADialogTheRoomAnswers) {
    tap(Vec2(427, 290));
    EXPECT_EQ(log_, std::vector<std::string>{"room"});
}

TEST_F(ModalDialogTouchTest, DialogKeepsWhatItCoversQuiet) {
    // The room menu lies above the dialog in z-order, as on the home screen; a modal dialog is
    // added to the scene after it, so it must sit higher to cover it.
    openDialog("settings", 60000);
    tap(Vec2(427, 290));  // on the room, under the dialog's panel
    tap(Vec2(100, 100));  // on the dimmed area
    EXPECT_TRUE(log_.empty());
}

TEST_F(ModalDialogTouchTest, WidgetsOnTheDialogStillAnswer) {
    openDialog("settings", 60000);
    tap(Vec2(377, 240));
    tap(Vec2(427, 158));
    tap(Vec2(600, 380));
    EXPECT_EQ(log_,
              (std::vector<std::string>{"settings slider 25", "settings agreement", "settings closed"}));
    tap(Vec2(427, 290));
    EXPECT_EQ(log_.back(), "room") << "after closing, the screen below answers again";
}

TEST_F(ModalDialogTouchTest, OnlyTheTopDialogOfAStackAnswers) {
    openDialog("gambling notice", 61000);
    openDialog("agreement notice", 62000);
    tap(Vec2(427, 158));
    tap(Vec2(600, 380));
    tap(Vec2(600, 380));
    EXPECT_EQ(log_, (std::vector<std::string>{"agreement notice agreement", "agreement notice closed",
                                              "gambling notice closed"}));
}

}  // namespace
