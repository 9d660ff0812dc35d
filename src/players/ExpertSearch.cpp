/*
 * Decides a seat's play by sampling deals of the hidden cards and playing each candidate move out
 * in all of them. A decision runs from choose through readPosition, which turns real cards into
 * deck indexes, then search, which fills a table of outcomes with one row per sampled deal, then
 * pickBest, and toRealPlay, which maps the winner back to the seat's own cards. The card index and
 * the passes seen outlive a decision, so readPosition must refresh them before anything else uses
 * them. Move 0 is the classic choice and the fallback throughout.
 */
#include "players/ExpertSearch.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "match/DDZPlayerMgr.h"
#include "players/DDZAIPlayer.h"
#include "players/HandSampler.h"
#include "players/RolloutTable.h"
#include "players/SearchPool.h"
#include "rules/CardList.h"
#include "rules/CardRules.h"
#include "rules/DDZCardMgr.h"
#include "rules/GameRandom.h"

namespace {

constexpr int kSeats = ExpertPosition::kSeatCount;
// Spreads the per-sample seeds of one decision apart.
constexpr std::uint64_t kSeedStep = 0x9E3779B97F4A7C15ull;

// Each thread keeps its own table, cards and seats for as long as it lives.
RolloutTable& threadTable() {
    // The calling thread gets the same table in search and in the tasks it runs itself, so search
    // finishes with its reference before it hands out the tasks.
    static thread_local RolloutTable table;
    return table;
}

int seatOf(const DDZPlayer* player) {
    return static_cast<int>(player->getPlayerPosition());
}

// Turns run downwards through the seat numbers: 0 is followed by 3, then 2, then 1. Adding kSeats
// - 1 instead of subtracting 1 keeps the remainder from going negative at seat 0.
int nextSeat(int seat) {
    return (seat + kSeats - 1) % kSeats;
}

}  // namespace

ExpertSearch::ExpertSearch() {
    setThreadCount(SearchPool::kMaxThreads);
}

ExpertSearch::~ExpertSearch() = default;

void ExpertSearch::setSamples(int count) {
    samples = std::max(0, count);
}

std::size_t ExpertSearch::countSamples(std::size_t candidates) const {
    if (samples > 0) return static_cast<std::size_t>(samples);
    const int budget = kRolloutBudget;
    // With 10 candidates, 1536 / 10 gives 153 deals. With 2, the share of 768 is cut to 384; with
    // 60, the share of 25 is raised to 32, so that decision runs 1920 rollouts and exceeds the
    // budget. The inner max avoids a division by zero.
    const std::size_t shared = static_cast<std::size_t>(budget) / std::max<std::size_t>(1, candidates);
    return std::clamp(shared, static_cast<std::size_t>(kMinSamples), static_cast<std::size_t>(kMaxSamples));
}

void ExpertSearch::setThreadCount(int count) {
    threads = std::clamp(count, 1, SearchPool::kMaxThreads);
}

void ExpertSearch::startDeal() {
    passesSeen.clear();
}

int ExpertSearch::indexOf(const DDZCard* card) const {
    const auto found = cardIndex.find(card);
    return found == cardIndex.end() ? -1 : found->second;
}

// The seats between the play standing and this one passed on it; an opponent of the player that
// passed on a single or a pair could not beat it outside its bombs.
void ExpertSearch::notePasses(ExpertPosition& position) {
    if (position.leader < 0) return;
    const bool sameKind = position.lastPlay.type == CardComboType::Single ||
                          position.lastPlay.type == CardComboType::DoublePair;
    // With leader 1 and this seat 2, the walk visits 0 and 3 and counts two passes, less any seat
    // that has no cards left. Seats of equal parity are partners, so a partner's pass counts but
    // is not kept as evidence about its hand.
    for (int other = nextSeat(position.leader); other != position.seat; other = nextSeat(other)) {
        if (position.handCounts[static_cast<std::size_t>(other)] == 0) continue;
        ++position.passes;
        if (!sameKind || other % 2 == position.leader % 2) continue;
        const ExpertPosition::Pass pass{other, position.lastPlay.type, position.lastPlay.firstScore};
        const bool known =
            std::any_of(passesSeen.begin(), passesSeen.end(), [&](const ExpertPosition::Pass& seen) {
                // A pass at a lower or equal score already says as much: after a pass on 8, one on
                // 10 adds nothing. A pass on 8 after one on 10 is stronger and is added beside it.
                return seen.seat == pass.seat && seen.type == pass.type && seen.score <= pass.score;
            });
        if (!known) passesSeen.push_back(pass);
    }
    position.passesSeen = passesSeen;
}

