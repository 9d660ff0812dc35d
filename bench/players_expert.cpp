// One expert decision at the default budget, on seeded positions: a lead or an answer to a single,
// at the start of a deal (26 cards in every hand) and late in it (six cards in every hand). The
// search's threads are the range's second value.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <stop_token>
#include <vector>

#include "players/ExpertSearch.h"
#include "players/PlayerDiagnostics.h"
#include "rules/DDZCardMgr.h"
#include "rules/GameRandom.h"

namespace {
constexpr int kPositions = 16;

// A seeded deal cut to `handSize` cards a seat, the rest played; seat 1 decides. On an answer,
// seat 2's single (one of the played cards) stands on the table.
ExpertPosition makePosition(uint64_t seed, int handSize, bool answer) {
    static DDZCardMgr deck;
    deck.initCardSet();
    std::vector<int> order(DDZCardMgr::kCardCount);
    for (int i = 0; i < DDZCardMgr::kCardCount; ++i) order[static_cast<std::size_t>(i)] = i;
    GameRandom random(seed);
    for (std::size_t i = order.size(); i > 1; --i) {
        std::swap(order[i - 1], order[static_cast<std::size_t>(random.below(static_cast<int>(i)))]);
    }
    ExpertPosition position;
    position.seat = 1;
    for (int seat = 0; seat < 4; ++seat) {
        auto begin = order.begin() + seat * handSize;
        if (seat == 1) {
            position.ownHand.assign(begin, begin + handSize);
        } else {
            position.unseen.insert(position.unseen.end(), begin, begin + handSize);
        }
        position.handCounts[static_cast<std::size_t>(seat)] = handSize;
    }
    if (answer) {
        const int card = order[static_cast<std::size_t>(4 * handSize)];
        const int score = deck.getMasterCards()[static_cast<std::size_t>(card)]->getScore();
        position.leader = 2;
        position.lastPlay.cards = {card};
        position.lastPlay.replaceScores = {0};
        position.lastPlay.type = CardComboType::Single;
        position.lastPlay.firstScore = score;
        position.lastPlay.lastScore = score;
        position.lastPlay.cardCount = 1;
    }
    return position;
}

void decide(benchmark::State& state, int handSize, bool answer) {
    PlayerDiagnostics::setSink({});
    std::vector<ExpertPosition> positions;
    for (int i = 0; i < kPositions; ++i)
        positions.push_back(makePosition(100 + static_cast<uint64_t>(i), handSize, answer));
    ExpertSearch search;
    search.setThreadCount(static_cast<int>(state.range(0)));
    std::size_t next = 0;
    std::size_t candidates = 0;
    for (auto _ : state) {
        const ExpertSearch::Result result = search.search(positions[next], 7 + next, std::stop_token());
        candidates += result.moves.size();
        benchmark::DoNotOptimize(result.chosen);
        next = (next + 1) % positions.size();
    }
    state.counters["candidates"] =
        benchmark::Counter(static_cast<double>(candidates), benchmark::Counter::kAvgIterations);
}

void BM_ExpertLeadEarly(benchmark::State& state) {
    decide(state, 26, false);
}
void BM_ExpertFollowEarly(benchmark::State& state) {
    decide(state, 26, true);
}
void BM_ExpertLeadLate(benchmark::State& state) {
    decide(state, 6, false);
}
void BM_ExpertFollowLate(benchmark::State& state) {
    decide(state, 6, true);
}

}  // namespace

BENCHMARK(BM_ExpertLeadEarly)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExpertFollowEarly)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExpertLeadLate)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExpertFollowLate)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
