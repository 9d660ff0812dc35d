// A computer seat's lead and follow decisions over seeded deals, and whole deals (four seats, the
// human seat on autopilot, scoring and the card check) in every room. A decision is timed alone:
// the re-analysis that sets up each decision stays outside the measured time, so those run a
// fixed number of decisions (the set-up costs far more than the decision).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "DealSimulator.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "players/DDZAIPlayer.h"
#include "players/PlayerDiagnostics.h"
#include "players/PlayerSeats.h"
#include "rules/CardRules.h"
#include "rules/DDZCardMgr.h"
#include "rules/GameRandom.h"
#include "rules/RuleContext.h"

namespace {
using Cards = std::vector<DDZCard*>;
constexpr int kDeals = 64;

// The median of the single decisions' times, in nanoseconds, as a counter.
void reportMedian(benchmark::State& state, std::vector<double>& seconds) {
    if (seconds.empty()) return;
    std::nth_element(seconds.begin(), seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2),
                     seconds.end());
    state.counters["medianNs"] = seconds[seconds.size() / 2] * 1e9;
}

PlayMode modeOf(const benchmark::State& state) {
    return static_cast<PlayMode>(state.range(0));
}

// Four seats over their own shoe with seeded 27-card hands; seat 1's play stands on the table.
struct DecisionTable {
    DDZCardMgr shoe;
    DDZPlayerMgr seats;
    DDZJudge judge{seats, shoe};
    std::vector<std::vector<Cards>> deals;
    PlayMode mode;

    explicit DecisionTable(PlayMode playMode) : mode(playMode) {
        PlayerDiagnostics::setSink({});
        PlayerSeats::installOn(seats, &shoe);
        judge.setPlayMode(playMode);
        judge.prepare();
        GameRandom::shared().seed(20240601);
        for (int i = 0; i < kDeals; ++i) {
            shoe.resetCardSet();
            std::vector<Cards> hands;
            for (int s = 0; s < 4; ++s) hands.push_back(shoe.getHandCards());
            deals.push_back(hands);
        }
    }
    DDZAIPlayer& seat(int index) { return static_cast<DDZAIPlayer&>(*seats.getPlayers()[index]); }

    void dealAll(int deal) {
        for (int s = 0; s < 4; ++s) {
            seat(s).setPlayMode(mode);
            seat(s).dealHand(deals[deal][s]);
        }
    }
};

void BM_ComputerLead(benchmark::State& state) {
    DecisionTable table(modeOf(state));
    int deal = 0;
    std::vector<double> seconds;
    for (auto _ : state) {
        table.dealAll(deal);
        deal = (deal + 1) % kDeals;
        const auto start = std::chrono::steady_clock::now();
        table.seat(0).chooseLead();
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(table.seat(0).shotCards.cards.data());
        seconds.push_back(std::chrono::duration<double>(end - start).count());
        state.SetIterationTime(seconds.back());
    }
    reportMedian(state, seconds);
}

// Seat 0 answers seat 1's lead (an opponent) from a fresh deal.
void BM_ComputerFollow(benchmark::State& state) {
    DecisionTable table(modeOf(state));
    int deal = 0;
    std::vector<double> seconds;
    for (auto _ : state) {
        table.dealAll(deal);
        deal = (deal + 1) % kDeals;
        table.seat(1).chooseLead();
        table.seats.setLastShotPlayer(&table.seat(1));
        const auto start = std::chrono::steady_clock::now();
        table.seat(0).chooseFollow(table.seat(1).shotCards);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(table.seat(0).shotCards.cards.data());
        seconds.push_back(std::chrono::duration<double>(end - start).count());
        state.SetIterationTime(seconds.back());
    }
    reportMedian(state, seconds);
}

// A whole deal on the calling thread: one core's deals per second.
void BM_WholeDeal(benchmark::State& state) {
    PlayerDiagnostics::setSink({});
    DealSimulator simulator(modeOf(state));
    simulator.setDealThread(DealSimulator::DealThread::Calling);
    simulator.seed(7);
    for (auto _ : state) benchmark::DoNotOptimize(simulator.playDeal().humanAmount);
    state.counters["dealsPerSecond"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The same through the judge's game thread, one thread per deal, as quillmoor-sim plays them.
void BM_WholeDealOnGameThread(benchmark::State& state) {
    PlayerDiagnostics::setSink({});
    DealSimulator simulator(modeOf(state));
    simulator.seed(7);
    for (auto _ : state) benchmark::DoNotOptimize(simulator.playDeal().humanAmount);
    state.counters["dealsPerSecond"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void everyRoom(benchmark::internal::Benchmark* bench) {
    bench->ArgName("mode");
    for (int mode = 0; mode < 4; ++mode) bench->Arg(mode);
}
}  // namespace

BENCHMARK(BM_ComputerLead)->Apply(everyRoom)->UseManualTime()->Iterations(100000);
BENCHMARK(BM_ComputerFollow)->Apply(everyRoom)->UseManualTime()->Iterations(100000);
BENCHMARK(BM_WholeDeal)->Apply(everyRoom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeDealOnGameThread)->Apply(everyRoom)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