// Returns false as soon as something does not fit, leaving the position half filled, so the caller
// must drop it then.
bool ExpertSearch::readPosition(DDZAIPlayer& seat, const ShotCards* last, ExpertPosition& position) {
    DDZPlayerMgr* manager = seat.getPlayerMgr();
    DDZCardMgr* deck = seat.getCardMgr();
    if (!manager || !deck || manager->getPlayers().size() != kSeats) return false;
    const std::vector<DDZCard*>& master = deck->getMasterCards();
    if (master.size() != static_cast<std::size_t>(DDZCardMgr::kCardCount)) return false;
    // The index is rebuilt when the master list's storage address changes. cardIndex and realCards
    // must come from the same list, because one undoes the other when a chosen play is turned back
    // into cards.
    if (indexedDeck != master.data()) {
        cardIndex.clear();
        for (std::size_t i = 0; i < master.size(); ++i) cardIndex.emplace(master[i], static_cast<int>(i));
        realCards = master;
        indexedDeck = master.data();
    }
    const std::stop_token token = manager->getStopToken();
    // Two stop tokens are equal when they share one stop state, so an unequal token marks another
    // deal and the old passes no longer apply. The stored copy keeps its state alive, so a later
    // deal cannot be mistaken for it.
    if (!(token == dealToken)) {
        dealToken = token;
        passesSeen.clear();
    }
    position = ExpertPosition{};
    position.mode = seat.getPlayMode();
    position.seat = seatOf(&seat);
    std::unordered_set<int> known;
    for (const DDZCard* card : seat.handCards) {
        const int index = indexOf(card);
        if (index < 0) return false;
        position.ownHand.push_back(index);
        known.insert(index);
    }
    // A played card missing from the index adds -1, which the loop below never looks up.
    for (const DDZCard* card : manager->getPlayedCards()) known.insert(indexOf(card));
    for (int index = 0; index < DDZCardMgr::kCardCount; ++index) {
        if (!known.count(index)) position.unseen.push_back(index);
    }
    int othersHold = 0;
    std::vector<DDZPlayer*>& players = manager->getPlayers();
    for (int index = 0; index < kSeats; ++index) {
        const DDZPlayer* player = players[static_cast<std::size_t>(index)];
        // The per-seat arrays are indexed by seat number, so the manager's list has to be in seat
        // order.
        if (seatOf(player) != index) return false;
        position.handCounts[static_cast<std::size_t>(index)] = static_cast<int>(player->handCards.size());
        if (index != position.seat) othersHold += static_cast<int>(player->handCards.size());
        position.cbute[static_cast<std::size_t>(index)] = player->getPlayerCbute();
        position.continuShot[static_cast<std::size_t>(index)] = player->getContinuShot();
        for (int phase = 0; phase < 4; ++phase) {
            position.bombCounts[static_cast<std::size_t>(index)][static_cast<std::size_t>(phase)] =
                player->getBombCount(static_cast<BomobPhase>(phase));
        }
    }
    // Cards the deal never dealt (a shorter shoe) cannot be told from held ones.
    if (othersHold != static_cast<int>(position.unseen.size())) return false;
    for (const DDZPlayer* out : manager->getOutPlayers()) position.outOrder.push_back(seatOf(out));
    // The partner sits two seats on: when seat 3 was the last to go out, (3 + 2) % 4 gives seat 1.
    if (!position.outOrder.empty()) position.takeover = (position.outOrder.back() + 2) % kSeats;
    position.ownMultiple = manager->getOwnMultiple();
    position.rivalMultiple = manager->getRivalMultiple();
    if (last) {
        const DDZPlayer* leader = manager->getLastShotPlayer();
        if (!leader || leader == &seat || last->cards.empty()) return false;
        position.leader = seatOf(leader);
        for (const DDZCard* card : last->cards) {
            const int index = indexOf(card);
            if (index < 0) return false;
            position.lastPlay.cards.push_back(index);
            position.lastPlay.replaceScores.push_back(card->getReplaceScore());
        }
        position.lastPlay.type = last->type;
        position.lastPlay.firstScore = last->firstScore;
        position.lastPlay.lastScore = last->lastScore;
        position.lastPlay.cardCount = last->cardCount;
    }
    // This comes last because it reads the leader, the play to beat and the card counts filled in
    // above.
    notePasses(position);
    return true;
}

