#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "HomeTestBench.h"
#include "home/DDZSignLayer.h"
#include "home/HelpLayer.h"
#include "home/HelpScene.h"

namespace {

// Looks at the frames drawn during each scene change that starts on the home screens: half-way
// through a slide the new scene's background is half in from its side; early in a fade a
// see-through black veil covers the old scene.
class SceneTransitionTest : public HomeTestBench {
protected:
    void SetUp() override {
        HomeTestBench::SetUp();
        runHome();
    }

    // Lets steps of 0.05 s pass inside a 0.5 s transition (5: half-way).
    void intoTransition(int steps) {
        for (int i = 0; i < steps; ++i) engine_->advance(0.05);
        ASSERT_TRUE(engine_->getDirector().isInTransition());
    }
    // The left edge (design points) of the picture's drawing in the last frame, or NaN.
    float drawnLeftEdge(const char* picture) const {
        Texture* texture = engine_->getTextureCache().getTextureForKey(picture);
        float left = std::numeric_limits<float>::quiet_NaN();
        if (texture == nullptr) return left;
        for (const DrawBatch& batch : backend_->lastFrame) {
            if (batch.texture != texture->getId()) continue;
            for (const DrawVertex& v : batch.vertices) left = std::isnan(left) ? v.x : std::min(left, v.x);
        }
        return left / engine_->getDirector().getContentScale();
    }
    // True when the frame ends with a see-through black veil (the last triangles drawn).
    bool endsWithBlackVeil() const {
        if (backend_->lastFrame.empty()) return false;
        const DrawBatch& last = backend_->lastFrame.back();
        if (last.texture != 0 || last.vertices.empty()) return false;
        const DrawVertex& v = last.vertices.back();
        return v.r == 0 && v.g == 0 && v.b == 0 && v.a > 0 && v.a < 255;
    }
};

TEST_F(SceneTransitionTest, RoomsFadeToTheTable) {
    tap(homeLayer()->getRoomMenu()->getItems().at(0));
    intoTransition(3);
    EXPECT_TRUE(endsWithBlackVeil());
    settle();
    EXPECT_NE(dynamic_cast<TableStandIn*>(running()), nullptr);
}

TEST_F(SceneTransitionTest, TheSignInShortcutFadesToTheTable) {
    homeLayer()->onMenuItemSign(nullptr);
    DDZSignLayer* dialog = findOnScene<DDZSignLayer>();
    dialog->onControlEventsSign(nullptr, ControlEvent::TouchUpInside);
    dialog->onControlEventsSign(nullptr, ControlEvent::TouchUpInside);
    intoTransition(3);
    EXPECT_TRUE(endsWithBlackVeil());
}

TEST_F(SceneTransitionTest, HelpMovesInFromTheRightAndHomeFromTheLeft) {
    tap(homeLayer()->getPanelMenu()->getItems().at(1));
    intoTransition(5);
    EXPECT_FALSE(endsWithBlackVeil());
    EXPECT_NEAR(drawnLeftEdge("images/home_bg.png"), 427.0f, 120.0f);
    settle();
    ASSERT_NE(dynamic_cast<HelpScene*>(running()), nullptr);

    pressBack();
    intoTransition(5);
    EXPECT_NEAR(drawnLeftEdge("images/common_bg.png"), -427.0f, 120.0f);
    settle();
    EXPECT_NE(homeLayer(), nullptr);
}

}  // namespace
