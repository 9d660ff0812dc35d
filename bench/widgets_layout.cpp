// Costs of the widgets where a screen is built or touched: breaking a notice body of about a
// hundred characters into lines (with a per-character measure standing in for the font), and
// one tap on a menu of four items, dispatched through the headless engine.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"
#include "engine/widgets/RichTextLayout.h"

namespace {

Size measureByCharacters(const RichTextFont& font, std::string_view text) {
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence. It is at least 1, so the loop moves on
        // even over a stray continuation byte.
        const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        width += n > 1 ? font.fontSize : font.fontSize * 0.55f;
        i += n;
    }
    return Size(width, font.fontSize * 1.2f);
}

void BM_RichTextNoticeLayout(benchmark::State& state) {
    const std::vector<std::string> texts = {
        "欢迎使用这款游戏，本游戏适用于18+年龄，如果您已满18+，请仔细阅读",
        "《用户协议》",
        "《隐私政策》",
        ", 本游戏禁止任何形式的赌博行为，祝您游戏愉快!",
    };
    // One font for each text, so the two lists stay the same length when a text is added.
    const std::vector<RichTextFont> fonts(texts.size(), RichTextFont{"Arial", 30.0f});
    for (auto _ : state) {
        RichTextLayout::Result result =
            RichTextLayout::layOut(texts, fonts, 530.0f, TextAlign::Left, measureByCharacters);
        // Keeps the optimizer from dropping a layout whose result is not read.
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_RichTextNoticeLayout);

void BM_MenuTapDispatch(benchmark::State& state) {
    auto backendOwner = std::make_unique<HeadlessBackend>();
    // Taken before the move below empties backendOwner; the loop injects touches through it.
    HeadlessBackend* backend = backendOwner.get();
    Engine engine(std::move(backendOwner));
    RefPtr<Scene> scene = Scene::create();
    engine.getDirector().runWithScene(scene);
    int taps = 0;
    RefPtr<Menu> menu = Menu::create();
    for (int i = 0; i < 4; ++i) {
        RefPtr<Node> look = Node::create();
        look->setContentSize(Size(150, 60));
        menu->addItem(
            MenuItemSprite::createWithNodes(look, nullptr, nullptr, [&taps](MenuItem*) { ++taps; }));
    }
    menu->alignItemsHorizontallyWithPadding(20.0f);
    menu->setPosition(427, 240);
    scene->addChild(menu);
    // Runs one frame before timing starts, so its cost stays out of the loop.
    engine.advance();
    for (auto _ : state) {
        // Down and up share one point and one touch id, so each pass is a complete tap.
        backend->injectTouchDown(0, 520, 240);
        backend->injectTouchUp(0, 520, 240);
        engine.handlePendingEvents();
    }
    // A total over the timed loop; zero would mean that no tap reached an item's callback.
    state.counters["taps"] = taps;
}
BENCHMARK(BM_MenuTapDispatch);

}  // namespace

BENCHMARK_MAIN();
