/*
 * Sends simulated touches to menus in a scene and checks which item fires, when it looks pressed
 * and which touches go on to what lies behind. Items made by the helper append themselves to a
 * list when they fire, so the list shows both how often and which. A backstop added before the
 * menu counts the touches that no item claimed. Later tests cover overlapping menus, handlers that
 * remove their own item or menu, and items that are scaled or rotated.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WidgetTestBench.h"
#include "engine/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"

namespace {

class MenuTouchTest : public WidgetTestBench {
protected:
    // All three pictures share one size, so an item at (400, 200) covers x 350 to 450 and y 180 to
    // 220 in each of its looks.
    void SetUp() override {
        WidgetTestBench::SetUp();
        addFrame("play.png", Size(100, 40));
        addFrame("play_dark.png", Size(100, 40));
        addFrame("play_off.png", Size(100, 40));
    }

    // A menu at (x, y) with one 100 x 40 item centred on it that records its activations.
    Menu* addMenuWithItem(Vec2 at, std::vector<MenuItem*>& fired, int z = 0) {
        // The callback refers to the caller's list, so that list must outlive any tap on the item.
        // After the return the scene keeps the menu alive and the menu keeps the item.
        RefPtr<MenuItemImage> item =
            MenuItemImage::createWithFrameNames("play.png", "play_dark.png", "play_off.png",
                                                [&fired](MenuItem* sender) { fired.push_back(sender); });
        RefPtr<Menu> menu = Menu::createWithItems({item});
        menu->setPosition(at);
        scene_->addChild(menu, z);
        return menu.get();
    }

    // The cast is unchecked and front() needs at least one item, so use this only on menus from
    // addMenuWithItem that still hold theirs.
    static MenuItemSprite* firstItem(Menu* menu) {
        return static_cast<MenuItemSprite*>(menu->getItems().front());
    }

    // Items in the order they fired. An entry may dangle once a handler has removed its item, so
    // those tests look only at the size.
    std::vector<MenuItem*> fired_;
};

TEST_F(MenuTouchTest, TapOnAnEnabledItemFiresItOnceWithTheItem) {
    Menu* menu = addMenuWithItem(Vec2(400, 200), fired_);
    tap(Vec2(420, 210));
    // Stops the test here if nothing fired, since the next line reads the first entry.
    ASSERT_EQ(fired_.size(), 1u);
    EXPECT_EQ(fired_[0], firstItem(menu));
}

TEST_F(MenuTouchTest, ItemShowsPressedOnlyWhileTheFingerIsOnIt) {
    Menu* menu = addMenuWithItem(Vec2(400, 200), fired_);
    MenuItemSprite* item = firstItem(menu);
    touchDown(Vec2(400, 200));
    EXPECT_TRUE(item->isPressed());
    EXPECT_TRUE(item->getPressedNode()->isVisible());
    EXPECT_FALSE(item->getNormalNode()->isVisible());
    // y = 300 is above the item's top edge at 220, so the pressed look goes away while the touch
    // still belongs to the menu. Coming back to (410, 205) restores it, and the release there
    // fires.
    touchMove(Vec2(400, 300));
    EXPECT_FALSE(item->isPressed());
    EXPECT_TRUE(item->getNormalNode()->isVisible());
    touchMove(Vec2(410, 205));
    EXPECT_TRUE(item->isPressed());
    touchUp(Vec2(410, 205));
    EXPECT_FALSE(item->isPressed());
    EXPECT_EQ(fired_.size(), 1u);
}

TEST_F(MenuTouchTest, TouchThatBeginsOnAnItemAndEndsOutsideFiresNothing) {
    int* behind = addBackstop();
    Menu* menu = addMenuWithItem(Vec2(400, 200), fired_);
    touchDown(Vec2(400, 200));
    // x = 600 is past the right edge at 450. The menu keeps the touch it claimed at the press, so
    // the release neither fires the item nor reaches the backstop.
    touchMove(Vec2(600, 200));
    touchUp(Vec2(600, 200));
    EXPECT_TRUE(fired_.empty());
    EXPECT_FALSE(firstItem(menu)->isPressed());
    EXPECT_EQ(*behind, 0) << "the claimed touch is swallowed";
}

TEST_F(MenuTouchTest, TouchOutsideEveryItemIsNotClaimed) {
    int* behind = addBackstop();
    addMenuWithItem(Vec2(400, 200), fired_);
    tap(Vec2(451, 200));  // just right of the item's 100-point width
    EXPECT_TRUE(fired_.empty());
    EXPECT_EQ(*behind, 1);
}

TEST_F(MenuTouchTest, DisabledItemShowsItsDisabledLookAndLetsTheTouchThrough) {
    int* behind = addBackstop();
    Menu* menu = addMenuWithItem(Vec2(400, 200), fired_);
    MenuItemSprite* item = firstItem(menu);
    // This item has a disabled picture of its own, which replaces the normal one. It claims no
    // touch in this state, so the tap lands on the backstop.
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledNode()->isVisible());
    EXPECT_FALSE(item->getNormalNode()->isVisible());
    tap(Vec2(400, 200));
    EXPECT_TRUE(fired_.empty());
    EXPECT_FALSE(item->isPressed());
    EXPECT_EQ(*behind, 1);

    item->setEnabled(true);
    EXPECT_TRUE(item->getNormalNode()->isVisible());
    tap(Vec2(400, 200));
    EXPECT_EQ(fired_.size(), 1u);
}

TEST_F(MenuTouchTest, ItemDisabledWhileHeldDoesNotFire) {
    Menu* menu = addMenuWithItem(Vec2(400, 200), fired_);
    touchDown(Vec2(400, 200));
    // The item was enabled when the touch began, so being enabled at the press is not enough for
    // the release to fire it.
    firstItem(menu)->setEnabled(false);
    touchUp(Vec2(400, 200));
    EXPECT_TRUE(fired_.empty());
}

TEST_F(MenuTouchTest, InvisibleItemsAndDisabledMenusClaimNothing) {
    int* behind = addBackstop();
    Menu* menu = addMenuWithItem(Vec2(400, 200), fired_);
    // Each cause is undone before the next is set, so each of the three taps is refused for one
    // reason only: hidden item, disabled menu, hidden menu. The backstop counts all three.
    firstItem(menu)->setVisible(false);
    tap(Vec2(400, 200));
    firstItem(menu)->setVisible(true);
    menu->setEnabled(false);
    tap(Vec2(400, 200));
    menu->setEnabled(true);
    menu->setVisible(false);
    tap(Vec2(400, 200));
    EXPECT_TRUE(fired_.empty());
    EXPECT_EQ(*behind, 3);
}

TEST_F(MenuTouchTest, OverlappingMenusTheOneDrawnInFrontWins) {
    std::vector<MenuItem*> frontFired;
    // The items cover x 350 to 450 and 370 to 470, so x = 410 lies on both and only the drawing
    // order decides which one answers.
    Menu* back = addMenuWithItem(Vec2(400, 200), fired_, 1);
    Menu* front = addMenuWithItem(Vec2(420, 200), frontFired, 2);
    tap(Vec2(410, 200));
    EXPECT_EQ(frontFired.size(), 1u);
    EXPECT_TRUE(fired_.empty());

    // Raising the other menu above changes who answers.
    back->setLocalZOrder(3);
    tap(Vec2(410, 200));
    EXPECT_EQ(fired_.size(), 1u);
    EXPECT_EQ(frontFired.size(), 1u);

    // A disabled item in front lets the touch reach the menu behind it.
    firstItem(back)->setEnabled(false);
    // The back menu now has z 3 against 2 and would win, but its only item is disabled, so its
    // menu claims nothing and the touch goes on to the other.
    tap(Vec2(410, 200));
    EXPECT_EQ(frontFired.size(), 2u);
    (void)front;
}

TEST_F(MenuTouchTest, WithinOneMenuTheItemDrawnLastWins) {
    std::vector<int> tags;
    auto record = [&tags](MenuItem* item) { tags.push_back(item->getTag()); };
    RefPtr<Menu> menu = Menu::create();
    for (int tag : {7, 8}) {
        RefPtr<MenuItemImage> item = MenuItemImage::createWithFrameNames("play.png", "", "", record);
        item->setTag(tag);
        // Tag 7 sits at x = 0 and tag 8 at 50 within the menu, so on screen they cover 250 to 350
        // and 300 to 400. The tap at 330 is on both, and the one added later takes it.
        item->setPosition(static_cast<float>(tag - 7) * 50.0f, 0.0f);  // overlapping by half
        menu->addItem(item);
    }
    menu->setPosition(300, 300);
    scene_->addChild(menu);
    tap(Vec2(330, 300));
    EXPECT_EQ(tags, std::vector<int>{8});
}

TEST_F(MenuTouchTest, HandlerMayRemoveItsMenu) {
    RefPtr<MenuItemImage> item =
        MenuItemImage::createWithFrameNames("play.png", "", "", [this](MenuItem* sender) {
            // Recorded before the removal, which may drop the last reference to the item and with
            // it this callback.
            fired_.push_back(sender);
            sender->getParent()->removeFromParent();
        });
    RefPtr<Menu> menu = Menu::createWithItems({item});
    menu->setPosition(400, 200);
    scene_->addChild(menu);
    // The test gives up its own references, so only the scene still holds the menu. The handler
    // then removes it in the middle of the touch, and the menu code has to get through that.
    menu = nullptr;
    item = nullptr;
    tap(Vec2(400, 200));
    EXPECT_EQ(fired_.size(), 1u);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    tap(Vec2(400, 200));
    EXPECT_EQ(fired_.size(), 1u);
}

TEST_F(MenuTouchTest, HandlerMayRemoveItsOwnItemFromTheMenu) {
    Menu* menu = addMenuWithItem(Vec2(400, 200), fired_);
    // Replaces the recording callback from the helper, so the item is recorded once per tap and
    // not twice. Only the item leaves: the menu stays in the scene with an empty list, and the
    // second tap finds nothing to fire.
    firstItem(menu)->setCallback([this](MenuItem* sender) {
        fired_.push_back(sender);
        sender->removeFromParent();
    });
    tap(Vec2(400, 200));
    EXPECT_EQ(fired_.size(), 1u);
    EXPECT_TRUE(menu->getItems().empty());
    tap(Vec2(400, 200));
    EXPECT_EQ(fired_.size(), 1u);
}

TEST_F(MenuTouchTest, HiddenMenuComesBackToLife) {
    Menu* menu = addMenuWithItem(Vec2(400, 200), fired_);
    // The tap on the hidden menu is lost, not saved up for later, so only the one after it is
    // shown again counts.
    menu->setVisible(false);
    tap(Vec2(400, 200));
    menu->setVisible(true);
    tap(Vec2(400, 200));
    EXPECT_EQ(fired_.size(), 1u);
}

TEST_F(MenuTouchTest, ScaledAndRotatedItemsAreHitWhereTheyAreDrawn) {
    Menu* menu = addMenuWithItem(Vec2(400, 200), fired_);
    MenuItem* item = firstItem(menu);
    // The half-size item covers x 375 to 425 and y 190 to 210, so (440, 200) misses although it
    // lies within the full-size item, and (420, 205) hits.
    item->setScale(0.5f);  // 50 x 20 around the centre
    tap(Vec2(440, 200));
    EXPECT_TRUE(fired_.empty());
    tap(Vec2(420, 205));
    EXPECT_EQ(fired_.size(), 1u);
    item->setScale(1.0f);
    // Turned by 90 degrees, the item covers x 380 to 420 and y 150 to 250. (400, 240) now hits and
    // (440, 200) misses, the reverse of the unrotated item.
    item->setRotation(90.0f);  // now 40 wide and 100 high
    tap(Vec2(400, 240));
    EXPECT_EQ(fired_.size(), 2u);
    tap(Vec2(440, 200));
    EXPECT_EQ(fired_.size(), 2u);
}

TEST_F(MenuTouchTest, TagAndUserDataTravelWithTheItem) {
    int payload = 42;
    Menu* menu = addMenuWithItem(Vec2(400, 200), fired_);
    firstItem(menu)->setTag(3);
    // The item hands back the plain pointer it was given, so the pointed-to value must still exist
    // when it is read, and the reader must cast to the type that was stored.
    firstItem(menu)->setUserData(&payload);
    tap(Vec2(400, 200));
    ASSERT_EQ(fired_.size(), 1u);
    EXPECT_EQ(fired_[0]->getTag(), 3);
    EXPECT_EQ(*static_cast<int*>(fired_[0]->getUserData()), 42);
    EXPECT_EQ(menu->getItemByTag(3), fired_[0]);
    // An unknown tag gives null, so callers have to check the result.
    EXPECT_EQ(menu->getItemByTag(4), nullptr);
}

}  // namespace
