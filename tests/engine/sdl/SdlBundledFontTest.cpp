// The game's own cut of its Chinese face draws the game's texts exactly as the installed face
// does, and anything outside the cut (or a cut that cannot be read) falls back to the latter.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/backend/sdl/SdlFontLibrary.h"
#include "engine/backend/sdl/SdlTextRenderer.h"

namespace {

const std::string kBundledFont = std::string(QUILLMOOR_ASSET_DIR) + "/fonts/QuillmoorCJK-Regular.otf";

TextRequest request(std::string font, std::string text) {
    TextRequest out;
    out.fontName = std::move(font);
    out.text = std::move(text);
    out.fontSize = 20.0f;
    out.pixelsPerPoint = 1.5f;
    return out;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<Uint32> pixels;
    bool operator==(const Picture&) const = default;
};

Picture pictureOf(SdlTextRenderer& renderer, const TextRequest& r) {
    Picture picture;
    SDL_Surface* surface = renderer.render(r);
    if (surface == nullptr) return picture;
    picture.width = surface->w;
    picture.height = surface->h;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        picture.pixels.insert(picture.pixels.end(), row, row + surface->w);
    }
    SDL_FreeSurface(surface);
    return picture;
}

// The code points above Latin-1 of one UTF-8 text (a malformed sequence is skipped).
void addWideCharacters(const std::string& text, std::set<char32_t>& out) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length == 1 || i + length > text.size()) {
            ++i;
            continue;
        }
        char32_t point = lead & (0xFF >> (length + 1));
        for (size_t k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (point > 0xFF) out.insert(point);
        i += length;
    }
}

// Every character above Latin-1 in a string literal (one that closes on its line) of the game's
// sources: what the cut must hold, found the way the asset generator finds it.
std::set<char32_t> charactersInSourceStrings() {
    std::set<char32_t> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(QUILLMOOR_SOURCE_DIR)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '"') continue;
            size_t end = i + 1;
            while (end < text.size() && text[end] != '"' && text[end] != '\n')
                end += text[end] == '\\' ? 2 : 1;
            if (end >= text.size() || text[end] != '"') continue;
            addWideCharacters(text.substr(i + 1, end - i - 1), found);
            i = end;
        }
    }
    return found;
}

class SdlBundledFont : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(backend, nullptr);
        ASSERT_NE(installedFonts.getFallbackFont(20), nullptr)
            << "a font with Chinese glyphs must be installed";
    }
    std::unique_ptr<SdlBackend> backend = openTestBackend();
    SdlFontLibrary installedFonts;
    SdlTextRenderer installed{installedFonts};
    SdlFontLibrary bundledFonts;
    SdlTextRenderer bundled{bundledFonts};
};

TEST_F(SdlBundledFont, TheGamesTextsLookAndMeasureAsWithTheInstalledFace) {
    bundledFonts.setBundledFont(kBundledFont);
    ASSERT_NE(bundledFonts.getBundledFont(20), nullptr);
    const char* texts[] = {"用户协议与隐私政策",
                           "欢迎使用Quillmoor游戏，本游戏适用于18+年龄",
                           "经典场 火拼场 千变场 劲爆场",
                           "不出 提示 出牌",
                           "本方倍数：2",
                           "小叶子"};
    for (const char* font : {"Arial", "Consolas", "Verdana-Bold"}) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(font) + " " + text);
            const TextRequest r = request(font, text);
            EXPECT_EQ(bundled.measure(r), installed.measure(r));
            const Picture picture = pictureOf(bundled, r);
            EXPECT_GT(picture.width, 0);
            EXPECT_TRUE(picture == pictureOf(installed, r));
        }
    }
}

// A text added to the game without regenerating the assets would be drawn from the installed
// face, which costs the memory the cut saves.
TEST_F(SdlBundledFont, TheCutHoldsEveryCharacterOfTheGamesStrings) {
    bundledFonts.setBundledFont(kBundledFont);
    TTF_Font* cut = bundledFonts.getBundledFont(20);
    ASSERT_NE(cut, nullptr);
    const std::set<char32_t> characters = charactersInSourceStrings();
    ASSERT_FALSE(characters.empty());
    std::string missing;
    for (char32_t point : characters) {
        if (point <= 0xFFFF && !TTF_GlyphIsProvided32(cut, point)) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X ", static_cast<unsigned>(point));
            missing += name;
        }
    }
    EXPECT_EQ(missing, "") << "regenerate the assets: tools/asset-gen/generate.py --out assets";
}

TEST_F(SdlBundledFont, CharactersOutsideTheCutComeFromTheInstalledFace) {
    bundledFonts.setBundledFont(kBundledFont);
    TTF_Font* cut = bundledFonts.getBundledFont(20);
    ASSERT_NE(cut, nullptr);
    // A player's name may hold any character; this one the game never writes itself.
    ASSERT_FALSE(TTF_GlyphIsProvided32(cut, U'龘'));
    const TextRequest r = request("Arial", "龘龍 经典场");
    EXPECT_TRUE(pictureOf(bundled, r) == pictureOf(installed, r));
}

TEST_F(SdlBundledFont, AMissingOrBrokenCutLeavesTheInstalledFace) {
    TempPath broken("broken-font.otf");
    std::ofstream(broken.str(), std::ios::binary) << "OTTO not really a font";
    for (const std::string& path : {std::string("/nonexistent/QuillmoorCJK-Regular.otf"), broken.str()}) {
        SCOPED_TRACE(path);
        SdlFontLibrary fonts;
        SdlTextRenderer renderer{fonts};
        fonts.setBundledFont(path);
        EXPECT_EQ(fonts.getBundledFont(20), nullptr);
        const TextRequest r = request("Arial", "你好 Gold");
        EXPECT_TRUE(pictureOf(renderer, r) == pictureOf(installed, r));
    }
}

}  // namespace
