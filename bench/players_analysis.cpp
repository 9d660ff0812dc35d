// The computer seat's whole analysis of a dealt 27-card hand, in each room, over a fixed set of
// seeded deals. One iteration analyses one hand; the hands cycle. Beside it, what keeping a copy
// of an analysis costs (as a search would).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "players/DDZAIPlayer.h"
#include "players/HandAnalysis.h"
#include "players/PlayerDiagnostics.h"
#include "rules/DDZCardMgr.h"
#include "rules/GameRandom.h"

// Every heap allocation of the program is counted, so the benchmark can report how many one
// analysis makes once the seat is warm (the goal is none).
namespace {
std::atomic<long> allocationCount{0};
}  // namespace

void* operator new(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// The replaced operator new allocates with malloc, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace {
using Cards = std::vector<DDZCard*>;

constexpr int kDeals = 64;

struct DealtHands {
    DDZCardMgr shoe;
    std::vector<Cards> hands;

    DealtHands() {
        PlayerDiagnostics::setSink({});
        shoe.initCardSet();
        GameRandom::shared().seed(20240601);
        for (int deal = 0; deal < kDeals; ++deal) {
            shoe.resetCardSet();
            for (int seat = 0; seat < 4; ++seat) hands.push_back(shoe.getHandCards());
        }
    }
};

DealtHands& dealtHands() {
    static DealtHands hands;
    return hands;
}

void analyseDealtHands(benchmark::State& state) {
    const auto mode = static_cast<PlayMode>(state.range(0));
    const std::vector<Cards>& hands = dealtHands().hands;
    DDZAIPlayer seat;
    seat.setPlayMode(mode);
    for (const Cards& hand : hands) seat.dealHand(hand);  // warm the record pools
    std::size_t next = 0;
    const long allocationsBefore = allocationCount.load();
    for (auto _ : state) {
        seat.dealHand(hands[next]);
        benchmark::DoNotOptimize(seat.getAnalysis().restCards.data());
        next = (next + 1) % hands.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_hand"] = static_cast<double>(allocationCount.load() - allocationsBefore) /
                                        static_cast<double>(state.iterations());
}

// The median over the hands of each hand's own analysis time (each timed over many runs).
void medianHandAnalysis(benchmark::State& state) {
    const auto mode = static_cast<PlayMode>(state.range(0));
    const std::vector<Cards>& hands = dealtHands().hands;
    DDZAIPlayer seat;
    seat.setPlayMode(mode);
    constexpr int kRunsPerHand = 200;
    std::vector<double> perHand(hands.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < hands.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            for (int run = 0; run < kRunsPerHand; ++run) {
                seat.dealHand(hands[i]);
                benchmark::DoNotOptimize(seat.getAnalysis().restCards.data());
            }
            const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
            perHand[i] = spent.count() / kRunsPerHand;
        }
    }
    std::sort(perHand.begin(), perHand.end());
    state.counters["median_us"] = perHand[perHand.size() / 2];
    state.counters["p90_us"] = perHand[perHand.size() * 9 / 10];
    state.counters["max_us"] = perHand.back();
}

// Copy assignment of a seat's analysis into a kept one that has held analyses before: it reuses
// the kept analysis's own records. One iteration copies one hand's analysis; the hands cycle.
void copyAnalysis(benchmark::State& state) {
    const auto mode = static_cast<PlayMode>(state.range(0));
    const std::vector<Cards>& hands = dealtHands().hands;
    std::vector<HandAnalysis> analyses;
    DDZAIPlayer seat;
    seat.setPlayMode(mode);
    for (const Cards& hand : hands) {
        seat.dealHand(hand);
        analyses.push_back(seat.getAnalysis());
    }
    HandAnalysis kept;
    for (const HandAnalysis& analysis : analyses) kept = analysis;  // warm the kept analysis's pools
    std::size_t next = 0;
    const long allocationsBefore = allocationCount.load();
    for (auto _ : state) {
        kept = analyses[next];
        benchmark::DoNotOptimize(kept.restCards.data());
        next = (next + 1) % analyses.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_copy"] = static_cast<double>(allocationCount.load() - allocationsBefore) /
                                        static_cast<double>(state.iterations());
}

void everyRoom(benchmark::internal::Benchmark* bench) {
    bench->ArgName("mode");
    for (int mode = 0; mode < 4; ++mode) bench->Arg(mode);
}
}  // namespace

BENCHMARK(analyseDealtHands)->Apply(everyRoom);
BENCHMARK(medianHandAnalysis)->Apply(everyRoom)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(copyAnalysis)->Apply(everyRoom);

BENCHMARK_MAIN();
