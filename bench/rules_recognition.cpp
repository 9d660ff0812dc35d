// One rule check per iteration, cycling through a fixed seeded corpus of selections: half random
// handfuls of cards, half selections the rules accept, in each of the four rooms.

#include <benchmark/benchmark.h>

#include <vector>

#include "rules/CardList.h"
#include "rules/CardRules.h"
#include "rules/DDZCardMgr.h"
#include "rules/GameRandom.h"

namespace {

// Builds one set of card selections per room ahead of the timed loops, then times the rule checks
// over it. buildCorpus draws from the cards held by benchCards and pairs every accepted selection
// with an answer, and both benchmarks fetch the result through corpusFor and cycle through it. The
// corpora hold bare card pointers, so the cards have to live as long as they do.
constexpr int kCorpusSize = 2048;
constexpr int kMaxSelection = 16;

struct Corpus {
    std::vector<std::vector<DDZCard*>> leads;
    std::vector<ShotCards> tables;
    // answers[i] is played against tables[i], so the two lists have equal length. Neither lines up
    // with leads, which also holds the refused selections.
    std::vector<std::vector<DDZCard*>> answers;
};

DDZCardMgr& benchCards() {
    // Never deleted, so the card pointers in the static corpora stay valid until the program
    // exits.
    static DDZCardMgr* cards = [] {
        auto* mgr = new DDZCardMgr();
        mgr->initCardSet();
        return mgr;
    }();
    return *cards;
}

std::vector<DDZCard*> randomSelection(GameRandom& random, const std::vector<DDZCard*>& pool) {
    // Draw from a narrow band of ranks so that runs and groups come up often.
    std::vector<DDZCard*> selection;
    const int size = 1 + random.below(kMaxSelection);
    // The pool must hold more than 40 cards for this draw to have a range. Drawn cards leave the
    // band, so none comes twice, and 16 draws can't empty 40.
    const int low = random.below(static_cast<int>(pool.size()) - 40);
    std::vector<DDZCard*> band(pool.begin() + low, pool.begin() + low + 40);
    for (int i = 0; i < size; ++i) {
        const int index = random.below(static_cast<int>(band.size()));
        selection.push_back(band[static_cast<size_t>(index)]);
        band.erase(band.begin() + index);
    }
    return selection;
}

Corpus buildCorpus(PlayMode mode) {
    GameRandom random(static_cast<uint64_t>(mode) + 77);
    std::vector<DDZCard*> pool = benchCards().getMasterCards();
    CardList::sortByScore(pool);
    const RuleContext rules = RuleContext::forMode(mode);
    Corpus corpus;
    int valid = 0;
    while (static_cast<int>(corpus.leads.size()) < kCorpusSize) {
        std::vector<DDZCard*> selection = randomSelection(random, pool);
        ShotCards shot;
        std::vector<DDZCard*> probe = selection;
        const bool accepted = CardRules::isCanShotWithCard(probe, rules, shot);
        // Keep the corpus half accepted, half refused.
        if (accepted && valid * 2 >= kCorpusSize) continue;
        // Accepted selections are dropped once valid reaches 1024, refused ones once size minus
        // valid does, so the loop ends with exactly 1024 of each.
        if (!accepted && static_cast<int>(corpus.leads.size()) - valid >= kCorpusSize / 2) continue;
        valid += accepted ? 1 : 0;
        corpus.leads.push_back(selection);
        if (accepted) corpus.tables.push_back(shot);
    }
    // Answers: every accepted lead faced with random selections and other accepted leads.
    for (size_t i = 0; i < corpus.tables.size(); ++i) {
        // With 1024 tables, i = 1 takes entry 10 and i = 201 takes 1410 % 1024 = 386. The offset
        // 6i + 3 is odd, so no lead is paired with itself.
        corpus.answers.push_back(i % 2 == 0 ? randomSelection(random, pool)
                                            : corpus.tables[(i * 7 + 3) % corpus.tables.size()].cards);
    }
    return corpus;
}

const Corpus& corpusFor(PlayMode mode) {
    // The order has to match the numeric values of PlayMode, since the mode is the index. The
    // first call builds all four.
    static const Corpus corpora[] = {buildCorpus(PlayMode::Normal), buildCorpus(PlayMode::HuoPin),
                                     buildCorpus(PlayMode::QianBian), buildCorpus(PlayMode::JingBao)};
    return corpora[static_cast<int>(mode)];
}

void BM_LeadRecognition(benchmark::State& state) {
    const auto mode = static_cast<PlayMode>(state.range(0));
    const Corpus& corpus = corpusFor(mode);
    const RuleContext rules = RuleContext::forMode(mode);
    std::vector<DDZCard*> selection;
    selection.reserve(kMaxSelection);
    ShotCards shot;
    size_t next = 0;
    for (auto _ : state) {
        // No stored lead exceeds 16 cards, so this copy fits the reserved space without
        // allocating.
        selection = corpus.leads[next];
        benchmark::DoNotOptimize(CardRules::isCanShotWithCard(selection, rules, shot));
        next = next + 1 == corpus.leads.size() ? 0 : next + 1;
    }
}

void BM_FollowValidation(benchmark::State& state) {
    const auto mode = static_cast<PlayMode>(state.range(0));
    const Corpus& corpus = corpusFor(mode);
    std::vector<DDZCard*> selection;
    selection.reserve(kMaxSelection);
    ShotCards shot;
    size_t next = 0;
    for (auto _ : state) {
        // The context refers to the play to beat, so it is rebuilt each pass and its cost is part
        // of the measured time.
        const RuleContext rules = RuleContext::forMode(mode, &corpus.tables[next]);
        selection = corpus.answers[next];
        benchmark::DoNotOptimize(CardRules::isCanFollowWithCard(selection, rules, shot));
        next = next + 1 == corpus.answers.size() ? 0 : next + 1;
    }
}

void allRooms(benchmark::internal::Benchmark* bench) {
    bench->ArgName("mode");
    for (int mode = 0; mode < 4; ++mode) bench->Arg(mode);
    bench->Repetitions(5)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(BM_LeadRecognition)->Apply(allRooms);
BENCHMARK(BM_FollowValidation)->Apply(allRooms);

BENCHMARK_MAIN();
