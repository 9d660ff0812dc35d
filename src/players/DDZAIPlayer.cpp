/*
 * Keeps one seat's hand and splits it into the groups it could play: joker groups, bombs, triples,
 * pairs and runs of these. dealHand stores and sorts the cards and starts reviewCards, which
 * copies the hand into analysis.restCards; each step then moves what it can use from that list
 * into records, so an early step has first choice. The single straight steps may still break up
 * triples found before them. Records are drawn from analysis by acquire and handed back by
 * release, and the straight steps share its scratch lists, so a step must not rely on scratch
 * contents across a call to another.
 */
#include "players/DDZAIPlayer.h"

#include <array>
#include <utility>

#include "match/DDZCardMutual.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "players/HandSort.h"
#include "players/PlayerDiagnostics.h"
#include "rules/CardList.h"
#include "rules/CardScore.h"
#include "rules/DDZCardMgr.h"

namespace {
using Cards = DDZAIPlayer::Cards;

// Four jokers add up to 65534 * 2 + 65535 * 2; any three jokers reach 3 * 65535 - 2.
constexpr int kKing4Sum = 262138;
constexpr int kKing3Sum = 196603;
// With fewer cards than this left over, the straight finder does not start another scan.
constexpr std::size_t kLeastStraightLeft = 5;

using HandSort::sortCards;
using HandSort::sortRecords;

// Compares pointers, so another card of the same rank does not count as contained.
bool containsCard(const Cards& cards, const DDZCard* card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// Searches from the back. A reverse iterator's base() lies one place behind the element it names,
// hence the std::next before erasing.
void removeLastOccurrence(Cards& cards, const DDZCard* card) {
    const auto found = std::find(cards.rbegin(), cards.rend(), card);
    if (found != cards.rend()) cards.erase(std::next(found).base());
}

// Removes one occurrence of every card of `which` that `from` holds.
void removeCards(Cards& from, const Cards& which) {
    for (const DDZCard* card : which) CardList::removeCard(from, card);
}

void appendCards(Cards& to, const Cards& from) {
    to.insert(to.end(), from.begin(), from.end());
}

int scoreSum(Cards::const_iterator begin, Cards::const_iterator end) {
    int sum = 0;
    for (auto it = begin; it != end; ++it) sum += (*it)->getScore();
    return sum;
}

// Drops the entries whose flag is set, keeping the order of the others.
template <class List, class Release>
void eraseFlagged(List& list, const std::vector<char>& flags, Release release) {
    // Needs one flag per list entry. Flagged records are handed to release, the others close up
    // towards the front.
    std::size_t write = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (flags[i]) {
            release(std::move(list[i]));
        } else {
            if (write != i) list[write] = std::move(list[i]);
            ++write;
        }
    }
    // The slots behind write have been moved from and hold nothing; they are cut off here.
    list.resize(write);
}
}  // namespace

DDZAIPlayer::DDZAIPlayer() = default;
DDZAIPlayer::~DDZAIPlayer() = default;

// --- the seat interface -------------------------------------------------------------------------

int DDZAIPlayer::getCardShots() {
    // Counts from the groups of the latest review, so the result is only as current as the last
    // reviewCards call.
    return analysis.countPlays(rules.playMode);
}

bool DDZAIPlayer::isCanShotWithCard(Cards&) {
    return false;
}
bool DDZAIPlayer::isCanFollowWithCard(Cards&) {
    return false;
}

void DDZAIPlayer::getHandCards() {
    // The mode has to be set before the deal, because dealHand analyses the hand at once and the
    // steps branch on rules.playMode.
    setPlayMode(getJudgePlayMode());
    dealHand(getCardMgr()->getHandCards());
}

// Drawing extra cards needs an operation of the deck manager that takes chosen cards out of the
// shoe; no deal of this game asks for them, so the seat keeps its hand.
void DDZAIPlayer::getHoleCards() {}

void DDZAIPlayer::reviewCards() {
    // Order matters, since each step sees only what the earlier ones left in restCards. Joker
    // groups are read from the end of the sorted hand, so they go first. Triple runs are set apart
    // before the single straights, which may break only the triples still in threePairs. Pairs
    // come after the single straights, so a straight can use one card of a would-be pair, and pair
    // runs need both of these results.
    reset();
    analysis.restCards.assign(handCards.begin(), handCards.end());
    reviewKing4();
    reviewBombs();
    if (rules.playMode != PlayMode::Normal) reviewBombStraight();
    reviewThreePair();
    reviewThreeStraight();
    reviewSingleStraight();
    reviewDoublePair();
    reviewDoubleStraight();
    sortCards(analysis.restCards);
}

