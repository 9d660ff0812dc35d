#pragma once

#include <cstddef>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "players/CardBomb.h"
#include "players/CardBombStraight.h"
#include "players/CardDoublePair.h"
#include "players/CardDoubleStraight.h"
#include "players/CardSingleStraight.h"
#include "players/CardThreePair.h"
#include "players/CardThreeStraight.h"
#include "players/RecordPool.h"
#include "rules/DDZCard.h"
#include "rules/PlayMode.h"

// One hand split into disjoint combinations: the lists a computer seat's analysis fills and its
// lead and follow choices take their plays from (see DDZAIPlayer). The human seat fills the same
// lists for its hints, where one card may sit in several groups.
//
// A value: clear() makes it ready for another hand, a copy holds records of its own, a move takes
// the records over. Cards are not owned; the lists hold the deck's cards, so a copy names the
// same cards. A wild joker's stand-in rank inside a straight lives on the card (its replace
// score), not here: whoever keeps copies of analyses of one hand restores the jokers' replace
// scores together with the copy it goes back to.
//
// Records come from pools kept here, so that analysing, clearing and re-analysing allocates
// nothing once the pools are warm. Copy assignment reuses this analysis's pooled records and their
// card lists (nothing is allocated once it is warm); the copy constructor starts with empty pools
// and allocates every record. Neither copies the pools or the scratch space.
//
// Threads: none of its own; used by one thread at a time, like the seat that owns it.
class HandAnalysis {
public:
    using Cards = std::vector<DDZCard*>;
    template <class Record>
    using RecordList = std::vector<std::unique_ptr<Record>>;

    // Working lists of the analysis steps, kept between analyses only for their capacity. They
    // hold nothing a caller may rely on after a step.
    struct Scratch {
        Cards workCards;
        Cards savedRestCards;
        Cards savedHandCards;
        Cards foundCards;
        RecordList<CardSingleStraight> foundStraights;
        std::vector<char> usedFlags;
        std::vector<char> markedFlags;
    };

    HandAnalysis();
    ~HandAnalysis();
    HandAnalysis(const HandAnalysis& other);
    HandAnalysis& operator=(const HandAnalysis& other);
    HandAnalysis(HandAnalysis&& other) noexcept;
    HandAnalysis& operator=(HandAnalysis&& other) noexcept;

    // Empties every list and both joker groups; the records go back to the pools.
    void clear();
    // True when no list holds a card.
    bool isEmpty() const;

    // The plays these lists still need to empty the hand: one per record, single card and joker
    // group; in the JingBao room a pair that a triple can carry costs no play of its own.
    int countPlays(PlayMode mode) const;

    // Same lists, records and scores (cards compared by identity); pools and scratch are ignored.
    friend bool operator==(const HandAnalysis& left, const HandAnalysis& right);

    // --- records ---------------------------------------------------------------------------------

    // A cleared record from this analysis's pool (a recycled one when there is one).
    template <class Record>
    std::unique_ptr<Record> acquire() {
        return pool<Record>().acquire();
    }
    // Hands a record back to its pool, the groups a straight owns first; null is ignored.
    template <class Record>
    void release(std::unique_ptr<Record> record) {
        if (!record) return;
        releaseGroups(*record);
        pool<Record>().release(std::move(record));
    }
    template <class Record>
    void releaseAll(RecordList<Record>& list) {
        for (auto& record : list) release(std::move(record));
        list.clear();
    }

    // --- the lists -------------------------------------------------------------------------------

    RecordList<CardSingleStraight> singleStraights;
    RecordList<CardDoublePair> doublePairs;
    RecordList<CardDoubleStraight> doubleStraights;
    RecordList<CardThreePair> threePairs;
    RecordList<CardThreeStraight> threeStraights;
    RecordList<CardBomb> bombs;
    RecordList<CardBombStraight> bombStraights;
    // During the analysis the cards not yet placed; afterwards the single cards, ascending.
    Cards restCards;
    // Three jokers held together (rooms with wild jokers only), else empty.
    Cards king3Cards;
    // All four jokers, else empty.
    Cards king4Cards;

    Scratch scratch;

private:
    template <class Record>
    RecordPool<Record>& pool() {
        return std::get<RecordPool<Record>>(pools);
    }
    void releaseGroups(CardDoubleStraight& straight) { releaseAll(straight.pairs); }
    void releaseGroups(CardThreeStraight& straight) { releaseAll(straight.threes); }
    void releaseGroups(CardBombStraight& straight) { releaseAll(straight.bombList); }
    // Singles, pairs, triples and bombs own no records.
    template <class Record>
    void releaseGroups(Record&) {}

    // Appends copies of `other`'s lists, taking records from this analysis's pools.
    void copyListsFrom(const HandAnalysis& other);
    template <class Record>
    std::unique_ptr<Record> copyOf(const Record& record);
    std::unique_ptr<CardDoubleStraight> copyOf(const CardDoubleStraight& straight);
    std::unique_ptr<CardThreeStraight> copyOf(const CardThreeStraight& straight);
    std::unique_ptr<CardBombStraight> copyOf(const CardBombStraight& straight);
    template <class Straight, class Group>
    std::unique_ptr<Straight> copyRunOf(const Straight& straight, RecordList<Group> Straight::*groups);
    template <class Record>
    void copyList(const RecordList<Record>& from, RecordList<Record>& to);
    void reserveCapacity();

    std::tuple<RecordPool<CardSingleStraight>, RecordPool<CardDoublePair>, RecordPool<CardDoubleStraight>,
               RecordPool<CardThreePair>, RecordPool<CardThreeStraight>, RecordPool<CardBomb>,
               RecordPool<CardBombStraight>>
        pools;
};
