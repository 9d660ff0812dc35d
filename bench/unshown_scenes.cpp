// Building a home scene (its blossoms start endless actions) and dropping it without showing
// it, while a home screen runs: the cost of one build and one frame must not grow with the
// number of scenes built before.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/store/KeyValueStore.h"
#include "home/DDZHomeScene.h"
#include "profile/ProfileService.h"

namespace {

class UnshownBench {
public:
    UnshownBench() {
        EngineLog::setQuiet(true);
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
        engine->getFiles().setAssetRoot(QUILLMOOR_BENCH_ASSET_DIR);
        for (const char* sheet : {"images/home/room_new.plist", "images/setting_dialog.plist",
                                  "images/base_all.plist", "images/table/table.plist", "images/hua.plist"})
            engine->getSpriteFrameCache().addSpriteFramesWithFile(sheet);
        folder = std::filesystem::temp_directory_path() /
                 ("quillmoor-unshown-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        store = std::make_unique<KeyValueStore>(folder / "store.txt");
        profile = std::make_unique<ProfileService>(*store);
        profileOverride = std::make_unique<ProfileService::ScopedOverride>(*profile);
        engine->getDirector().runWithScene(DDZHomeScene::create());
        engine->advance();
    }
    ~UnshownBench() {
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

// One unshown scene built and dropped, then one frame of the running home screen.
void BM_BuildUnshownHomeSceneAndFrame(benchmark::State& state) {
    UnshownBench bench;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DDZHomeScene::create().get());
        bench.engine->advance(1.0 / 60.0);
    }
    state.counters["heldActions"] =
        static_cast<double>(bench.engine->getScheduler().getActionManager().getHeldActionCount());
}
BENCHMARK(BM_BuildUnshownHomeSceneAndFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
