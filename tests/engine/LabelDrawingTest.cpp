// Labels render their text at the window's resolution and lay it in their box by alignment.
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineTestBench.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace {

// Checks where a label's picture lands on screen by measuring the vertices the backend received in
// the last frame. Each test puts a label in a running scene, advances the engine once and, where
// placement matters, reduces the single batch to its outer edges. Those edges are window pixels
// with y growing downwards, whereas labels are placed in design points with y growing upwards.
struct Span {
    float left, right, top, bottom;
};

Span spanOf(const DrawBatch& batch) {
    // Starts inside out, so the first vertex replaces all four edges; a batch without vertices
    // would keep left greater than right.
    Span s{1e9f, -1e9f, 1e9f, -1e9f};
    for (const DrawVertex& v : batch.vertices) {
        s.left = std::min(s.left, v.x);
        s.right = std::max(s.right, v.x);
        s.top = std::min(s.top, v.y);
        s.bottom = std::max(s.bottom, v.y);
    }
    return s;
}

TEST(LabelDrawing, RendersAtTheWindowsScaleAndKeepsItsDesignSize) {
    EngineTestBench bench({1708, 960});  // two pixels per design point
    auto scene = Scene::create();
    bench.engine().getDirector().runWithScene(scene);
    auto label = Label::createWithSystemFont("abcd", "Arial", 20);
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 10);
    scene->addChild(label);
    // The size stays in design points, although the text is drawn 88 x 48 pixels large.
    EXPECT_EQ(label->getContentSize(), Size(44, 24));
    bench.engine().advance();
    const auto& batches = bench.backend().getLastFrameBatches();
    ASSERT_EQ(batches.size(), 1u);
    const Span s = spanOf(batches[0]);
    // Point 10 lies at pixel 20, and 44 points cover 88 pixels. Vertically the label runs from 960
    // - 20 = 940 up to 892.
    EXPECT_FLOAT_EQ(s.left, 20.0f);
    EXPECT_FLOAT_EQ(s.right, 20.0f + 88.0f);
    EXPECT_FLOAT_EQ(s.bottom, 960.0f - 20.0f);
    EXPECT_FLOAT_EQ(s.top, 960.0f - 20.0f - 48.0f);
}

struct AlignCase {
    TextAlign align;
    float left;
};

TEST(LabelDrawing, WrappedTextSitsInItsBoxByAlignment) {
    // "ab" is 22 points wide in a 100-point box.
    const AlignCase cases[] = {
        {TextAlign::Left, 0.0f}, {TextAlign::Center, 39.0f}, {TextAlign::Right, 78.0f}};
    // The free space is 100 - 22 = 78 points: none of it goes left of the text for Left, half (39)
    // for Center, all for Right. The default window has one pixel per point, so these are pixels
    // too.
    for (const AlignCase& c : cases) {
        EngineTestBench bench;
        auto scene = Scene::create();
        bench.engine().getDirector().runWithScene(scene);
        auto label = Label::createWithSystemFont("ab", "Arial", 20, 100, c.align);
        label->setAnchorPoint({0, 0});
        scene->addChild(label);
        bench.engine().advance();
        ASSERT_EQ(bench.backend().getLastFrameBatches().size(), 1u);
        EXPECT_FLOAT_EQ(spanOf(bench.backend().getLastFrameBatches()[0]).left, c.left);
    }
}

TEST(LabelDrawing, AnEmptyLabelDrawsNothingAndChangesRedraw) {
    EngineTestBench bench;
    auto scene = Scene::create();
    bench.engine().getDirector().runWithScene(scene);
    auto label = Label::createWithSystemFont("", "Consolas", 15);
    scene->addChild(label);
    bench.engine().advance();
    EXPECT_TRUE(bench.backend().getLastFrameBatches().empty());
    // Taken after the first advance, so the difference below comes from the new text alone.
    const auto frames = bench.engine().getDirector().getFrameCount();
    label->setString("底分: 100");
    bench.engine().advance();
    EXPECT_EQ(bench.engine().getDirector().getFrameCount(), frames + 1);
    EXPECT_EQ(bench.backend().getLastFrameBatches().size(), 1u);
}

}  // namespace
