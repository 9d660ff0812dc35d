// Costs of the home screens: building a home scene from the store (every return from a table
// pays it), one frame of the home screen while its blossoms move (warm, and with the caches
// emptied before it), opening the settings dialog over it, and reading a sign-in run.
// Headless engine, real assets, a store in a temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/store/KeyValueStore.h"
#include "home/DDZHomeScene.h"
#include "home/SettingDialog.h"
#include "home/SignRun.h"
#include "profile/ProfileService.h"

namespace {

// A headless engine with the sheets the home screens use and a store of its own.
class HomeBench {
public:
    HomeBench() {
        EngineLog::setQuiet(true);
        auto backend = std::make_unique<HeadlessBackend>();
        engine = std::make_unique<Engine>(std::move(backend));
        engine->getFiles().setAssetRoot(QUILLMOOR_BENCH_ASSET_DIR);
        for (const char* sheet : {"images/home/room_new.plist", "images/setting_dialog.plist",
                                  "images/base_all.plist", "images/table/table.plist", "images/hua.plist"}) {
            engine->getSpriteFrameCache().addSpriteFramesWithFile(sheet);
        }
        folder =
            std::filesystem::temp_directory_path() / ("quillmoor-home-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        store = std::make_unique<KeyValueStore>(folder / "store.txt");
        store->setInt("TotalScore", 10000);
        profile = std::make_unique<ProfileService>(*store);
        profileOverride = std::make_unique<ProfileService::ScopedOverride>(*profile);
    }
    ~HomeBench() {
        engine.reset();
        profileOverride.reset();
        profile.reset();
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<ProfileService> profile;
    std::unique_ptr<ProfileService::ScopedOverride> profileOverride;
    std::filesystem::path folder;
};

// A return home: the new scene is built, replaces the old one (which is destroyed) and draws
// its first frame.
void BM_BuildHomeScene(benchmark::State& state) {
    HomeBench bench;
    bench.engine->getDirector().runWithScene(DDZHomeScene::create());
    bench.engine->advance();
    for (auto _ : state) {
        bench.engine->getDirector().replaceScene(DDZHomeScene::create());
        bench.engine->advance();
    }
}
BENCHMARK(BM_BuildHomeScene)->Unit(benchmark::kMicrosecond);

void BM_HomeAnimatedFrame(benchmark::State& state) {
    HomeBench bench;
    bench.engine->getDirector().runWithScene(DDZHomeScene::create());
    bench.engine->advance(2.0);
    for (auto _ : state) bench.engine->advance(1.0 / 60.0);
}
BENCHMARK(BM_HomeAnimatedFrame)->Unit(benchmark::kMicrosecond);

// The same frame as the game meets it: between two frames the process sleeps and other work
// takes its caches, so each frame pays for the memory it touches. A 64 MiB buffer (twice the
// last-level cache) is written between iterations, outside the timing.
void BM_HomeAnimatedFrameColdCaches(benchmark::State& state) {
    HomeBench bench;
    bench.engine->getDirector().runWithScene(DDZHomeScene::create());
    bench.engine->advance(2.0);
    std::vector<std::uint64_t> evictor(std::size_t{64} << 20 >> 3);
    std::uint64_t stamp = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++stamp;
        for (std::size_t i = 0; i < evictor.size(); i += 8) evictor[i] = stamp;
        benchmark::ClobberMemory();
        state.ResumeTiming();
        bench.engine->advance(1.0 / 60.0);
    }
}
// Emptying the caches takes far longer than the frame: a fixed count keeps the run short.
BENCHMARK(BM_HomeAnimatedFrameColdCaches)->Unit(benchmark::kMicrosecond)->Iterations(400);

void BM_OpenSettingsDialog(benchmark::State& state) {
    HomeBench bench;
    RefPtr<DDZHomeScene> scene = DDZHomeScene::create();
    bench.engine->getDirector().runWithScene(scene);
    bench.engine->advance();
    for (auto _ : state) {
        RefPtr<SettingDialog> dialog = SettingDialog::create();
        scene->addChild(dialog);
        bench.engine->advance();
        dialog->removeFromParent();
    }
}
BENCHMARK(BM_OpenSettingsDialog)->Unit(benchmark::kMicrosecond);

void BM_ReadSignRun(benchmark::State& state) {
    std::int64_t now = 1'700'000'000;
    for (auto _ : state) {
        SignRun run = SignRun::read(1'700'000'000, 14, now, 15, 3);
        benchmark::DoNotOptimize(run);
        now += 37;
    }
}
BENCHMARK(BM_ReadSignRun);

}  // namespace

BENCHMARK_MAIN();
