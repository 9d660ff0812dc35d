// Text pictures are made once per text, font, size and window scale, shared by the labels that
// show them, and released once no label does (a new window scale gives new pictures).
#include <gtest/gtest.h>

#include "EngineTestBench.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace {

class TextPictureCache : public ::testing::Test {
protected:
    void SetUp() override { bench.engine().getDirector().runWithScene(scene); }

    Label* addLabel(const char* text, const char* font, float size) {
        auto label = Label::createWithSystemFont(text, font, size);
        scene->addChild(label);
        return label.get();
    }
    TextureCache& cache() { return bench.engine().getTextureCache(); }

    EngineTestBench bench{Size(1280, 720)};
    RefPtr<Scene> scene = Scene::create();
};

TEST_F(TextPictureCache, LabelsOfTheSameTextShareOnePicture) {
    addLabel("出牌", "Arial", 20);
    addLabel("出牌", "Arial", 20);
    addLabel("出牌", "Arial", 24);     // another size
    addLabel("出牌", "Consolas", 20);  // another font
    addLabel("不出", "Arial", 20);     // another text
    bench.engine().advance();
    EXPECT_EQ(cache().getTextCount(), 4u);
    EXPECT_EQ(bench.backend().getLiveTextureCount(), 4u);
}

TEST_F(TextPictureCache, APictureNoLabelShowsIsReleased) {
    Label* label = addLabel("10000", "Arial", 20);
    bench.engine().advance();
    label->setString("10060");
    bench.engine().advance();
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().getTextCount(), 1u);
    EXPECT_EQ(bench.backend().getLiveTextureCount(), 1u);
    label->removeFromParent();
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().getTextCount(), 0u);
    EXPECT_EQ(bench.backend().getLiveTextureCount(), 0u);
}

TEST_F(TextPictureCache, ANewWindowScaleRendersAgainAndReleasesTheOldPictures) {
    addLabel("经典场", "Arial", 20);
    addLabel("经典场", "Arial", 20);
    addLabel("TotalScore", "Consolas", 15);
    bench.engine().advance();
    ASSERT_EQ(cache().getTextCount(), 2u);
    bench.backend().injectResize(2560, 1440);
    bench.engine().advance();
    EXPECT_EQ(cache().getTextCount(), 2u) << "no picture of the old scale is kept";
    EXPECT_EQ(bench.backend().getLiveTextureCount(), 2u);
}

TEST_F(TextPictureCache, ManyChangingTextsDoNotPileUp) {
    Label* label = addLabel("0", "Arial", 20);
    const int changes = EngineTestBench::scaled(1000);
    for (int i = 1; i <= changes; ++i) {
        label->setString(std::to_string(i));
        bench.engine().advance();
    }
    // Swept as it grows: what stays is bounded by the sweep's own threshold, not by the changes.
    EXPECT_LE(cache().getTextCount(), 128u);
    EXPECT_EQ(bench.backend().getLiveTextureCount(), cache().getTextCount());
}

}  // namespace