bool ExpertSearch::toRealPlay(DDZAIPlayer& seat, const ShotCards* last, const ExpertPosition::Play& play,
                              ShotCards& choice) {
    choice = ShotCards{};
    // An empty play is a pass, which is valid only when there is a play to answer; on a lead it is
    // refused.
    if (play.cards.empty()) return last != nullptr;
    std::vector<DDZCard*> cards;
    for (int index : play.cards) {
        DDZCard* card = realCards[static_cast<std::size_t>(index)];
        if (std::find(seat.handCards.begin(), seat.handCards.end(), card) == seat.handCards.end())
            return false;
        cards.push_back(card);
    }
    CardList::sortByScore(cards);
    const RuleContext rules = RuleContext::forMode(seat.getPlayMode(), last);
    return last ? CardRules::isCanFollowWithCard(cards, rules, choice)
                : CardRules::isCanShotWithCard(cards, rules, choice);
}

bool ExpertSearch::choose(DDZAIPlayer& seat, const ShotCards* last, const std::stop_token& stop,
                          ShotCards& choice) {
    ExpertPosition position;
    if (seat.handCards.empty() || !readPosition(seat, last, position)) return false;
    // The seed of this decision, taken once: every sample's deal derives from it.
    const std::uint64_t high = GameRandom::shared().next();
    const std::uint64_t seed = (high << 32) | GameRandom::shared().next();
    const Result result = search(position, seed, stop);
    if (result.moves.empty()) return false;
    if (toRealPlay(seat, last, result.moves[result.chosen], choice)) return true;
    return toRealPlay(seat, last, result.moves[0], choice);
}

ExpertSearch::Result ExpertSearch::search(const ExpertPosition& position, std::uint64_t seed,
                                          const std::stop_token& stop) {
    Result result;
    RolloutTable& table = threadTable();
    const std::vector<int> scores = table.getCardScores();
    // 1. The candidates, seen from the first sample's deal.
    RolloutTable::Hands first;
    {
        HandSampler sampler(scores);
        // This is the seed that task 0 also uses, so the candidates are listed from the very deal
        // that fills row 0.
        GameRandom random(seed + kSeedStep);
        sampler.sample(position, random, first);
    }
    result.moves = table.listCandidates(position, first);
    lastCandidates = result.moves.size();
    // With a single candidate there is nothing to compare, so the pool is not touched and chosen
    // stays 0.
    if (result.moves.size() <= 1 || stop.stop_requested()) return result;
    // 2. Every candidate played out in every sample's deal; each task deals its own sample and
    //    fills its own row, so the order the tasks run in changes nothing.
    const std::size_t width = result.moves.size();
    const std::size_t sampleCount = countSamples(width);
    std::vector<RolloutTable::Outcome> values(sampleCount * width);
    const std::function<void(std::size_t)> task = [&](std::size_t i) {
        if (stop.stop_requested()) return;
        RolloutTable& own = threadTable();
        RolloutTable::Hands hands;
        HandSampler sampler(scores);
        GameRandom random(seed + kSeedStep * (i + 1));
        sampler.sample(position, random, hands);
        for (std::size_t c = 0; c < width; ++c) {
            if (stop.stop_requested()) return;
            // Rows are samples and columns are candidates: with a width of 3, sample 2 and
            // candidate 1 land in slot 7. No two tasks write the same slot, so no lock is needed.
            // Every candidate in a row meets the same deal, which is what makes the paired
            // differences in pickBest meaningful.
            values[i * width + c] = own.playOut(position, hands, result.moves[c]);
        }
    };
    // The thread count includes the calling thread, hence one helper fewer. The task refers to
    // locals of this function, so it relies on run returning only after the last task has ended.
    SearchPool::shared().run(sampleCount, threads - 1, task);
    // A stop leaves some slots at their default values, so the table is dropped and the classic
    // choice stands.
    if (stop.stop_requested()) return result;
    result.chosen = pickBest(values, sampleCount, width);
    return result;
}

