/*
 * Checks how menu items look in each state and how a menu spaces them, by calling their methods
 * directly instead of sending touches. The items are never put in the scene; sizes, visibility,
 * colours and positions are read straight from the objects. A parameterised fixture runs the same
 * layout check over rows and a column, using the frames registered in SetUp.
 */
#include <gtest/gtest.h>

#include "WidgetTestBench.h"
#include "engine/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"
#include "engine/widgets/MenuItemLabel.h"
#include "engine/widgets/MenuItemSprite.h"

namespace {

class MenuItemLookTest : public WidgetTestBench {
protected:
    // The three frames differ in both width and height, so an item's size tells which picture it
    // came from.
    void SetUp() override {
        WidgetTestBench::SetUp();
        addFrame("a.png", Size(80, 30));
        addFrame("b.png", Size(60, 50));
        addFrame("c.png", Size(40, 20));
    }
};

TEST_F(MenuItemLookTest, ItemTakesTheSizeOfItsNormalPicture) {
    // The pressed picture is narrower and taller, so 80 x 30 can only come from the normal one.
    RefPtr<MenuItemImage> item = MenuItemImage::createWithFrameNames("a.png", "b.png", "", {});
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getContentSize(), Size(80, 30));
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(MenuItemLookTest, MissingNormalPictureGivesNoItem) {
    EXPECT_FALSE(MenuItemImage::createWithFrameNames("absent.png", "a.png", "", {}));
    EXPECT_FALSE(MenuItemImage::createWithFiles("no/such/file.png", "", "", {}));
    // A pressed node alone is not enough: without a normal node the factory returns null.
    EXPECT_FALSE(MenuItemSprite::createWithNodes(nullptr, Sprite::create(), nullptr, {}));
}

TEST_F(MenuItemLookTest, WithoutPressedOrDisabledPicturesTheNormalOneStandsIn) {
    RefPtr<MenuItemImage> item = MenuItemImage::createWithFrameNames("a.png", "", "", {});
    item->setPressed(true);
    EXPECT_TRUE(item->getNormalNode()->isVisible());
    item->setPressed(false);
    item->setEnabled(false);
    EXPECT_TRUE(item->getNormalNode()->isVisible());
    EXPECT_EQ(item->getNormalNode()->getColor(), Color3(128, 128, 128)) << "greyed";
    item->setEnabled(true);
    EXPECT_EQ(item->getNormalNode()->getColor(), Color3::white());
}

TEST_F(MenuItemLookTest, DisabledItemCannotBePressedOrActivated) {
    int calls = 0;
    RefPtr<MenuItemImage> item =
        MenuItemImage::createWithFrameNames("a.png", "b.png", "c.png", [&calls](MenuItem*) { ++calls; });
    item->setEnabled(false);
    // A disabled item ignores the request to look pressed, and activate() checks the enabled state
    // itself, so calling it directly does not reach the callback either.
    item->setPressed(true);
    EXPECT_FALSE(item->isPressed());
    EXPECT_TRUE(item->getDisabledNode()->isVisible());
    item->activate();
    EXPECT_EQ(calls, 0);
    item->setEnabled(true);
    item->activate();
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuItemLookTest, SpriteItemOverGivenNodes) {
    // The test keeps its own reference because setNormalNode below detaches this sprite from the
    // item. Without it the sprite could be gone by the time its parent is checked.
    RefPtr<Sprite> normal = Sprite::createWithSpriteFrameName("b.png");
    RefPtr<MenuItemSprite> item =
        MenuItemSprite::createWithNodes(normal, Sprite::createWithSpriteFrameName("c.png"), nullptr, {});
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getNormalNode(), normal.get());
    EXPECT_EQ(normal->getParent(), item.get());
    EXPECT_EQ(item->getContentSize(), Size(60, 50));
    // Replacing the normal node also changes the item's size, from 60 x 50 to 80 x 30.
    item->setNormalNode(Sprite::createWithSpriteFrameName("a.png"));
    EXPECT_EQ(item->getContentSize(), Size(80, 30));
    EXPECT_EQ(normal->getParent(), nullptr);
}

