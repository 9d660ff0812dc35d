// Large windows draw pictures from their 2x variants: one of the two files is loaded, the
// content size in design points stays the plain picture's, and a resize across the threshold
// swaps the picture under every sprite that shows it.
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineTestBench.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

// One frame of 16 by 12 at (8, 4), measured in the plain 64 by 32 picture. The sheet names the
// plain file; choosing the variant is left to the texture loading.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>ready.png</key>
        <dict>
            <key>frame</key><string>{{8,4},{16,12}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{16,12}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>textureFileName</key><string>widgets.png</string>
    </dict>
</dict>
</plist>
)";

// The smallest and largest texture coordinates of a batch, as fractions of the texture.
struct Uv {
    float u0, v0, u1, v1;
};

// Takes the extremes over the vertices, so their order does not matter. The start values lie far
// outside the range of texture coordinates, so the first vertex replaces them; a batch without
// vertices would return them unchanged.
Uv uvOf(const DrawBatch& batch) {
    Uv uv{1e9f, 1e9f, -1e9f, -1e9f};
    for (const DrawVertex& v : batch.vertices) {
        uv.u0 = std::min(uv.u0, v.u);
        uv.v0 = std::min(uv.v0, v.v);
        uv.u1 = std::max(uv.u1, v.u);
        uv.v1 = std::max(uv.v1, v.v);
    }
    return uv;
}

// Must run before a test loads a picture. Each variant has exactly twice the plain picture's width
// and height, and the sheet lies in the same folder as the texture it names.
void writePictures(EngineTestBench& bench) {
    bench.writePng("images/card.png", 40, 20);
    bench.writePng("images/card@2x.png", 80, 40);
    bench.writePng("images/felt.png", 50, 30);  // no variant
    bench.writePng("images/widgets.png", 64, 32);
    bench.writePng("images/widgets@2x.png", 128, 64);
    bench.writeFile("images/widgets.plist", kSheet);
}

struct WindowCase {
    Size window;
    float pixelsPerPoint;  // of the picture that has a variant
};

TEST(PictureVariants, TheWindowsScaleChoosesOneFileAndTheSizeInPointsStays) {
    // 854 wide: 1 pixel per point; 1600: 1.87, still the plain pictures; above, the variants.
    const WindowCase cases[] = {{{854, 480}, 1.0f},
                                {{1280, 720}, 1.0f},
                                {{1600, 900}, 1.0f},
                                {{1920, 1080}, 2.0f},
                                {{2560, 1440}, 2.0f}};
    for (const WindowCase& c : cases) {
        // Adds the window's width to failure messages, which would otherwise not tell which case
        // of the loop failed.
        SCOPED_TRACE(c.window.width);
        // A new engine for each window, so no texture loaded at another scale is left in the
        // cache.
        EngineTestBench bench(c.window);
        writePictures(bench);
        TextureCache& cache = bench.engine().getTextureCache();
        Texture* card = cache.addImage("images/card.png");
        Texture* felt = cache.addImage("images/felt.png");
        ASSERT_NE(card, nullptr);
        ASSERT_NE(felt, nullptr);
        EXPECT_EQ(card->getContentSize(), Size(40, 20));
        // The scale is the window's width over 854: 1280 gives 1.5 and 1920 gives 2.25. 2560 gives
        // 3.0, yet the picture still has 2 pixels per point.
        EXPECT_EQ(card->getPixelsPerPoint(), c.pixelsPerPoint);
        // At 2 pixels per point, 40 by 20 points are the 80 by 40 pixels of the variant file.
        EXPECT_EQ(card->getPixelSize(), Size(40 * c.pixelsPerPoint, 20 * c.pixelsPerPoint));
        EXPECT_EQ(felt->getContentSize(), Size(50, 30));
        // Without a variant the plain file serves every window, so this stays 1 even where the
        // card has 2.
        EXPECT_EQ(felt->getPixelsPerPoint(), 1.0f);
        // Card and felt make two; loading both card files would make three.
        EXPECT_EQ(bench.backend().getLiveTextureCount(), 2u) << "one file per picture";
        auto sprite = Sprite::createWithTexture(card);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    }
}