// The previous call has no influence on the answer.
CallLandLordType DDZAIPlayer::landLordOnCall(CallLandLordType) {
    return CallLandLordType::None;
}
int DDZAIPlayer::landLordOnCall(int) {
    return 0;
}

// Clears only the analysis; handCards stays, so reviewCards can rebuild the groups from it.
void DDZAIPlayer::reset() {
    analysis.clear();
}

// --- room, links and hands ----------------------------------------------------------------------

void DDZAIPlayer::setPlayMode(PlayMode mode) {
    // Groups already found are not reviewed again; they reflect the old room until the next
    // reviewCards.
    rules = RuleContext::forMode(mode);
}

PlayMode DDZAIPlayer::getPlayMode() const {
    return rules.playMode;
}

bool DDZAIPlayer::isWildCard(const DDZCard* card) const {
    return rules.isWild(card);
}

int DDZAIPlayer::getStraightScore(const DDZCard* card) const {
    return isWildCard(card) ? card->getReplaceScore() : card->getScore();
}

// A null manager makes getPlayerMgr fall back to the process-wide one; setCardMgr and getCardMgr
// work the same way.
void DDZAIPlayer::setPlayerMgr(DDZPlayerMgr* manager) {
    playerMgr = manager;
}
DDZPlayerMgr* DDZAIPlayer::getPlayerMgr() const {
    return playerMgr ? playerMgr : DDZPlayerMgr::getInstance();
}
void DDZAIPlayer::setCardMgr(DDZCardMgr* manager) {
    cardMgr = manager;
}
DDZCardMgr* DDZAIPlayer::getCardMgr() const {
    return cardMgr ? cardMgr : DDZCardMgr::getInstance();
}

PlayMode DDZAIPlayer::getJudgePlayMode() const {
    // The judge of the seat's own table comes first; the process-wide judge answers only when that
    // table has none.
    DDZJudge* judge = getPlayerMgr()->getJudge();
    if (!judge) judge = DDZJudge::getInstance();
    return judge->getPlayMode();
}

void DDZAIPlayer::dealHand(const Cards& cards) {
    reset();
    // The caller may pass handCards itself to have it reviewed again; assigning a vector from its
    // own range is not allowed, so that case skips the copy.
    if (&cards != &handCards) handCards.assign(cards.begin(), cards.end());
    // A joker may still name the rank it stood for in an earlier deal or selection.
    for (DDZCard* card : handCards) {
        card->setReplaceScore(CardScore::isJoker(card->getScore()) ? card->getScore() : 0);
    }
    // The review steps depend on this order: equal ranks must be neighbours and the jokers must
    // stand at the end.
    sortCards(handCards);
    reviewCards();
}

void DDZAIPlayer::setCardAssistant(CardComboType type, int firstScore, int lastScore,
                                   unsigned long cardCount) {
    shotCards.type = type;
    shotCards.firstScore = firstScore;
    shotCards.lastScore = lastScore;
    shotCards.cardCount = cardCount;
}

// --- joker groups, bombs, triples, pairs and their straights -----------------------------------

void DDZAIPlayer::reviewKing4() {
    analysis.king4Cards.clear();
    if (analysis.restCards.size() >= 4) {
        // Jokers have the highest scores, so in an ascending list four of them can only be the
        // last four cards.
        analysis.king4Cards.assign(analysis.restCards.end() - 4, analysis.restCards.end());
        if (scoreSum(analysis.king4Cards.begin(), analysis.king4Cards.end()) == kKing4Sum) {
            PlayerDiagnostics::writeLine("reviewKing4 find king4!");
            analysis.restCards.resize(analysis.restCards.size() - 4);
            // With all four jokers taken, the search for three is skipped.
            return;
        }
        // The tail was copied before it was tested, so a failed test has to empty the list again.
        analysis.king4Cards.clear();
    }
    // In the Normal room three jokers form no group and stay among the single cards.
    if (rules.playMode != PlayMode::Normal) reviewKing3();
}

