// The table's hot paths on the headless engine: a whole deal played through the table (deal
// animation on the virtual clock, every game-thread call carried to the main thread, the human's
// turns through the table's buttons, the result dialog), the hit test of the hand, and a slide
// across it.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "TableBench.h"
#include "engine/store/DataFolder.h"
#include "rules/GameRandom.h"

namespace {

void useBenchDataFolder() {
    static const bool done = [] {
        const auto folder =
            std::filesystem::temp_directory_path() / ("quillmoor-table-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        DataFolder::setOverride(folder);
        return true;
    }();
    (void)done;
}

// One deal from the ready button to the next table: real time per deal.
void BM_TableWholeDeal(benchmark::State& state) {
    useBenchDataFolder();
    TableBench bench;
    bench.start();
    uint64_t seed = 1;
    for (auto _ : state) {
        GameRandom::shared().seed(seed++);
        if (!bench.dealHand() || !bench.playToResult() || !bench.waitForGameThread()) {
            state.SkipWithError("the deal hung");
            break;
        }
        bench.pump(1.05);
        ResultDialog* dialog = bench.resultDialog();
        if (!dialog) {
            state.SkipWithError("no result dialog");
            break;
        }
        dialog->onMenuItemCancel(nullptr);
        bench.pump(0.3);
        bench.pump(0.3);
    }
}
BENCHMARK(BM_TableWholeDeal)->Unit(benchmark::kMillisecond)->UseRealTime();

// The hand's hit test over a full hand, at points across its width and height.
void BM_TableHandHitTest(benchmark::State& state) {
    useBenchDataFolder();
    TableBench bench;
    bench.start();
    if (!bench.dealHand()) {
        state.SkipWithError("no deal");
        return;
    }
    DDZGameLayer* table = bench.layer();
    size_t found = 0;
    for (auto _ : state) {
        for (float x = 10.0f; x < 850.0f; x += 20.0f)
            for (float y = 10.0f; y < 180.0f; y += 40.0f) found += table->getTouchInHandCard({x, y});
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * 42 * 5);
}
BENCHMARK(BM_TableHandHitTest);

// A slide across ten cards and back, through the engine's touch dispatch.
void BM_TableSlide(benchmark::State& state) {
    useBenchDataFolder();
    TableBench bench;
    bench.start();
    if (!bench.dealHand()) {
        state.SkipWithError("no deal");
        return;
    }
    for (auto _ : state) {
        bench.slide(bench.stripPointOf(2), bench.stripPointOf(12), 10);
        bench.slide(bench.stripPointOf(12), bench.stripPointOf(2), 10);
    }
}
BENCHMARK(BM_TableSlide)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
