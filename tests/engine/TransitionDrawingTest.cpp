// Mid-transition frames: a fade darkens the old scene then lightens the new one; a slide moves
// the new scene in from its side while pushing the old one out.
#include <gtest/gtest.h>

#include "EngineTestBench.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"

namespace {

// A scene filled with one colour, so its batch can be told apart.
RefPtr<Scene> filledScene(std::uint8_t red) {
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({red, 0, 0, 255}));
    return scene;
}

class TransitionDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        bench.engine().getDirector().runWithScene(filledScene(1));
        bench.engine().advance();
    }
    // The left edge (window pixels) of the quad drawn opaque in the given red, or -1e9 if none.
    // Plain quads share batches, so quads are found six corners at a time.
    float leftEdgeOf(std::uint8_t red) {
        for (const DrawBatch& batch : bench.backend().getLastFrameBatches()) {
            for (std::size_t q = 0; q + 6 <= batch.vertices.size(); q += 6) {
                const DrawVertex& first = batch.vertices[q];
                if (first.r != red || first.a != 255) continue;
                float left = first.x;
                for (std::size_t i = q; i < q + 6; ++i) left = std::min(left, batch.vertices[i].x);
                return left;
            }
        }
        return -1e9f;
    }
    // The alpha of the black shade quad, or -1 when none is drawn.
    int shadeAlpha() {
        for (const DrawBatch& batch : bench.backend().getLastFrameBatches())
            for (std::size_t q = 0; q + 6 <= batch.vertices.size(); q += 6)
                if (batch.vertices[q].r == 0) return batch.vertices[q].a;
        return -1;
    }
    EngineTestBench bench;
};

TEST_F(TransitionDrawing, SlideFromRightBringsTheNewSceneFromTheRightEdge) {
    bench.engine().getDirector().replaceScene(filledScene(2), TransitionKind::SlideFromRight, 0.5f);
    bench.engine().advance(0.25);
    EXPECT_NEAR(leftEdgeOf(2), 427.0f, 1.0f);
    EXPECT_NEAR(leftEdgeOf(1), -427.0f, 1.0f);
}

TEST_F(TransitionDrawing, SlideFromLeftBringsTheNewSceneFromTheLeftEdge) {
    bench.engine().getDirector().replaceScene(filledScene(2), TransitionKind::SlideFromLeft, 0.5f);
    bench.engine().advance(0.125);
    EXPECT_NEAR(leftEdgeOf(2), -640.5f, 1.0f);
    EXPECT_NEAR(leftEdgeOf(1), 213.5f, 1.0f);
}

TEST_F(TransitionDrawing, FadeGoesThroughBlack) {
    bench.engine().getDirector().replaceScene(filledScene(2), TransitionKind::Fade, 0.5f);
    bench.engine().advance(0.125);
    EXPECT_GT(leftEdgeOf(1), -1e8f) << "the old scene is shown in the first half";
    EXPECT_NEAR(shadeAlpha(), 128, 2);
    bench.engine().advance(0.25);
    EXPECT_GT(leftEdgeOf(2), -1e8f) << "the new scene in the second half";
    EXPECT_LT(leftEdgeOf(1), -1e8f);
    EXPECT_NEAR(shadeAlpha(), 128, 2);
    bench.engine().advance(0.2);
    EXPECT_EQ(shadeAlpha(), -1) << "no shade once it is over";
}

}  // namespace