void DDZAIPlayer::reviewKing3() {
    analysis.king3Cards.clear();
    if (analysis.restCards.size() < 3) return;
    analysis.king3Cards.assign(analysis.restCards.end() - 3, analysis.restCards.end());
    // The limit is the lowest sum of three jokers, 65534 + 65534 + 65535 = 196603. Two high jokers
    // and a low one make 196604, hence the comparison with >= instead of ==.
    if (scoreSum(analysis.king3Cards.begin(), analysis.king3Cards.end()) >= kKing3Sum) {
        PlayerDiagnostics::writeLine("reviewKing3 find king3!");
        analysis.restCards.resize(analysis.restCards.size() - 3);
        return;
    }
    analysis.king3Cards.clear();
}

// Moves every stretch of at least minCount equal scores out of restCards into a record of its own.
// restCards must be sorted, as only neighbours are compared. A stretch is taken whole: with
// minCount 4, the list 5 5 5 7 8 8 8 8 yields one record of four eights and keeps 5 5 5 7.
template <class Record>
void DDZAIPlayer::takeEqualGroups(std::size_t minCount, RecordList<Record>& out) {
    std::size_t write = 0;
    std::size_t begin = 0;
    const std::size_t count = analysis.restCards.size();
    while (begin < count) {
        const int score = analysis.restCards[begin]->getScore();
        std::size_t end = begin + 1;
        while (end < count && analysis.restCards[end]->getScore() == score) ++end;
        if (end - begin >= minCount) {
            std::unique_ptr<Record> record = analysis.acquire<Record>();
            record->cards.assign(analysis.restCards.begin() + begin, analysis.restCards.begin() + end);
            record->score = score;
            out.push_back(std::move(record));
        } else {
            // write never passes begin, so closing the gap in place overwrites no card that is
            // still to be read.
            for (std::size_t i = begin; i < end; ++i) analysis.restCards[write++] = analysis.restCards[i];
        }
        begin = end;
    }
    analysis.restCards.resize(write);
}

// Joins neighbouring groups whose scores rise by one into a Straight, if at least minRun of them
// follow each other. groups must be ascending; members names the list inside Straight that
// receives them. With minRun 3, scores 5 6 7 9 give one straight from 5 to 7, and 9 stays in
// groups.
template <class Group, class Straight>
void DDZAIPlayer::takeGroupRuns(RecordList<Group>& groups, std::size_t minRun, bool sameSize,
                                RecordList<Straight>& out, RecordList<Group> Straight::*members) {
    std::size_t write = 0;
    std::size_t begin = 0;
    const std::size_t count = groups.size();
    while (begin < count) {
        std::size_t end = begin + 1;
        // Nothing above the ace can extend a run. With sameSize a change of size also ends it:
        // ranks 3 to 7 with 4, 4, 5, 5 and 5 cards give, for minRun 3, only the straight from 5 to
        // 7.
        while (end < count && groups[end]->score == groups[end - 1]->score + 1 &&
               groups[end]->score <= CardScore::kAce &&
               (!sameSize || groups[end]->cards.size() == groups[end - 1]->cards.size())) {
            ++end;
        }
        if (end - begin >= minRun) {
            std::unique_ptr<Straight> straight = analysis.acquire<Straight>();
            straight->firstScore = groups[begin]->score;
            straight->lastScore = groups[end - 1]->score;
            // Ownership of the groups passes to the straight and leaves empty slots behind, which
            // the compaction and the final resize remove.
            for (std::size_t i = begin; i < end; ++i) ((*straight).*members).push_back(std::move(groups[i]));
            out.push_back(std::move(straight));
        } else {
            for (std::size_t i = begin; i < end; ++i) {
                if (write != i) groups[write] = std::move(groups[i]);
                ++write;
            }
        }
        begin = end;
    }
    groups.resize(write);
}

void DDZAIPlayer::reviewBombs() {
    takeEqualGroups(4, analysis.bombs);
}

void DDZAIPlayer::reviewBombStraight() {
    if (rules.playMode == PlayMode::Normal || analysis.bombs.size() < 3) return;
    takeGroupRuns(analysis.bombs, 3, rules.playMode != PlayMode::QianBian, analysis.bombStraights,
                  &CardBombStraight::bombList);
}

void DDZAIPlayer::reviewThreePair() {
    takeEqualGroups(3, analysis.threePairs);
}

void DDZAIPlayer::reviewThreeStraight() {
    if (analysis.threePairs.size() < 2) return;
    const std::size_t minRun = rules.playMode == PlayMode::JingBao ? 2 : 3;
    takeGroupRuns(analysis.threePairs, minRun, false, analysis.threeStraights, &CardThreeStraight::threes);
}

