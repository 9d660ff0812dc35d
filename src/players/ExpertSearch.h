#pragma once

#include <cstdint>
#include <stop_token>
#include <unordered_map>
#include <vector>

#include "players/ExpertPosition.h"
#include "players/RolloutTable.h"
#include "rules/ShotCards.h"

class DDZAIPlayer;
class DDZCard;

// The expert's decision: it deals the cards its seat cannot see into the other hands many times
// (consistent with the card counts and with what the passes so far showed), plays every candidate
// move out to the end of the deal in each of those deals with the classic players, and keeps the
// move whose team goes out first in the most deals, the larger mean settlement deciding between
// equal shares. It leaves the classic choice only for a move that is ahead by more than the noise
// of the estimate. (Ranking by the mean settlement alone chose worse moves at this budget, for the
// settlement too: bomb multiples make its estimate far noisier than the share of deals won.)
//
// The budget is fixed: kRolloutBudget rollouts per decision, shared out as one rollout per
// candidate in each of budget / candidates sampled deals (within kMinSamples..kMaxSamples), so a
// decision with few candidates looks at more deals; or a fixed number of deals set with
// setSamples. The deals are drawn from a seed taken from GameRandom::shared() once per decision
// and the results are summed in sample order, so the same seed and position give the same move
// whatever the thread count.
//
// One search per seat; choose() runs on the seat's game thread, and its rollouts on a few threads
// of the shared SearchPool, each on a private RolloutTable.
class ExpertSearch {
public:
    static constexpr int kRolloutBudget = 1536;
    static constexpr int kMinSamples = 32;
    static constexpr int kMaxSamples = 384;
    // How many standard errors a move must be ahead of the classic choice to replace it.
    static constexpr double kMargin = 1.0;

    ExpertSearch();
    ~ExpertSearch();

    // Deals per decision; 0 (the default) shares out the rollout budget.
    void setSamples(int count);
    int getSamples() const { return samples; }
    // The deals a decision with `candidates` moves looks at.
    std::size_t countSamples(std::size_t candidates) const;
    // Threads per decision, the calling one included: 1 to SearchPool::kMaxThreads (fewer when
    // the pool has fewer workers, as on a machine with fewer cores). Default: the most. The pool
    // starts with the first search, so a seat that never searches starts no thread.
    void setThreadCount(int count);
    int getThreadCount() const { return threads; }

    // Chooses `seat`'s lead (`last` null) or its answer to `last`, the play standing on the table.
    // True with `choice` holding the play on the seat's own cards as the rules record it (no
    // cards: a pass); false when the position cannot be read (the caller then plays as the
    // classic seat). Once `stop` is requested it returns at once with the classic choice.
    bool choose(DDZAIPlayer& seat, const ShotCards* last, const std::stop_token& stop, ShotCards& choice);

    // What a search of one position found: the candidates (the classic choice first) and the one
    // chosen (0 also when the search was stopped).
    struct Result {
        std::vector<ExpertPosition::Play> moves;
        std::size_t chosen = 0;
    };
    // The search itself, on a position already read; `seed` gives every sample's deal.
    Result search(const ExpertPosition& position, std::uint64_t seed, const std::stop_token& stop);

    // Forgets the passes seen, for a new deal.
    void startDeal();

    // The number of candidates of the last decision (0 before any).
    std::size_t getLastCandidateCount() const { return lastCandidates; }

private:
    bool readPosition(DDZAIPlayer& seat, const ShotCards* last, ExpertPosition& position);
    void notePasses(ExpertPosition& position);
    int indexOf(const DDZCard* card) const;
    static std::size_t pickBest(const std::vector<RolloutTable::Outcome>& values, std::size_t sampleCount,
                                std::size_t width);
    bool toRealPlay(DDZAIPlayer& seat, const ShotCards* last, const ExpertPosition::Play& play,
                    ShotCards& choice);

    int samples = 0;
    int threads = 1;
    std::vector<ExpertPosition::Pass> passesSeen;
    std::stop_token dealToken;
    const void* indexedDeck = nullptr;
    std::unordered_map<const DDZCard*, int> cardIndex;
    std::vector<DDZCard*> realCards;
    std::size_t lastCandidates = 0;
};