TEST_F(MenuItemLookTest, TextItemSizeFollowsItsTextAndGrowsWhenPressed) {
    RefPtr<MenuItemLabel> item = MenuItemLabel::createWithText("确定", "Arial", 35.0f, {});
    ASSERT_TRUE(item);
    const Size size = item->getContentSize();
    EXPECT_EQ(size, item->getLabel()->getContentSize());
    EXPECT_GT(size.width, 0.0f);
    // The growth is applied to the label inside the item, not to the item itself, so the area that
    // answers touches stays the same.
    item->setPressed(true);
    EXPECT_GT(item->getLabel()->getScale(), 1.0f);
    EXPECT_EQ(item->getContentSize(), size) << "the hit box does not grow";
    item->setPressed(false);
    EXPECT_FLOAT_EQ(item->getLabel()->getScale(), 1.0f);

    // Three characters against two at the same font size, so the item must have measured its text
    // again.
    item->setString("不同意");
    EXPECT_GT(item->getContentSize().width, size.width);
}

TEST_F(MenuItemLookTest, TextItemColoursForEnabledAndDisabled) {
    RefPtr<MenuItemLabel> item = MenuItemLabel::createWithText("同意", "Arial", 35.0f, {});
    item->setTextColour(Color3(0, 60, 255));
    EXPECT_EQ(item->getLabel()->getColor(), Color3(0, 60, 255));
    // (126, 126, 126) is the colour used until a disabled one is set. Setting one while the item
    // is disabled shows at once, and the enabled colour is kept apart so that it can return.
    item->setEnabled(false);
    EXPECT_EQ(item->getLabel()->getColor(), Color3(126, 126, 126));
    item->setDisabledTextColour(Color3(10, 10, 10));
    EXPECT_EQ(item->getLabel()->getColor(), Color3(10, 10, 10));
    item->setEnabled(true);
    EXPECT_EQ(item->getLabel()->getColor(), Color3(0, 60, 255));
}

// The name appears in failure messages and in the test's own name, so it must stay unique once its
// spaces are replaced. Expected positions are relative to the menu and follow the order in which
// the items were added.
struct AlignCase {
    const char* name;
    bool horizontal;
    float padding;
    std::vector<Vec2> expected;  // item positions
};

// The base fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MenuAlignTest : public MenuItemLookTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(MenuAlignTest, ItemsAreCentredOnTheMenuWithPaddingBetweenScaledSizes) {
    const AlignCase& c = GetParam();
    RefPtr<Menu> menu = Menu::create();
    // 80 x 30 at scale 0.5 (40 x 15), 60 x 50, 40 x 20.
    for (const char* frame : {"a.png", "b.png", "c.png"})
        menu->addItem(MenuItemImage::createWithFrameNames(frame, "", "", {}));
    // Must come before the alignment, which uses the scaled sizes. At full scale the padded row
    // would be 220 wide and its middle item would land at x = 20 instead of 0.
    menu->getItems()[0]->setScale(0.5f);
    if (c.horizontal) {
        // With padding 20 the row starts at -90: the items span -90 to -50, -30 to 30 and 50 to
        // 90, so their centres are -70, 0 and 70.
        menu->alignItemsHorizontallyWithPadding(c.padding);
    } else {
        // The column runs downwards from 52.5: the items span 52.5 to 37.5, 27.5 to -22.5 and
        // -32.5 to -52.5, which gives the centres 45, 2.5 and -42.5.
        menu->alignItemsVerticallyWithPadding(c.padding);
    }
    const std::vector<MenuItem*> items = menu->getItems();
    ASSERT_EQ(items.size(), c.expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_FLOAT_EQ(items[i]->getPositionX(), c.expected[i].x) << c.name << " item " << i;
        EXPECT_FLOAT_EQ(items[i]->getPositionY(), c.expected[i].y) << c.name << " item " << i;
    }
}

// Row: total 40 + 60 + 40 + 2 * 20 = 180, from -90. Column: 15 + 50 + 20 + 2 * 10 = 105.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MenuAlignTest,
    ::testing::Values(AlignCase{"row", true, 20.0f, {{-70, 0}, {0, 0}, {70, 0}}},
                      AlignCase{"row without padding", true, 0.0f, {{-50, 0}, {0, 0}, {50, 0}}},
                      AlignCase{"column", false, 10.0f, {{0, 45}, {0, 2.5f}, {0, -42.5f}}}),
    [](const ::testing::TestParamInfo<AlignCase>& paramInfo) {
        // GoogleTest does not accept spaces in the name of a parameterised test, so "row without
        // padding" becomes "row_without_padding".
        std::string name = paramInfo.param.name;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

TEST_F(MenuItemLookTest, AligningAnEmptyMenuDoesNothing) {
    RefPtr<Menu> menu = Menu::create();
    // With no items there is nothing to measure or place; both calls simply have to return.
    menu->alignItemsHorizontallyWithPadding(20.0f);
    menu->alignItemsVerticallyWithPadding(20.0f);
    EXPECT_TRUE(menu->getItems().empty());
}

}  // namespace