void DDZAIPlayer::reviewDoublePair() {
    takeEqualGroups(2, analysis.doublePairs);
    // reviewDoubleStraightSub2 feeds this list to takeGroupRuns, which needs it ascending.
    sortRecords(analysis.doublePairs, [](const CardDoublePair& pair) { return pair.score; });
}

void DDZAIPlayer::reviewDoubleStraight() {
    // The two sources are separate: the first step pairs up equal single straights, the second
    // chains loose pairs. Both append to doubleStraights, so the list is sorted only after both.
    reviewDoubleStraightSub();
    reviewDoubleStraightSub2();
    sortRecords(analysis.doubleStraights,
                [](const CardDoubleStraight& straight) { return straight.firstScore; });
}

// Two single straights over the same ranks are one pair straight.
void DDZAIPlayer::reviewDoubleStraightSub() {
    HandAnalysis::Scratch& scratch = analysis.scratch;
    if (analysis.singleStraights.size() < 2) return;
    // Used straights are only marked inside the loop and removed after it, so the indices and the
    // references first and second stay valid.
    scratch.markedFlags.assign(analysis.singleStraights.size(), 0);
    std::size_t i = 0;
    while (i + 1 < analysis.singleStraights.size()) {
        const CardSingleStraight& first = *analysis.singleStraights[i];
        const CardSingleStraight& second = *analysis.singleStraights[i + 1];
        // Only neighbours are compared, which relies on reviewSingleStraight having sorted the
        // list by first score.
        if (first.firstScore != second.firstScore || first.lastScore != second.lastScore ||
            first.cards.size() != second.cards.size() || isRankOnlyWild(first, second)) {
            ++i;
            continue;
        }
        std::unique_ptr<CardDoubleStraight> straight = analysis.acquire<CardDoubleStraight>();
        straight->firstScore = first.firstScore;
        straight->lastScore = first.lastScore;
        // Both runs ascend over the same ranks and have equal length, so cards at the same index k
        // share a rank.
        for (std::size_t k = 0; k < first.cards.size(); ++k) {
            std::unique_ptr<CardDoublePair> pair = analysis.acquire<CardDoublePair>();
            pair->cards.push_back(first.cards[k]);
            pair->cards.push_back(second.cards[k]);
            // A wild joker in the run counts as the rank it stands for, not as a pair of jokers.
            pair->score = getStraightScore(first.cards[k]);
            straight->pairs.push_back(std::move(pair));
        }
        analysis.doubleStraights.push_back(std::move(straight));
        scratch.markedFlags[i] = 1;
        scratch.markedFlags[i + 1] = 1;
        // Each straight goes into one pair straight at most: of three equal straights, two are
        // joined and the third stays single.
        i += 2;
    }
    eraseFlagged(analysis.singleStraights, scratch.markedFlags,
                 [this](auto record) { analysis.release(std::move(record)); });
}

// A wild joker never opens a group of a pair straight: a rank that both straights fill with a
// joker would make a pair straight no rule accepts, so such straights stay single.
bool DDZAIPlayer::isRankOnlyWild(const CardSingleStraight& first, const CardSingleStraight& second) const {
    for (std::size_t k = 0; k < first.cards.size() && k < second.cards.size(); ++k) {
        if (isWildCard(first.cards[k]) && isWildCard(second.cards[k])) return true;
    }
    return false;
}

void DDZAIPlayer::reviewDoubleStraightSub2() {
    if (analysis.doublePairs.size() < 3) return;
    takeGroupRuns(analysis.doublePairs, 3, false, analysis.doubleStraights, &CardDoubleStraight::pairs);
}

// --- single straights ---------------------------------------------------------------------------

void DDZAIPlayer::reviewSingleStraight() {
    // First the loose cards alone are searched; only then do the combo passes test whether
    // breaking triples gives other straights. The second pass, in the Normal room, may also break
    // the single straight found so far.
    reviewSingleStraightSub();
    reviewSingleStraightCombo(false);
    if (rules.playMode == PlayMode::Normal) reviewSingleStraightCombo(true);
    sortRecords(analysis.singleStraights,
                [](const CardSingleStraight& straight) { return straight.firstScore; });
}

