/*
 * Tests the rules page the way a player reaches it: the fixture runs the home screen, taps the
 * second panel button and waits for the help scene. The helpers look up the live layer, view and
 * button on each call, and the tests cover the scrolling limits, the layout and the ways back
 * home.
 */
#include <gtest/gtest.h>

#include "HomeTestBench.h"
#include "engine/Label.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "home/HelpLayer.h"
#include "home/HelpScene.h"
#include "home/HomeNoticeLayer.h"

namespace {

class HelpPageTest : public HomeTestBench {
protected:
    void SetUp() override {
        HomeTestBench::SetUp();
        runHome();
        tap(homeLayer()->getPanelMenu()->getItems().at(1));
        settle();
        // After a fatal failure in SetUp gtest skips the test body, so the tests can start from a
        // help layer that exists.
        ASSERT_NE(helpLayer(), nullptr);
    }
    // Null as soon as another scene runs, which is how a test can tell whether the page is still
    // up.
    HelpLayer* helpLayer() const {
        auto* scene = dynamic_cast<HelpScene*>(running());
        return scene != nullptr ? scene->getHelpLayer() : nullptr;
    }
    ScrollView* view() const { return helpLayer()->getScrollView(); }
    // Takes fractions of the view's size, with y counted upwards: on a view 400 high, fy = 0.2 is
    // 80 above the lower edge.
    Vec2 viewPoint(float fx, float fy) const {
        const Size size = view()->getViewSize();
        return view()->convertToWorldSpace(Vec2(size.width * fx, size.height * fy));
    }
    // The back button: the one menu item on the title bar.
    MenuItem* backButton() const {
        std::vector<MenuItem*> found;
        helpLayer()->walkInDrawingOrder([&found](Node* node) {
            if (auto* menu = dynamic_cast<Menu*>(node)) {
                for (MenuItem* item : menu->getItems()) found.push_back(item);
            }
        });
        // Gives null unless there is exactly one item, so a second button on the page fails the
        // test instead of being tapped by mistake.
        return found.size() == 1 ? found.front() : nullptr;
    }
};

TEST_F(HelpPageTest, TheRulesStartAtTheirFirstLineAndScroll) {
    ScrollView* scroll = view();
    ASSERT_NE(scroll, nullptr);
    Node* content = scroll->getContent();
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->getChildrenCount(), 1u);
    auto* text = dynamic_cast<Label*>(content->getChildren().front().get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), HelpLayer::getHelpText());
    // rfind with position 0 can match only at the very start, so this is a "starts with" check.
    EXPECT_EQ(text->getString().rfind("【游戏介绍】", 0), 0u);
    EXPECT_GT(content->getContentSize().height, scroll->getViewSize().height);
    // The first line shows at the smallest offset; moving on to later lines raises the offset.
    EXPECT_FLOAT_EQ(scroll->getContentOffsetY(), scroll->getMinOffsetY());

    // A finger moving up pulls the text up: lower lines come into view.
    drag(viewPoint(0.5f, 0.2f), viewPoint(0.5f, 0.8f));
    settle(2.0);
    EXPECT_GT(scroll->getContentOffsetY(), scroll->getMinOffsetY());
    EXPECT_LE(scroll->getContentOffsetY(), scroll->getMaxOffsetY());
    // And down again, no further than the first line.
    for (int i = 0; i < 4; ++i) drag(viewPoint(0.5f, 0.9f), viewPoint(0.5f, 0.1f));
    // The four drags pull back 3.2 view heights against the 0.6 dragged before, so it is the limit
    // that stops the text.
    settle(2.0);
    EXPECT_FLOAT_EQ(scroll->getContentOffsetY(), scroll->getMinOffsetY());
}

TEST_F(HelpPageTest, TheTextFitsThePanel) {
    const Size panel = helpLayer()->getContentPanel()->getContentSize();
    EXPECT_FLOAT_EQ(panel.width, 854.0f - 20.0f);
    // The view fills the panel within its frame, so the text never runs over the frame.
    EXPECT_EQ(view()->getViewSize(),
              Size(panel.width - 2 * HelpLayer::kFrameInsetX, panel.height - 2 * HelpLayer::kFrameInsetY));
    EXPECT_EQ(view()->getPosition(), Vec2(HelpLayer::kFrameInsetX, HelpLayer::kFrameInsetY));
    auto* text = dynamic_cast<Label*>(view()->getContent()->getChildren().front().get());
    EXPECT_FLOAT_EQ(text->getWrapWidth(), panel.width - 60);
}

TEST_F(HelpPageTest, BackButtonReturnsHome) {
    MenuItem* back = backButton();
    ASSERT_NE(back, nullptr);
    // Drops the click of the tap that opened the page, so the one counted below is the back
    // button's.
    backend_->clearRecordings();
    tap(back);
    settle();
    EXPECT_NE(homeLayer(), nullptr);
    EXPECT_EQ(clickCount(), 1);
}

TEST_F(HelpPageTest, BackKeyReturnsHomeWithoutNotices) {
    pressBack();
    settle();
    ASSERT_NE(homeLayer(), nullptr);
    EXPECT_EQ(findOnScene<HomeNoticeLayer>(), nullptr);
    // Back on the help page never asks the host to exit.
    EXPECT_TRUE(host_->calls.empty());
}

TEST_F(HelpPageTest, OtherKeysDoNothing) {
    backend_->injectKeyUp(KeyCode::Enter);
    backend_->injectKeyUp(KeyCode::Space);
    engine_->advance();
    settle();
    EXPECT_NE(helpLayer(), nullptr);
}

}  // namespace
