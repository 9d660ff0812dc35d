// Engine core hot paths, headless (no window): what a frame of the table costs the engine
// itself, before any backend drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace {

// A headless engine with one 96 x 116 card picture in a private asset folder.
struct BenchEngine {
    BenchEngine() {
        // The raw pointer is taken before ownership moves into the engine, so the benchmarks can
        // still read the backend's counters. It owns nothing and is valid only while engine lives.
        auto headless = std::make_unique<HeadlessBackend>();
        backend = headless.get();
        engine = std::make_unique<Engine>(std::move(headless));
        folder = std::filesystem::temp_directory_path() / "quillmoor-bench-engine-core";
        std::filesystem::create_directories(folder);
        // The explicit length of 29 is required because the text contains zero bytes: built from
        // the literal alone, the string would stop after the 8 signature bytes. The 29 are 8 of
        // signature, 4 of chunk length, 4 of chunk name and 13 of header fields, with 0x60 = 96
        // and 0x74 = 116 as width and height. No pixel data follows.
        std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x60\0\0\0\x74\x08\x06\0\0\0", 29);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anything can load the picture.
        std::ofstream(folder / "card.png", std::ios::binary) << png;
        engine->getFiles().setAssetRoot(folder.string());
        scene = Scene::create();
        engine->getDirector().runWithScene(scene);
    }
    HeadlessBackend* backend = nullptr;
    std::unique_ptr<Engine> engine;
    std::filesystem::path folder;
    // Declared after engine and therefore destroyed before it, so this reference is dropped while
    // the engine still exists.
    RefPtr<Scene> scene;
};

// The table at its busiest: a 27-card hand, four seats' plays, portraits and labels.
void BM_DrawTableScene(benchmark::State& state) {
    BenchEngine bench;
    auto layer = Layer::create();
    bench.scene->addChild(layer);
    const int cards = static_cast<int>(state.range(0));
    // Cards fill rows of 27: card 30 lands in column 3 of row 1, at x = 175, y = 120. The second
    // argument of addChild falls from 1000 to 501 for 500 cards, opposite to the order of adding.
    for (int i = 0; i < cards; ++i) {
        auto card = Sprite::createWithFile("card.png");
        card->setPosition(100.0f + 25.0f * static_cast<float>(i % 27),
                          80.0f + 40.0f * static_cast<float>(i / 27));
        card->setScale(0.8f);
        layer->addChild(card, 1000 - i);
    }
    for (int i = 0; i < 20; ++i) {
        auto label = Label::createWithSystemFont("小诸葛 1000", "Arial", 15);
        label->setPosition(40.0f * static_cast<float>(i), 400);
        layer->addChild(label);
    }
    Director& director = bench.engine->getDirector();
    for (auto _ : state) {
        // Nothing in the loop changes the scene, so each frame has to ask for its redraw
        // explicitly.
        director.requestRedraw();
        director.drawFrame();
    }
    // Only cards count as items; the 20 labels are drawn too, so they weigh more on the per-item
    // figure when there are few cards.
    state.SetItemsProcessed(state.iterations() * cards);
    state.counters["triangles/frame"] = static_cast<double>(bench.backend->getDrawnTriangleCount()) /
                                        static_cast<double>(director.getFrameCount());
}
BENCHMARK(BM_DrawTableScene)->Arg(27)->Arg(108)->Arg(500);

// Many nodes with endless eased sways, as the home screen's blossoms and ripples run.
void BM_StepActions(benchmark::State& state) {
    BenchEngine bench;
    const int nodes = static_cast<int>(state.range(0));
    for (int i = 0; i < nodes; ++i) {
        auto node = Node::create();
        bench.scene->addChild(node);
        // The two turns of -100 and 100 cancel out, so the sway repeats from the same angle every
        // 6.4 s, while the second action runs beside it.
        node->runAction(
            RepeatForever::create(Sequence::create({EaseInOut::create(RotateBy::create(3.2, -100), 3),
                                                    EaseInOut::create(RotateBy::create(3.2, 100), 3)})));
        node->runAction(RepeatForever::create(MoveBy::create(1.0, {1, 0})));
    }
    Scheduler& scheduler = bench.engine->getScheduler();
    // Steps the scheduler directly by a fixed 1/60 s, so no drawing is timed and the simulated
    // time does not depend on the machine's speed.
    for (auto _ : state) scheduler.update(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * nodes * 2);
}
BENCHMARK(BM_StepActions)->Arg(10)->Arg(100)->Arg(1000);

// A tap that falls through layers of refusing listeners to the bottom one.
void BM_TouchThroughLayers(benchmark::State& state) {
    BenchEngine bench;
    const int layers = static_cast<int>(state.range(0));
    int claimed = 0;
    for (int i = 0; i < layers; ++i) {
        auto layer = Layer::create();
        bench.scene->addChild(layer, i);
        auto listener = TouchListener::create();
        const bool bottom = i == 0;
        // bottom is captured by value because it ends with this turn of the loop; claimed is
        // shared by reference and outlives the loop.
        listener->onTouchBegan = [bottom, &claimed](const Touch&) {
            if (bottom) ++claimed;
            return bottom;
        };
        listener->onTouchEnded = [](const Touch&) {};
        layer->addTouchListener(listener);
        for (int c = 0; c < 30; ++c) layer->addChild(Node::create());
    }
    InputDispatcher& input = bench.engine->getInput();
    for (auto _ : state) {
        // Each press is paired with a release of the same touch id, so no touch is still held when
        // the next iteration starts.
        input.dispatchTouchDown(0, {400, 100});
        input.dispatchTouchUp(0, {400, 100});
    }
    benchmark::DoNotOptimize(claimed);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TouchThroughLayers)->Arg(3)->Arg(10)->Arg(30);

// The timers of a deal: 27 steps of the hand and three portraits counting up, over 3 s.
void BM_DealTimers(benchmark::State& state) {
    BenchEngine bench;
    auto layer = Layer::create();
    bench.scene->addChild(layer);
    long calls = 0;
    for (auto _ : state) {
        // With a 0.1 s delay, 27 gaps of 0.08 s end at 2.26 s and the counters' 26 gaps of 0.07 s
        // at 1.92 s. Both fit in the 3 s advance, so the same keys can be scheduled again in the
        // next iteration.
        layer->schedule(
            "deal", [&calls](float) { ++calls; }, 0.08f, 27, 0.1f);
        for (int seat = 0; seat < 3; ++seat)
            layer->schedule(
                "count" + std::to_string(seat), [&calls](float) { ++calls; }, 0.07f, 26, 0.1f);
        bench.engine->advance(3.0);
    }
    benchmark::DoNotOptimize(calls);
    // Items are the callbacks that really ran, not a number worked out from the schedule.
    state.SetItemsProcessed(calls);
}
BENCHMARK(BM_DealTimers);

}  // namespace

BENCHMARK_MAIN();