void DDZAIPlayer::reviewSingleStraightSub() {
    // The finder removes cards from the list it is given, so it works on a copy; with sortRest
    // true it writes the leftovers back to restCards after each straight.
    analysis.scratch.workCards.assign(analysis.restCards.begin(), analysis.restCards.end());
    findSingleStraights(analysis.scratch.workCards, kFiveCardStraight, true, analysis.singleStraights);
    if (rules.playMode != PlayMode::Normal) return;
    // Lengthening goes first because it draws on the loose cards; joining afterwards only links
    // complete straights.
    lengthenSingleStraights();
    joinSingleStraights();
}

// Each five-card straight grows as far as the single cards allow.
void DDZAIPlayer::lengthenSingleStraights() {
    HandAnalysis::Scratch& scratch = analysis.scratch;
    std::size_t i = 0;
    while (i < analysis.singleStraights.size()) {
        const CardSingleStraight& straight = *analysis.singleStraights[i];
        // The trial pool is the loose cards plus this one straight. For the straight 3 to 7 and
        // loose 3 8 9, the search finds 3 to 9, and after the swap one 3 stays loose.
        scratch.workCards.assign(analysis.restCards.begin(), analysis.restCards.end());
        appendCards(scratch.workCards, straight.cards);
        sortCards(scratch.workCards);
        analysis.releaseAll(scratch.foundStraights);
        // sortRest is false because this is a trial: restCards must not be replaced by the
        // leftovers of the pool.
        findSingleStraights(scratch.workCards, kNoLengthLimit, false, scratch.foundStraights);
        auto longer = std::find_if(
            scratch.foundStraights.begin(), scratch.foundStraights.end(), [&](const auto& found) {
                // The new straight must cover the old range and hold more cards; any other find
                // would give up ranks the old straight had.
                return found->firstScore <= straight.firstScore && found->lastScore >= straight.lastScore &&
                       found->cards.size() > straight.cards.size();
            });
        if (longer == scratch.foundStraights.end()) {
            ++i;
            continue;
        }
        // The longer straight may hold the other copy of a rank: whatever of the old straight it
        // does not use stays in hand as a single.
        appendCards(analysis.restCards, straight.cards);
        removeCards(analysis.restCards, (*longer)->cards);
        sortCards(analysis.restCards);
        // The replacement is taken out of the scratch list first. The reference straight ends with
        // the release on the next line and must not be used after it.
        std::unique_ptr<CardSingleStraight> replacement = std::move(*longer);
        analysis.release(std::move(analysis.singleStraights[i]));
        analysis.singleStraights.erase(analysis.singleStraights.begin() + static_cast<std::ptrdiff_t>(i));
        analysis.singleStraights.insert(analysis.singleStraights.begin(), std::move(replacement));
        // The replacement now stands at index 0, and the others are tried again from index 1
        // because the loose cards have changed. Each swap leaves fewer loose cards, so the loop
        // comes to an end.
        i = 1;
    }
    analysis.releaseAll(scratch.foundStraights);
}

// A straight that starts right above another one's end continues it.
void DDZAIPlayer::joinSingleStraights() {
    if (analysis.singleStraights.size() < 2) return;
    // After sorting, a continuation can only stand behind the straight it continues, so the inner
    // loop starts at i + 1.
    sortRecords(analysis.singleStraights,
                [](const CardSingleStraight& straight) { return straight.firstScore; });
    for (std::size_t i = 0; i < analysis.singleStraights.size(); ++i) {
        CardSingleStraight& lower = *analysis.singleStraights[i];
        for (std::size_t j = i + 1; j < analysis.singleStraights.size(); ++j) {
            if (analysis.singleStraights[j]->firstScore != lower.lastScore + 1) continue;
            // The upper straight starts one rank above, so appending keeps the cards ascending: 3
            // to 7 and 8 to 12 become 3 to 12.
            appendCards(lower.cards, analysis.singleStraights[j]->cards);
            lower.lastScore = analysis.singleStraights[j]->lastScore;
            analysis.release(std::move(analysis.singleStraights[j]));
            analysis.singleStraights.erase(analysis.singleStraights.begin() + static_cast<std::ptrdiff_t>(j));
            // The erase shifted the list, and lower.lastScore has changed; each straight takes one
            // continuation and the outer loop moves on.
            break;
        }
    }
}

