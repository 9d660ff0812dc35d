// What a sprite hands the backend: two triangles in window pixels with the right texture
// corners, mirrored when flipped, tinted by its colour and opacity.
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineTestBench.h"
#include "engine/LayerColor.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

struct Box {
    float minX, minY, maxX, maxY;
};

Box boxOf(const DrawBatch& batch) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const DrawVertex& v : batch.vertices) {
        b.minX = std::min(b.minX, v.x);
        b.maxX = std::max(b.maxX, v.x);
        b.minY = std::min(b.minY, v.y);
        b.maxY = std::max(b.maxY, v.y);
    }
    return b;
}

// The texture corner used at the window-pixel corner (x, y) of a batch.
Vec2 uvAt(const DrawBatch& batch, float x, float y) {
    for (const DrawVertex& v : batch.vertices)
        if (std::abs(v.x - x) < 1e-3f && std::abs(v.y - y) < 1e-3f) return {v.u, v.v};
    ADD_FAILURE() << "no corner at " << x << ", " << y;
    return {};
}

class SpriteDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        bench.writePng("images/card.png", 192, 116);
        scene = Scene::create();
        bench.engine().getDirector().runWithScene(scene);
        card = Sprite::createWithFile("images/card.png", Rect(96, 0, 96, 116));
        card->setPosition(100, 100);
        scene->addChild(card);
    }
    const DrawBatch& drawOne() {
        bench.engine().advance();
        const auto& batches = bench.backend().getLastFrameBatches();
        EXPECT_EQ(batches.size(), 1u);
        return batches.front();
    }
    EngineTestBench bench;
    RefPtr<Scene> scene;
    RefPtr<Sprite> card;
};

TEST_F(SpriteDrawing, TwoTrianglesAtItsPlaceInWindowPixels) {
    const DrawBatch& batch = drawOne();
    ASSERT_EQ(batch.vertices.size(), 6u);
    const Box b = boxOf(batch);
    // Centre (100, 100) in design points, y up; the window's y runs down from 480.
    EXPECT_FLOAT_EQ(b.minX, 52.0f);
    EXPECT_FLOAT_EQ(b.maxX, 148.0f);
    EXPECT_FLOAT_EQ(b.minY, 480.0f - 158.0f);
    EXPECT_FLOAT_EQ(b.maxY, 480.0f - 42.0f);
    EXPECT_NE(batch.texture, 0u);
    // The right half of the picture: u from 0.5 to 1, top-left texture origin.
    EXPECT_EQ(uvAt(batch, 52, 322), Vec2(0.5f, 0.0f));
    EXPECT_EQ(uvAt(batch, 148, 438), Vec2(1.0f, 1.0f));
}

TEST_F(SpriteDrawing, FlippingMirrorsTheTextureNotThePlace) {
    card->setFlippedX(true);
    const DrawBatch& batch = drawOne();
    EXPECT_EQ(uvAt(batch, 52, 322), Vec2(1.0f, 0.0f));
    EXPECT_EQ(uvAt(batch, 148, 322), Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(boxOf(batch).minX, 52.0f);
}

TEST_F(SpriteDrawing, ColourAndOpacityTintEveryCorner) {
    card->setColor({128, 128, 128});
    card->setOpacity(50);
    const DrawBatch& batch = drawOne();
    for (const DrawVertex& v : batch.vertices) {
        EXPECT_EQ(v.r, 128);
        EXPECT_EQ(v.a, 50);
    }
}

TEST_F(SpriteDrawing, AHiddenOrTransparentSpriteDrawsNothing) {
    card->setOpacity(0);
    bench.engine().advance();
    EXPECT_TRUE(bench.backend().getLastFrameBatches().empty());
    card->setOpacity(255);
    card->setVisible(false);
    bench.engine().advance();
    EXPECT_TRUE(bench.backend().getLastFrameBatches().empty());
}

TEST_F(SpriteDrawing, ASecondTextureStartsANewBatchAndColourLayersDrawPlain) {
    bench.writePng("images/other.png", 8, 8);
    scene->addChild(Sprite::createWithFile("images/other.png"));
    scene->addChild(LayerColor::create({0, 0, 0, 150}), -1);
    bench.engine().advance();
    const auto& batches = bench.backend().getLastFrameBatches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].texture, 0u) << "the dimming layer, behind, untextured";
    EXPECT_EQ(batches[0].vertices[0].a, 150);
}

TEST_F(SpriteDrawing, ATrimmedRotatedFrameSitsInItsUntrimmedBox) {
    // A 30 x 60 cell stored turned a quarter clockwise at (130, 4) of a 256 x 256 sheet, cut
    // from a 34 x 66 picture and shifted by (1, -2).
    bench.writePng("images/sheet.png", 256, 256);
    Texture* sheet = bench.engine().getTextureCache().addImage("images/sheet.png");
    auto frame = SpriteFrame::createWithTexture(sheet, Rect(130, 4, 30, 60), true, {1, -2}, {34, 66});
    auto tip = Sprite::createWithSpriteFrame(frame.get());
    tip->setAnchorPoint({0, 0});
    tip->setPosition(0, 0);
    card->removeFromParent();
    scene->addChild(tip);
    const DrawBatch& batch = drawOne();
    const Box b = boxOf(batch);
    // Trimmed box: x from (34 - 30) / 2 + 1 = 3 to 33, y from (66 - 60) / 2 - 2 = 1 to 61.
    EXPECT_FLOAT_EQ(b.minX, 3.0f);
    EXPECT_FLOAT_EQ(b.maxX, 33.0f);
    EXPECT_FLOAT_EQ(b.maxY, 480.0f - 1.0f);
    EXPECT_FLOAT_EQ(b.minY, 480.0f - 61.0f);
    // The picture's top-left corner is the stored cell's top-right one.
    EXPECT_EQ(uvAt(batch, 3, 480 - 61), Vec2(190.0f / 256.0f, 4.0f / 256.0f));
    // Its bottom-left corner is the stored cell's top-left one.
    EXPECT_EQ(uvAt(batch, 3, 480 - 1), Vec2(130.0f / 256.0f, 4.0f / 256.0f));
}

TEST(RendererClip, NestedClipsIntersectInWindowPixels) {
    HeadlessBackend backend;
    Transform designToPixels;
    designToPixels.d = -1;
    designToPixels.ty = 480;
    {
        Renderer renderer(backend, designToPixels);
        renderer.pushClip(Transform::identity(), Rect(10, 10, 100, 100));
        renderer.pushClip(Transform::identity(), Rect(50, 0, 200, 50));
        renderer.drawRect(Transform::identity(), Rect(0, 0, 5, 5), {255, 255, 255, 255});
        renderer.popClip();
        renderer.popClip();
        renderer.drawRect(Transform::identity(), Rect(0, 0, 5, 5), {255, 255, 255, 255});
    }
    const auto& batches = backend.getLastFrameBatches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].clip, (PixelClip{50, 430, 60, 40}));
    EXPECT_FALSE(batches[1].clip.isEnabled());
}

}  // namespace