TEST(PictureVariants, ASheetsFramesCutTheSamePartOfEitherTexture) {
    for (const Size window : {Size(854, 480), Size(1920, 1080)}) {
        SCOPED_TRACE(window.width);
        EngineTestBench bench(window);
        writePictures(bench);
        ASSERT_TRUE(bench.engine().getSpriteFrameCache().addSpriteFramesWithFile("images/widgets.plist"));
        auto scene = Scene::create();
        // The sprite is drawn only as part of the running scene, so the scene has to run and hold
        // the sprite before advance() produces the batch.
        bench.engine().getDirector().runWithScene(scene);
        auto sprite = Sprite::createWithSpriteFrameName("ready.png");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(16, 12));
        scene->addChild(sprite);
        bench.engine().advance();
        const auto& batches = bench.backend().getLastFrameBatches();
        // The sprite is the only thing on screen, so the one batch holds nothing but its vertices
        // and uvOf() measures just that frame.
        ASSERT_EQ(batches.size(), 1u);
        const Uv uv = uvOf(batches[0]);
        // The frame runs from 8 to 8 + 16 = 24 of 64 across and from 4 to 16 of 32 down. On the
        // variant the same fractions stand for pixels 16 to 48 of 128, so the expected numbers
        // hold for both windows.
        EXPECT_FLOAT_EQ(uv.u0, 8.0f / 64.0f);
        EXPECT_FLOAT_EQ(uv.u1, 24.0f / 64.0f);
        EXPECT_FLOAT_EQ(uv.v0, 4.0f / 32.0f);
        EXPECT_FLOAT_EQ(uv.v1, 16.0f / 32.0f);
    }
}

TEST(PictureVariants, AResizeAcrossTheThresholdSwapsThePictureInPlace) {
    EngineTestBench bench({1280, 720});
    writePictures(bench);
    auto scene = Scene::create();
    bench.engine().getDirector().runWithScene(scene);
    Texture* card = bench.engine().getTextureCache().addImage("images/card.png");
    ASSERT_NE(card, nullptr);
    auto sprite = Sprite::createWithTexture(card);
    scene->addChild(sprite);
    // Draws once with the plain picture, so that the resize meets a texture already in use.
    bench.engine().advance();
    // Kept as a value, because the Texture object stays while the id inside it changes.
    const TextureId plainId = card->getId();

    bench.backend().injectResize(2560, 1440);
    bench.engine().advance();
    // The cache must hand back the very same object, since sprites and this test keep pointers to
    // it; only the backend's id, checked below, is new.
    EXPECT_EQ(bench.engine().getTextureCache().addImage("images/card.png"), card) << "same texture";
    EXPECT_EQ(card->getPixelsPerPoint(), 2.0f);
    EXPECT_EQ(card->getPixelSize(), Size(80, 40));
    EXPECT_NE(card->getId(), plainId);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    EXPECT_EQ(bench.backend().getLiveTextureCount(), 1u) << "the plain picture was freed";
    ASSERT_EQ(bench.backend().getLastFrameBatches().size(), 1u);
    // The batch has to carry the new id, as the old one belongs to a texture that has been freed.
    EXPECT_EQ(bench.backend().getLastFrameBatches()[0].texture, card->getId());

    // The way back must work as well: the plain picture returns and the variant is released,
    // leaving one live texture again.
    bench.backend().injectResize(1280, 720);
    bench.engine().advance();
    EXPECT_EQ(card->getPixelsPerPoint(), 1.0f);
    EXPECT_EQ(card->getPixelSize(), Size(40, 20));
    EXPECT_EQ(bench.backend().getLiveTextureCount(), 1u);
}

TEST(PictureVariants, VariantNamesPutTheScaleBeforeTheExtension) {
    EXPECT_EQ(TextureCache::variantName("images/card.png", 2), "images/card@2x.png");
    // The suffix goes before the extension, and a folder with the same name as the file is left
    // alone.
    EXPECT_EQ(TextureCache::variantName("images/table/table.png", 2), "images/table/table@2x.png");
    EXPECT_EQ(TextureCache::variantName("card.png", 2), "card@2x.png");
    // Scale 1 stands for the plain picture, so the name comes back unchanged.
    EXPECT_EQ(TextureCache::variantName("images/card.png", 1), "images/card.png");
}

}  // namespace