namespace {

// The mean of a paired difference and whether it stands above kMargin standard errors.
struct PairedGain {
    double mean = 0.0;
    bool clear = false;
};

// With n = 100, sum 10 and squares 30, the mean is 0.10 and the error about 0.054, so the gain is
// clear at margin 1; a sum of 4 gives 0.04 against 0.055 and is not. The variance is floored at 0
// because rounding could push it below and break the square root.
PairedGain pairedGain(double sum, double squares, double n, double margin) {
    PairedGain gain;
    gain.mean = sum / n;
    const double variance = std::max(0.0, squares / n - gain.mean * gain.mean);
    const double error = std::sqrt(variance / std::max(1.0, n - 1.0));
    gain.clear = gain.mean > 0.0 && gain.mean > margin * error;
    return gain;
}

}  // namespace

// The candidate that wins the most sampled deals among those clearly ahead of the classic choice
// (column 0): by more than kMargin standard errors of the paired difference in deals won, or, for
// a move that wins exactly the same deals, of the difference in settlement. Equal shares go to the
// larger mean settlement. Sums run in sample order.
std::size_t ExpertSearch::pickBest(const std::vector<RolloutTable::Outcome>& values, std::size_t sampleCount,
                                   std::size_t width) {
    auto winOf = [](const RolloutTable::Outcome& outcome) { return outcome.won ? 1.0 : 0.0; };
    std::size_t best = 0;
    double bestShare = 0.0;
    double bestAmount = 0.0;
    const double n = static_cast<double>(sampleCount);
    for (std::size_t c = 0; c < width; ++c) {
        double wins = 0.0;
        double amount = 0.0;
        double winDiff = 0.0;
        double winSquares = 0.0;
        double amountDiff = 0.0;
        double amountSquares = 0.0;
        for (std::size_t i = 0; i < sampleCount; ++i) {
            const RolloutTable::Outcome& outcome = values[i * width + c];
            const RolloutTable::Outcome& classic = values[i * width];
            const double win = winOf(outcome) - winOf(classic);
            const double settled = outcome.amount - classic.amount;
            wins += winOf(outcome);
            amount += outcome.amount;
            winDiff += win;
            winSquares += win * win;
            amountDiff += settled;
            amountSquares += settled * settled;
        }
        const double share = wins / n;
        const double meanAmount = amount / n;
        if (c == 0) {
            bestShare = share;
            bestAmount = meanAmount;
            continue;
        }
        // Each win difference is -1, 0 or 1, so the sum of squares counts the deals where the
        // results differ. Small whole numbers are exact in a double, which makes the comparison
        // with 0 reliable.
        const bool sameDeals = winSquares == 0.0;
        const PairedGain gain = sameDeals ? pairedGain(amountDiff, amountSquares, n, kMargin)
                                          : pairedGain(winDiff, winSquares, n, kMargin);
        if (!gain.clear) continue;
        // Being clear is measured against column 0 only; the clear candidates are then ranked by
        // their plain shares. Equal win counts divided by the same n give identical doubles, so
        // the tie test is exact. A move that wins the same deals as the classic one always gets in
        // through this tie.
        if (share > bestShare || (share == bestShare && meanAmount > bestAmount)) {
            best = c;
            bestShare = share;
            bestAmount = meanAmount;
        }
    }
    return best;
}
