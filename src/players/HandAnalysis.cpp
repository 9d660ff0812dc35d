/*
 * Copies, compares, empties and counts the lists that hold one hand split into combinations.
 * Comparison starts at operator==, walks two lists in step through sameRecords and goes down into
 * the groups of a run through sameStraight. Copying goes the same way: copyListsFrom calls
 * copyList, which picks a copyOf by record type, and copyRunOf calls copyList again for the groups
 * of a run. Copied records come from the pools of the analysis being filled, and clear() puts
 * records back there.
 */
#include "players/HandAnalysis.h"

#include <algorithm>

#include "rules/DDZCardMgr.h"

namespace {
// A hand holds at most the dealt cards and three extra ones; the straight finder's work list may
// hold a joker twice while it scans.
constexpr std::size_t kMostHeldCards = DDZCardMgr::kHandSize + 3;
constexpr std::size_t kMostWorkCards = 2 * DDZCardMgr::kHandSize;

// Records compare by content: the same cards (by identity) and the same scores.
bool sameRecord(const CardDoubleStraight& left, const CardDoubleStraight& right);
// The run overloads are declared ahead because the sameRecords template calls them by name before
// their bodies appear, and argument-dependent lookup for these global types does not search an
// unnamed namespace.
bool sameRecord(const CardThreeStraight& left, const CardThreeStraight& right);
bool sameRecord(const CardBombStraight& left, const CardBombStraight& right);

template <class Record>
bool sameGroup(const Record& left, const Record& right) {
    // Vector equality compares the card pointers in order, so the same cards listed in another
    // order make a different group.
    return left.cards == right.cards && left.score == right.score;
}

bool sameRecord(const CardSingleStraight& left, const CardSingleStraight& right) {
    return left.cards == right.cards && left.firstScore == right.firstScore &&
           left.lastScore == right.lastScore;
}
bool sameRecord(const CardDoublePair& left, const CardDoublePair& right) {
    return sameGroup(left, right);
}
bool sameRecord(const CardThreePair& left, const CardThreePair& right) {
    return sameGroup(left, right);
}
bool sameRecord(const CardBomb& left, const CardBomb& right) {
    return sameGroup(left, right);
}

template <class List>
bool sameRecords(const List& left, const List& right) {
    // The form with both end iterators yields false for lists of unequal length instead of reading
    // past the shorter one. Records are dereferenced unchecked, so a list must hold no null.
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](const auto& a, const auto& b) { return sameRecord(*a, *b); });
}

template <class Straight, class Groups>
bool sameStraight(const Straight& left, const Straight& right, Groups Straight::*groups) {
    return left.firstScore == right.firstScore && left.lastScore == right.lastScore &&
           sameRecords(left.*groups, right.*groups);
}

bool sameRecord(const CardDoubleStraight& left, const CardDoubleStraight& right) {
    return sameStraight(left, right, &CardDoubleStraight::pairs);
}
bool sameRecord(const CardThreeStraight& left, const CardThreeStraight& right) {
    return sameStraight(left, right, &CardThreeStraight::threes);
}
bool sameRecord(const CardBombStraight& left, const CardBombStraight& right) {
    return sameStraight(left, right, &CardBombStraight::bombList);
}
}  // namespace

HandAnalysis::HandAnalysis() {
    reserveCapacity();
}

HandAnalysis::~HandAnalysis() = default;

HandAnalysis::HandAnalysis(const HandAnalysis& other) : HandAnalysis() {
    copyListsFrom(other);
}

HandAnalysis& HandAnalysis::operator=(const HandAnalysis& other) {
    // Without this test, self-assignment would empty the source before it is copied.
    if (this == &other) return *this;
    // Clearing first matters twice: copyList appends, and the records released here are the ones
    // the copy then takes from the pools.
    clear();
    copyListsFrom(other);
    return *this;
}

HandAnalysis::HandAnalysis(HandAnalysis&& other) noexcept = default;
// Moves member by member: records held here before are destroyed, not returned to a pool, and the
// pools themselves are replaced by the other's.
HandAnalysis& HandAnalysis::operator=(HandAnalysis&& other) noexcept = default;

void HandAnalysis::reserveCapacity() {
    restCards.reserve(kMostHeldCards);
    scratch.workCards.reserve(kMostWorkCards);
    scratch.savedRestCards.reserve(kMostHeldCards);
    scratch.savedHandCards.reserve(kMostHeldCards);
    scratch.foundCards.reserve(kMostHeldCards);
}

void HandAnalysis::clear() {
    king3Cards.clear();
    king4Cards.clear();
    restCards.clear();
    releaseAll(bombs);
    releaseAll(bombStraights);
    releaseAll(threePairs);
    releaseAll(threeStraights);
    releaseAll(singleStraights);
    releaseAll(doublePairs);
    releaseAll(doubleStraights);
}

