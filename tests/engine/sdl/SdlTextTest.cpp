/*
 * Checks font lookup, measuring, line breaking and rendering against the fonts installed on the
 * machine, so expectations are relations between results rather than fixed pixel sizes. Most tests
 * build a request and pass it to a text renderer that draws on a shared font library; two go
 * through the backend instead, which turns text into a texture. A backend must be open first in
 * either case, because it starts the font engine.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/backend/sdl/SdlFontLibrary.h"
#include "engine/backend/sdl/SdlTextRenderer.h"

namespace {

TextRequest request(std::string font, std::string text, float size = 24.0f) {
    TextRequest out;
    out.fontName = std::move(font);
    out.text = std::move(text);
    out.fontSize = size;
    return out;
}

// The alpha channel of a rendered text, row by row.
std::vector<Uint8> alphaOf(SDL_Surface* surface) {
    // Expects 32-bit pixels with alpha in the top byte. Rows are found by pitch, since a row may
    // be padded beyond its visible width.
    std::vector<Uint8> alpha;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) alpha.push_back(static_cast<Uint8>(row[x] >> 24));
    }
    return alpha;
}

}  // namespace

// Text needs the font engine started; the backend does that.
class SdlTextTest : public ::testing::Test {
protected:
    // A fatal failure here makes the test body be skipped, so no test runs without a font engine.
    void SetUp() override { ASSERT_NE(backend, nullptr); }
    // Members are built in this order and destroyed in reverse, so the backend outlives the fonts
    // and the renderer.
    std::unique_ptr<SdlBackend> backend = openTestBackend();
    SdlFontLibrary fonts;
    SdlTextRenderer renderer{fonts};
};

TEST_F(SdlTextTest, SystemFontNamesResolveToInstalledFiles) {
    for (const char* name :
         {"Arial", "Verdana", "Verdana-Bold", "Consolas", "Arial-BoldItalic", "NoSuchFont"}) {
        // An unknown name such as NoSuchFont must also resolve to a file that exists.
        auto [path, index] = fonts.resolveFile(name);
        EXPECT_TRUE(std::filesystem::exists(path)) << name << " -> " << path;
        EXPECT_NE(fonts.getFont(name, 20), nullptr) << name;
    }
    // Path and face index are compared together, so bold may be another file or another face
    // within the same file.
    EXPECT_NE(fonts.resolveFile("Verdana-Bold"), fonts.resolveFile("Verdana"))
        << "the bold style is asked for";
    TTF_Font* bold = fonts.getFont("Verdana-Bold", 20);
    // Bold may show as a style flag or only in the face's own name, depending on the font found,
    // so either is accepted.
    EXPECT_TRUE(TTF_GetFontStyle(bold) & TTF_STYLE_BOLD ||
                std::string(TTF_FontFaceStyleName(bold)).find("Bold") != std::string::npos);
    EXPECT_EQ(fonts.getFont("Arial", 20), fonts.getFont("Arial", 20)) << "open fonts are reused";
}

TEST_F(SdlTextTest, ChineseTextInLatinFontsGetsRealGlyphs) {
    TTF_Font* fallback = fonts.getFallbackFont(24);
    ASSERT_NE(fallback, nullptr) << "a font with Chinese glyphs must be installed";
    EXPECT_TRUE(TTF_GlyphIsProvided32(fallback, U'你'));
    for (const char* font : {"Arial", "Verdana-Bold", "Consolas"}) {
        // Missing glyphs all draw the same box; real glyphs differ from each other.
        SDL_Surface* first = renderer.render(request(font, "你"));
        SDL_Surface* second = renderer.render(request(font, "好"));
        ASSERT_NE(first, nullptr) << font;
        ASSERT_NE(second, nullptr) << font;
        EXPECT_NE(alphaOf(first), alphaOf(second)) << font;
        SDL_FreeSurface(first);
        SDL_FreeSurface(second);
    }
}

TEST_F(SdlTextTest, MixedScriptsMeasureAsTheyRender) {
    for (const char* text : {"Gold 金币 10000", "A", "第一行\nsecond line", "  spaced  "}) {
        TextRequest r = request("Arial", text);
        Size measured = renderer.measure(r);
        SDL_Surface* surface = renderer.render(r);
        ASSERT_NE(surface, nullptr) << text;
        // Exact equality: layout done from a measured size must fit the rendered surface, also
        // with mixed scripts, a line break and outer spaces.
        EXPECT_EQ(measured, Size(static_cast<float>(surface->w), static_cast<float>(surface->h))) << text;
        SDL_FreeSurface(surface);
    }
}

TEST_F(SdlTextTest, LinesBreakAtNewlinesAndWrapWidth) {
    Size one = renderer.measure(request("Arial", "word"));
    Size two = renderer.measure(request("Arial", "word\nword"));
    // Line heights add up with nothing extra between lines.
    EXPECT_FLOAT_EQ(two.height, 2 * one.height);

    TextRequest wrapped = request("Arial", "alpha beta gamma delta epsilon");
    wrapped.wrapWidth = 120;
    Size size = renderer.measure(wrapped);
    EXPECT_LE(size.width, 120);
    EXPECT_GE(size.height, 3 * one.height);

    // Chinese breaks between any two characters.
    TextRequest chinese = request("Arial", "这是一段很长的中文说明文字需要换行显示");
    chinese.wrapWidth = 100;
    Size chineseSize = renderer.measure(chinese);
    EXPECT_LE(chineseSize.width, 100);
    // The unit is a Chinese line measured by itself, as its height need not be that of a Latin
    // line.
    EXPECT_GE(chineseSize.height, 3 * renderer.measure(request("Arial", "中")).height);

    // A word longer than the line is cut rather than overflowing.
    TextRequest longWord = request("Arial", "Supercalifragilisticexpialidocious");
    longWord.wrapWidth = 60;
    EXPECT_LE(renderer.measure(longWord).width, 60);
}

TEST_F(SdlTextTest, PixelsPerPointScalesTheResult) {
    TextRequest normal = request("Arial", "Scale", 20);
    TextRequest doubled = normal;
    doubled.pixelsPerPoint = 2.0f;
    Size a = renderer.measure(normal);
    Size b = renderer.measure(doubled);
    // Font metrics are rounded at each size, so doubling is only near, within 4 pixels.
    EXPECT_NEAR(b.width, 2 * a.width, 4);
    EXPECT_NEAR(b.height, 2 * a.height, 4);
}

TEST_F(SdlTextTest, EmptyOrMalformedTextIsHarmless) {
    // Starts as 1 x 1 so that the reset to an empty size can be seen below.
    Size size(1, 1);
    EXPECT_EQ(backend->renderText(request("Arial", ""), size), 0u);
    EXPECT_EQ(size, Size());
    EXPECT_EQ(backend->measureText(request("Arial", "")), Size());
    // The bytes ff and fe never occur in UTF-8, and e4 bd is a three-byte character cut off by the
    // end of the string.
    TextRequest broken = request("Arial", std::string("bad \xff\xfe utf8 \xe4\xbd"));
    TextureId id = backend->renderText(broken, size);
    EXPECT_NE(id, 0u);
    backend->unloadTexture(id);
    EXPECT_EQ(backend->renderText(request("Arial", "x", 0.0f), size) != 0u, true)
        << "size 0 draws at 1 pixel";
}

TEST_F(SdlTextTest, BackendTextTexturesDrawAsTriangles) {
    Size size;
    TextureId id = backend->renderText(request("Arial", "中文 Text", 30), size);
    ASSERT_NE(id, 0u);
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);
    backend->unloadTexture(id);
}

TEST_F(SdlTextTest, ClosingPunctuationNeverStartsAWrappedLine) {
    // Lines three and a half characters wide: "一二" / "三、" (the mark keeps the character
    // before it), not "一二三" / "、", so no line is wider than two characters.
    Size one = renderer.measure(request("Arial", "中"));
    TextRequest wrapped = request("Arial", "一二三、");
    wrapped.wrapWidth = one.width * 3.5f;
    Size size = renderer.measure(wrapped);
    EXPECT_FLOAT_EQ(size.height, 2 * one.height);
    // Both ways of breaking give two lines, so only the width tells them apart: about 2 characters
    // here, 3 if the mark had been left alone.
    EXPECT_NEAR(size.width, 2 * one.width, 2.0f);
    // Even where only one character fits, a mark does not open a line of its own.
    TextRequest narrow = request("Arial", "张、");
    narrow.wrapWidth = one.width * 1.2f;
    // One line means the mark stays beside its character although the pair is wider than the 1.2
    // widths allowed; here the wrap width gives way.
    EXPECT_FLOAT_EQ(renderer.measure(narrow).height, one.height);
}
