// Text of a first screen from a fresh font library, as a launch lays it out: every label
// measured at one pixel per point, then drawn at the window's scale, in several sizes and
// fonts, Chinese and Latin mixed. Run under Xvfb or with SDL_VIDEODRIVER=offscreen.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <vector>

#include "engine/backend/sdl/SdlFontLibrary.h"
#include "engine/backend/sdl/SdlTextRenderer.h"

namespace {

struct Text {
    const char* font;
    float size;
    const char* text;
};

// Sizes and fonts in the proportions of the home screen and its notices, in the game's texts
// (the bundled Chinese face has all their characters, as it has every text of the game's).
const Text kTexts[] = {
    {"Arial", 30, "用户协议"},
    {"Arial", 20,
     "1、本游戏是是一款单机升级卡牌游戏，适用于年满16周岁及以上用户，建议未成年人在家长监护下使用游戏产品。"},
    {"Arial", 20, "《用户协议》"},
    {"Arial", 20, "《隐私政策》"},
    {"Verdana-Bold", 25, "经典场"},
    {"Arial", 20, "3、游戏中有弹出式广告，不存在任何虚拟货币与虚拟道具。"},
    {"Arial", 28, "Player"},
    {"Arial", 20, "12345678"},
    {"Consolas", 18, "Player 1"},
    {"Arial", 38, "经典场"},
    {"Arial", 18, "1万金币 ~ 无限制"},
    {"Arial", 18, "5万金币 ~ 无限制"},
    {"Arial", 18, "3000金币"},
    {"Verdana-Bold", 30, "1200金币"},
};

void BM_FirstScreenText(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        state.SkipWithError("SDL or SDL_ttf did not start");
        return;
    }
    const float windowScale = 1.349f;
    for (auto _ : state) {
        SdlFontLibrary fonts;
        fonts.setBundledFont(QUILLMOOR_BENCH_ASSET_DIR "/fonts/QuillmoorCJK-Regular.otf");
        SdlTextRenderer renderer(fonts);
        for (const Text& text : kTexts) {
            TextRequest request{text.font, text.size, text.text, 0.0f, TextAlign::Left, 1.0f};
            benchmark::DoNotOptimize(renderer.measure(request));
        }
        for (const Text& text : kTexts) {
            TextRequest request{text.font, text.size, text.text, 0.0f, TextAlign::Left, windowScale};
            SDL_Surface* picture = renderer.render(request);
            benchmark::DoNotOptimize(picture);
            SDL_FreeSurface(picture);
        }
    }
    TTF_Quit();
    SDL_Quit();
}
BENCHMARK(BM_FirstScreenText)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
