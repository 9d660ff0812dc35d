/*
 * Checks that the size of a text does not depend on what its SdlFontLibrary served before, by
 * comparing a renderer on a new library with one whose library has already been through a list of
 * sizes. Rendered surfaces must match the measured sizes too, and fonts must keep working after
 * releaseFilePages. Each library is declared before its renderer and therefore outlives it.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/backend/sdl/SdlFontLibrary.h"
#include "engine/backend/sdl/SdlTextRenderer.h"

namespace {

TextRequest request(const char* font, const char* text, float size) {
    TextRequest out;
    out.fontName = font;
    out.text = text;
    out.fontSize = size;
    return out;
}

}  // namespace

// One face serves every size of a font file: texts asked in any order of sizes measure and
// render as they would from a face opened at that size alone.
TEST(SdlFontSizes, EverySizeMeasuresAsAFreshFaceWouldInAnyOrder) {
    auto backend = openTestBackend();
    ASSERT_NE(backend, nullptr);
    struct Case {
        const char* font;
        const char* text;
    };
    const Case cases[] = {{"Arial", "Quillmoor 10000"}, {"Verdana-Bold", "Play"}, {"Arial", "欢迎使用游戏"}};
    // Goes up and down and returns to 20 twice, so a size left behind by the previous request
    // would show.
    const float sizes[] = {20, 45, 20, 30, 57, 20};
    for (const Case& c : cases) {
        for (float size : sizes) {
            SdlFontLibrary freshFonts;  // a library that has opened only this size
            SdlTextRenderer fresh(freshFonts);
            const Size expected = fresh.measure(request(c.font, c.text, size));
            // Rules out a match between two failed measurements of width 0.
            ASSERT_GT(expected.width, 0) << c.text;
            SdlFontLibrary sharedFonts;
            SdlTextRenderer shared(sharedFonts);
            // This pass ends at 20, so the request that follows usually has to switch the size
            // back.
            for (float other : sizes) shared.measure(request(c.font, c.text, other));
            EXPECT_EQ(shared.measure(request(c.font, c.text, size)), expected) << c.text << " at " << size;
            SDL_Surface* picture = shared.render(request(c.font, c.text, size));
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(Size(static_cast<float>(picture->w), static_cast<float>(picture->h)), expected)
                << c.text;
            // The surface from render belongs to the caller.
            SDL_FreeSurface(picture);
        }
    }
}

TEST(SdlFontSizes, GivingBackFilePagesKeepsFontsWorking) {
    auto backend = openTestBackend();
    ASSERT_NE(backend, nullptr);
    SdlFontLibrary fonts;
    SdlTextRenderer renderer(fonts);
    const Size before = renderer.measure(request("Arial", "你好 Quillmoor", 24));
    fonts.releaseFilePages();
    EXPECT_EQ(renderer.measure(request("Arial", "你好 Quillmoor", 24)), before);
    // A new text at a new size, so a result kept from the measurements above cannot answer it.
    EXPECT_GT(renderer.measure(request("Arial", "再见", 40)).width, 0);
}
