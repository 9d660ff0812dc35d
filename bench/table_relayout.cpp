// The table laid out again in the middle of a deal, as a window resize does it: every seat,
// the plays on the felt, the hand and the tool bar (the drawing of the next frame is not part of
// it). Alternates between a tall and a portrait window so every call changes the layout.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "TableBench.h"
#include "engine/store/DataFolder.h"
#include "rules/GameRandom.h"

namespace {

void useRelayoutBenchDataFolder() {
    static const bool done = [] {
        const auto folder = std::filesystem::temp_directory_path() /
                            ("quillmoor-relayout-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        DataFolder::setOverride(folder);
        return true;
    }();
    (void)done;
}

void BM_TableRelayoutInADeal(benchmark::State& state) {
    useRelayoutBenchDataFolder();
    GameRandom::shared().seed(11);
    TableBench bench;
    bench.start();
    if (!bench.dealHand() || !bench.waitForHumanTurnOrResult()) {
        state.SkipWithError("no deal");
        return;
    }
    Director& director = bench.engine().getDirector();
    const Size windows[] = {{1600.0f, 1200.0f}, {720.0f, 1280.0f}};
    std::size_t next = 0;
    for (auto _ : state) {
        director.handleWindowResized(windows[next]);
        next = 1 - next;
    }
    bench.pump();
}
BENCHMARK(BM_TableRelayoutInADeal)->Unit(benchmark::kMicrosecond);

}  // namespace