// Compares the ranges position by position and ignores which cards fill them, so the same ranks
// made of other cards count as no change.
bool DDZAIPlayer::matchesSingleStraights(const RecordList<CardSingleStraight>& found) const {
    if (found.size() != analysis.singleStraights.size()) return false;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i]->firstScore != analysis.singleStraights[i]->firstScore ||
            found[i]->lastScore != analysis.singleStraights[i]->lastScore) {
            return false;
        }
    }
    return true;
}

// Breaks triples (and, with withStraights, the one straight) when the cards together make more
// or other straights.
void DDZAIPlayer::reviewSingleStraightCombo(bool withStraights) {
    HandAnalysis::Scratch& scratch = analysis.scratch;
    // 1-2. Only worth trying with triples and enough single cards beside them.
    if (withStraights && analysis.singleStraights.size() != 1) return;
    // Asks for two loose cards per triple: two triples need at least four.
    if (analysis.threePairs.empty() || analysis.restCards.size() < 2 * analysis.threePairs.size()) return;
    // A two ranks above the ace, where no straight reaches, so a lone triple of twos has nothing
    // to offer.
    if (analysis.threePairs.size() == 1 && analysis.threePairs.front()->score == CardScore::kTwo) return;

    // 3. Every card that may take part, ascending.
    scratch.workCards.assign(analysis.restCards.begin(), analysis.restCards.end());
    for (const auto& three : analysis.threePairs) appendCards(scratch.workCards, three->cards);
    if (withStraights) {
        for (const auto& straight : analysis.singleStraights) appendCards(scratch.workCards, straight->cards);
    }
    // The finder needs ascending cards, with a wild joker as the last one.
    sortCards(scratch.workCards);

    // A wild joker used by a straight that is then discarded must come back as it was.
    scratch.savedRestCards.assign(analysis.restCards.begin(), analysis.restCards.end());
    // Even with sortRest false, a straight that uses a wild joker moves it inside handCards and
    // takes it out of restCards, so both lists are saved for the undo below.
    scratch.savedHandCards.assign(handCards.begin(), handCards.end());
    std::array<std::pair<DDZCard*, int>, 4> savedJokers{};
    std::size_t savedJokerCount = 0;
    for (DDZCard* card : scratch.workCards) {
        if (isWildCard(card) && savedJokerCount < savedJokers.size()) {
            savedJokers[savedJokerCount++] = {card, card->getReplaceScore()};
        }
    }

    // 4. Nothing new: leave the analysis as it was.
    analysis.releaseAll(scratch.foundStraights);
    findSingleStraights(scratch.workCards, kNoLengthLimit, false, scratch.foundStraights);
    if (scratch.foundStraights.empty() || matchesSingleStraights(scratch.foundStraights)) {
        analysis.restCards.assign(scratch.savedRestCards.begin(), scratch.savedRestCards.end());
        handCards.assign(scratch.savedHandCards.begin(), scratch.savedHandCards.end());
        for (std::size_t i = 0; i < savedJokerCount; ++i)
            savedJokers[i].first->setReplaceScore(savedJokers[i].second);
        analysis.releaseAll(scratch.foundStraights);
        return;
    }

    // 5. The triples inside a new straight's range are broken; with withStraights, so is every
    // old straight inside one. Any other triple or straight that lent a card is broken too, so
    // that no card ends up in two places.
    scratch.foundCards.clear();
    for (const auto& found : scratch.foundStraights) appendCards(scratch.foundCards, found->cards);
    // eraseFlagged needs a flag for every entry: usedFlags belongs to the triples, markedFlags to
    // the old straights. Without withStraights the latter stay 0, so no old straight is removed.
    scratch.usedFlags.assign(analysis.threePairs.size(), 0);
    scratch.markedFlags.assign(analysis.singleStraights.size(), 0);
    for (const auto& found : scratch.foundStraights) {
        for (std::size_t t = 0; t < analysis.threePairs.size(); ++t) {
            const int score = analysis.threePairs[t]->score;
            // A straight from 3 to 7 breaks a triple of fives: one five goes into the straight,
            // and the other two return to the loose cards, where reviewDoublePair can pick them
            // up.
            if (score >= found->firstScore && score <= found->lastScore) scratch.usedFlags[t] = 1;
        }
        if (!withStraights) continue;
        for (std::size_t s = 0; s < analysis.singleStraights.size(); ++s) {
            if (analysis.singleStraights[s]->firstScore >= found->firstScore &&
                analysis.singleStraights[s]->lastScore <= found->lastScore) {
                scratch.markedFlags[s] = 1;
            }
        }
    }
    const Cards& foundCards = scratch.foundCards;
    auto lendsCard = [&foundCards](const Cards& cards) {
        return std::any_of(cards.begin(), cards.end(),
                           [&foundCards](const DDZCard* card) { return containsCard(foundCards, card); });
    };
    for (std::size_t t = 0; t < analysis.threePairs.size(); ++t) {
        if (!scratch.usedFlags[t] && lendsCard(analysis.threePairs[t]->cards)) scratch.usedFlags[t] = 1;
    }
    for (std::size_t s = 0; s < analysis.singleStraights.size(); ++s) {
        if (!scratch.markedFlags[s] && withStraights && lendsCard(analysis.singleStraights[s]->cards))
            scratch.markedFlags[s] = 1;
    }

    // 6. What the broken groups leave over joins the single cards; the new straights go first.
    for (std::size_t t = 0; t < analysis.threePairs.size(); ++t) {
        if (scratch.usedFlags[t]) appendCards(analysis.restCards, analysis.threePairs[t]->cards);
    }
    for (std::size_t s = 0; s < analysis.singleStraights.size(); ++s) {
        if (scratch.markedFlags[s]) appendCards(analysis.restCards, analysis.singleStraights[s]->cards);
    }
    // The broken groups were added back whole, so the cards now in new straights have to come out
    // again. This must follow both append loops, or lent cards would stand in two places.
    removeCards(analysis.restCards, scratch.foundCards);
    sortCards(analysis.restCards);
    eraseFlagged(analysis.threePairs, scratch.usedFlags,
                 [this](auto record) { analysis.release(std::move(record)); });
    eraseFlagged(analysis.singleStraights, scratch.markedFlags,
                 [this](auto record) { analysis.release(std::move(record)); });
    // Putting them in front does not settle the order; reviewSingleStraight sorts the list at its
    // end.
    analysis.singleStraights.insert(analysis.singleStraights.begin(),
                                    std::make_move_iterator(scratch.foundStraights.begin()),
                                    std::make_move_iterator(scratch.foundStraights.end()));
    // The records were moved out and only null pointers remain; clearing drops them before the
    // scratch list is used again.
    scratch.foundStraights.clear();
}