bool HandAnalysis::isEmpty() const {
    return singleStraights.empty() && doublePairs.empty() && doubleStraights.empty() && threePairs.empty() &&
           threeStraights.empty() && bombs.empty() && bombStraights.empty() && restCards.empty() &&
           king3Cards.empty() && king4Cards.empty();
}

int HandAnalysis::countPlays(PlayMode mode) const {
    int plays =
        static_cast<int>(restCards.size() + singleStraights.size() + doubleStraights.size() +
                         threePairs.size() + threeStraights.size() + bombs.size() + bombStraights.size());
    // Whole division turns a joker group into one play: 3 / 3 or 4 / 4 gives 1, an empty list 0.
    plays += static_cast<int>(king3Cards.size() / 3 + king4Cards.size() / 4);
    int pairs = static_cast<int>(doublePairs.size());
    if (mode == PlayMode::JingBao) {
        // A triple may carry a pair here, so those pairs cost no play of their own.
        int carriers = static_cast<int>(threePairs.size());
        for (const auto& straight : threeStraights) carriers += static_cast<int>(straight->threes.size());
        // With one triple and a run of two triples there are 3 carriers: 5 pairs leave 2 to pay
        // for, while 1 pair leaves 0, not -2.
        pairs = std::max(0, pairs - carriers);
    }
    return plays + pairs;
}

bool operator==(const HandAnalysis& left, const HandAnalysis& right) {
    // List order counts too: equal records stored in a different order compare unequal.
    return sameRecords(left.singleStraights, right.singleStraights) &&
           sameRecords(left.doublePairs, right.doublePairs) &&
           sameRecords(left.doubleStraights, right.doubleStraights) &&
           sameRecords(left.threePairs, right.threePairs) &&
           sameRecords(left.threeStraights, right.threeStraights) && sameRecords(left.bombs, right.bombs) &&
           sameRecords(left.bombStraights, right.bombStraights) && left.restCards == right.restCards &&
           left.king3Cards == right.king3Cards && left.king4Cards == right.king4Cards;
}

// --- copies -------------------------------------------------------------------------------------

template <class Record>
std::unique_ptr<Record> HandAnalysis::copyOf(const Record& record) {
    std::unique_ptr<Record> copy = acquire<Record>();
    *copy = record;
    return copy;
}

// A run of groups is copied group by group, each group from this analysis's own pool.
template <class Straight, class Group>
std::unique_ptr<Straight> HandAnalysis::copyRunOf(const Straight& straight,
                                                  RecordList<Group> Straight::*groups) {
    // The groups are appended, so this relies on acquire() handing out a run whose group list is
    // empty.
    std::unique_ptr<Straight> copy = acquire<Straight>();
    copy->firstScore = straight.firstScore;
    copy->lastScore = straight.lastScore;
    copyList(straight.*groups, (*copy).*groups);
    return copy;
}

// For a run, copyList's call prefers this overload to the copyOf template. The template could not
// serve, since a run's list of unique_ptr cannot be copy-assigned.
std::unique_ptr<CardDoubleStraight> HandAnalysis::copyOf(const CardDoubleStraight& straight) {
    return copyRunOf(straight, &CardDoubleStraight::pairs);
}

std::unique_ptr<CardThreeStraight> HandAnalysis::copyOf(const CardThreeStraight& straight) {
    return copyRunOf(straight, &CardThreeStraight::threes);
}

std::unique_ptr<CardBombStraight> HandAnalysis::copyOf(const CardBombStraight& straight) {
    return copyRunOf(straight, &CardBombStraight::bombList);
}

template <class Record>
void HandAnalysis::copyList(const RecordList<Record>& from, RecordList<Record>& to) {
    to.reserve(to.size() + from.size());
    for (const auto& record : from) to.push_back(copyOf(*record));
}

// Expects empty record lists, as after construction or clear(): those lists are appended to, while
// the three card lists below are overwritten.
void HandAnalysis::copyListsFrom(const HandAnalysis& other) {
    copyList(other.singleStraights, singleStraights);
    copyList(other.doublePairs, doublePairs);
    copyList(other.doubleStraights, doubleStraights);
    copyList(other.threePairs, threePairs);
    copyList(other.threeStraights, threeStraights);
    copyList(other.bombs, bombs);
    copyList(other.bombStraights, bombStraights);
    restCards.assign(other.restCards.begin(), other.restCards.end());
    king3Cards.assign(other.king3Cards.begin(), other.king3Cards.end());
    king4Cards.assign(other.king4Cards.begin(), other.king4Cards.end());
}
