// Every home-side screen, laid out again when the window changes size, shows its parts where
// a screen built at that size shows them: the home screen under its launch notice, the
// sign-in, settings and alert dialogs over it, and the help page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "HomeTestBench.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "home/AlertDialog.h"
#include "home/HelpLayer.h"
#include "home/HelpScene.h"

namespace {

// One drawn node as the player sees it: its kind and its box on the screen (world points).
struct PlacedNode {
    std::string kind;
    Rect box;
};

// A screen to open over a fresh run: returns after the screen has settled.
struct ScreenCase {
    const char* name;
    std::function<void(class ScreenRelayoutTest&)> open;
};

struct WindowCase {
    int width;
    int height;
};

class ScreenRelayoutTest : public HomeTestBench,
                           public ::testing::WithParamInterface<std::tuple<ScreenCase, WindowCase>> {
public:
    void openHome(bool withNotice) {
        runHome(withNotice);
        settle();
    }
    void openHelp() {
        engine_->getDirector().runWithScene(HelpScene::create());
        settle();
    }
    void openOnHome(const std::function<void(DDZHomeLayer&)>& open) {
        runHome();
        settle();
        open(*homeLayer());
        settle();
    }
    void addAlert() {
        if (RefPtr<AlertDialog> alert = AlertDialog::createWithCB({}, {})) {
            alert->setContext("您的金币不足！");
            running()->addChild(alert);
        }
    }

    // The visible nodes with their screen boxes, in drawing order. Nodes moving on their own
    // (blossoms, ripples, animations) and what hangs from them are left out: they are where
    // their own time puts them.
    std::vector<PlacedNode> placedNodes() const {
        std::vector<PlacedNode> placed;
        collect(*running(), placed);
        return placed;
    }

private:
    static void collect(Node& node, std::vector<PlacedNode>& placed) {
        if (!node.isVisible() || node.getNumberOfRunningActions() > 0) return;
        const Size size = node.getContentSize();
        const Vec2 low = node.convertToWorldSpace(Vec2(0.0f, 0.0f));
        const Vec2 high = node.convertToWorldSpace(Vec2(size.width, size.height));
        placed.push_back({typeid(node).name(), Rect(low, Size(high.x - low.x, high.y - low.y))});
        for (const auto& child : node.getChildren()) collect(*child, placed);
    }
};

void expectSamePlaces(const std::vector<PlacedNode>& resized, const std::vector<PlacedNode>& fresh) {
    ASSERT_EQ(resized.size(), fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(resized[i].kind, fresh[i].kind) << "node " << i;
        const Rect& a = resized[i].box;
        const Rect& b = fresh[i].box;
        EXPECT_NEAR(a.origin.x, b.origin.x, 0.5f) << "node " << i << " " << fresh[i].kind;
        EXPECT_NEAR(a.origin.y, b.origin.y, 0.5f) << "node " << i << " " << fresh[i].kind;
        EXPECT_NEAR(a.size.width, b.size.width, 0.5f) << "node " << i << " " << fresh[i].kind;
        EXPECT_NEAR(a.size.height, b.size.height, 0.5f) << "node " << i << " " << fresh[i].kind;
    }
}

TEST_P(ScreenRelayoutTest, AResizedScreenMatchesOneBuiltAtThatSize) {
    const auto& [screen, window] = GetParam();
    backend_->injectResize(1280, 720);
    engine_->advance();
    screen.open(*this);
    backend_->injectResize(window.width, window.height);
    settle();
    const std::vector<PlacedNode> resized = placedNodes();

    // The same screen built afresh at the new size.
    engine_->getDirector().replaceScene(Scene::create());
    settle();
    screen.open(*this);
    const std::vector<PlacedNode> fresh = placedNodes();
    expectSamePlaces(resized, fresh);
    EXPECT_GT(fresh.size(), 5u) << screen.name;
}

const ScreenCase kScreens[] = {
    {"home with its launch notice", [](ScreenRelayoutTest& t) { t.openHome(true); }},
    {"sign-in",
     [](ScreenRelayoutTest& t) { t.openOnHome([](DDZHomeLayer& home) { home.onMenuItemSign(nullptr); }); }},
    {"settings",
     [](ScreenRelayoutTest& t) {
         t.openOnHome([](DDZHomeLayer& home) { home.onMenuItemSetting(nullptr); });
     }},
    {"alert", [](ScreenRelayoutTest& t) { t.openOnHome([&t](DDZHomeLayer&) { t.addAlert(); }); }},
    {"age rating",
     [](ScreenRelayoutTest& t) {
         t.openOnHome([](DDZHomeLayer& home) { home.onMenuItemShiling(nullptr); });
     }},
    {"help", [](ScreenRelayoutTest& t) { t.openHelp(); }},
};
const WindowCase kWindows[] = {{1600, 1200}, {1900, 600}, {720, 1280}};

INSTANTIATE_TEST_SUITE_P(Screens, ScreenRelayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kWindows)),
                         [](const auto& testInfo) {
                             std::string name = std::get<0>(testInfo.param).name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name + "_" + std::to_string(std::get<1>(testInfo.param).width) + "x" +
                                    std::to_string(std::get<1>(testInfo.param).height);
                         });

// The help page keeps the line it showed at the top, and its last line can still be reached.
TEST_F(ScreenRelayoutTest, TheHelpTextKeepsItsPlaceAndItsLastLineAfterAResize) {
    openHelp();
    auto* help = dynamic_cast<HelpScene*>(running())->getHelpLayer();
    ScrollView* view = help->getScrollView();
    ASSERT_NE(view, nullptr);
    view->setContentOffsetY(view->getMinOffsetY() + 300.0f);
    backend_->injectResize(720, 1280);
    settle();
    EXPECT_NEAR(view->getContentOffsetY() - view->getMinOffsetY(), 300.0f, 0.01f);
    EXPECT_FLOAT_EQ(view->getViewSize().height,
                    help->getContentPanel()->getContentSize().height - 2 * HelpLayer::kFrameInsetY);
    view->scrollToBottom();
    // At the bottom, the text's last line sits inside the view, above its lower edge.
    Node* text = view->getContent()->getChildren().front().get();
    const Vec2 textBottom = text->convertToWorldSpace(Vec2(0.0f, 0.0f));
    const Vec2 viewBottom = view->convertToWorldSpace(Vec2(0.0f, 0.0f));
    EXPECT_GE(textBottom.y, viewBottom.y);
}

}  // namespace