// The cards of the straights found are taken out of the caller's list, and the returned records
// belong to the caller.
DDZAIPlayer::RecordList<CardSingleStraight> DDZAIPlayer::getSingleStraight(Cards& cards, int maxLength,
                                                                           bool sortRest) {
    RecordList<CardSingleStraight> found;
    findSingleStraights(cards, maxLength, sortRest, found);
    return found;
}

// Scans an ascending list for runs of rising rank, moves each run long enough into found and
// leaves the other cards in the list. The card at the cursor joins the run only when the scan
// moves on or the run is accepted, so lengths count steps, not cards: a limit of 4 gives five
// cards.
void DDZAIPlayer::findSingleStraights(Cards& cards, int maxLength, bool sortRest,
                                      RecordList<CardSingleStraight>& found) {
    if (cards.empty()) return;
    // A negative length becomes 0, which never leaves room for a step, so no straight is found.
    const std::size_t limit = maxLength < 0 ? 0 : static_cast<std::size_t>(maxLength);
    // A given length is both maximum and minimum; without a limit the run may grow freely but must
    // still reach the least length.
    const std::size_t least = maxLength == kNoLengthLimit ? kFiveCardStraight : limit;
    std::unique_ptr<CardSingleStraight> current = analysis.acquire<CardSingleStraight>();
    std::size_t start = 0;
    std::size_t cursor = 0;
    std::size_t wildAt = 0;
    DDZCard* wildCard = nullptr;
    bool wildUsed = false;

    for (;;) {
        // 2. The rank the card at the cursor stands for.
        DDZCard* card = cards[cursor];
        const int score = wildUsed && isWildCard(card) ? card->getReplaceScore() : card->getScore();
        std::size_t next = cursor + 1;
        bool moved = false;
        for (;;) {
            const bool hasRoom = current->cards.size() < limit;
            if (next < cards.size() && hasRoom && cards[next]->getScore() <= CardScore::kAce) {
                // 3. The next rank continues the run.
                if (cards[next]->getScore() == score + 1) {
                    // start marks where the run's stretch begins, so that acceptance can cut it
                    // out of the list.
                    if (current->cards.empty()) start = cursor;
                    current->cards.push_back(card);
                    cursor = next;
                    moved = true;
                    break;
                }
                // 4. A duplicate of the current rank is set aside.
                if (cards[next]->getScore() == score) {
                    current->spareCards.push_back(cards[next]);
                    ++next;
                    continue;
                }
            }
            // 5. The wild joker at the end of the list fills the gap, once per straight.
            if (rules.hasWildCard && next < cards.size() && !wildUsed && score + 1 <= CardScore::kAce &&
                hasRoom && isWildCard(cards.back())) {
                if (current->cards.empty()) start = cursor;
                current->cards.push_back(card);
                wildCard = cards.back();
                wildCard->setReplaceScore(score + 1);
                cards.insert(cards.begin() + static_cast<std::ptrdiff_t>(next), wildCard);
                cursor = wildAt = next;
                wildUsed = true;
                moved = true;
            }
            break;
        }
        if (moved) continue;

        // 6. The run ends at the cursor.
        const bool atEnd = next >= cards.size();
        // No step was made, so the card at the cursor stands alone; the scan goes on behind it and
        // its duplicates.
        if (current->cards.empty()) {
            current->spareCards.clear();
            wildUsed = false;
            if (atEnd) break;
            cursor = next;
            continue;
        }
        if (current->cards.size() < least) {
            current->cards.clear();
            current->spareCards.clear();
            std::size_t resume = cursor + 1;
            if (wildUsed) {
                // The joker gets its own score back, as it stands for no rank once the run is
                // given up.
                wildCard->setReplaceScore(wildCard->getScore());
                cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(wildAt));
                resume = cursor;  // the card after the cursor closed up over the joker's place
            }
            wildUsed = false;
            if (atEnd || resume >= cards.size()) break;
            cursor = resume;
            continue;
        }

        // Accept. The scanned stretch [start, next) holds the straight's cards, the duplicates set
        // aside (some may follow its last card) and the joker's stand-in; only the duplicates stay.
        current->cards.push_back(card);
        // The joker is only ever placed after another card, so the first card's own score is its
        // rank.
        current->firstScore = cards[start]->getScore();
        current->lastScore = score;
        const std::size_t spareCount = current->spareCards.size();
        // Copying the duplicates to the front of the stretch keeps the list ascending. From 3 3 4
        // 5 5 6 7 9, the straight 3 to 7 leaves 3 5 9: two duplicates are written, five places are
        // erased.
        std::copy(current->spareCards.begin(), current->spareCards.end(),
                  cards.begin() + static_cast<std::ptrdiff_t>(start));
        cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(start + spareCount),
                    cards.begin() + static_cast<std::ptrdiff_t>(next));
        current->spareCards.clear();
        if (wildUsed) {
            moveJokerInHand(wildCard);
            removeLastOccurrence(cards, wildCard);
            // That very joker leaves the single cards (another joker of its rank stays).
            if (&cards != &analysis.restCards) removeLastOccurrence(analysis.restCards, wildCard);
        }
        found.push_back(std::move(current));
        // restCards is replaced by what is left in cards, so a caller passing true must have
        // filled cards from restCards, or loose cards would be lost.
        if (sortRest && &cards != &analysis.restCards) analysis.restCards.assign(cards.begin(), cards.end());
        current = analysis.acquire<CardSingleStraight>();
        if (atEnd || cards.size() < kLeastStraightLeft) break;
        wildUsed = false;
        // The scan starts over because the duplicates left behind can form a run of their own.
        // With a limit of 4, 3 3 4 4 5 5 6 6 7 7 gives 3 to 7 twice, which reviewDoubleStraightSub
        // can turn into a pair straight.
        cursor = 0;
    }
    analysis.release(std::move(current));
    if (sortRest) sortCards(analysis.restCards);
}

// Puts the joker where the rank it stands for belongs in the hand: in 3 4 6 7 and a joker standing
// for 5, it moves between 4 and 6. A joker the hand does not hold changes nothing.
void DDZAIPlayer::moveJokerInHand(DDZCard* joker) {
    const auto held = std::find(handCards.rbegin(), handCards.rend(), joker);
    if (held == handCards.rend()) return;
    handCards.erase(std::next(held).base());
    const int rank = joker->getReplaceScore();
    // If no card reaches the rank, the search yields the end and the joker goes last.
    const auto place = std::find_if(handCards.begin(), handCards.end(),
                                    [rank](const DDZCard* card) { return card->getScore() >= rank; });
    handCards.insert(place, joker);
}
