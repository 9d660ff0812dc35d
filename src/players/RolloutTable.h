#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "match/DDZPlayerMgr.h"
#include "players/DDZAIPlayer.h"
#include "players/DDZUserPlayer.h"
#include "players/ExpertPosition.h"
#include "players/HandSampler.h"
#include "rules/DDZCardMgr.h"

// A private table for the expert's search: its own 108 cards (in the order of the deck's master
// list, so a card index means the same card here and in the real deal), four classic computer
// seats, a manager that only holds the play to beat, and a turn loop that starts from any position
// of a deal. Nothing here reaches the real table, its cards or its sounds: the seats only choose
// (chooseLead / chooseFollow), they never call the playing routines that report to a table.
//
// One table per thread; a table is used by one thread at a time.
class RolloutTable {
public:
    using Hands = HandSampler::Hands;
    using Play = ExpertPosition::Play;

    // How a rollout ended for the deciding seat's team.
    struct Outcome {
        // False for a deal that could not go on (it counts as neither won nor lost).
        bool decided = false;
        // The team's first seat out came first.
        bool won = false;
        // What the deal settles for the team: the sum of both partners' amounts.
        double amount = 0.0;
    };

    // A deal that has not ended after this many turns is counted as undecided.
    static constexpr int kTurnLimit = 2000;

    RolloutTable();
    ~RolloutTable();
    RolloutTable(const RolloutTable&) = delete;
    RolloutTable& operator=(const RolloutTable&) = delete;

    // The rank of every card index (the master list's order).
    std::vector<int> getCardScores() const;

    // Puts the position on the table with these hands, each analysed afresh, the play to beat
    // standing on its seat.
    void setUp(const ExpertPosition& position, const Hands& hands);

    // The deciding seat's distinct legal moves in the position set up last, each with the record
    // the rules give it: the classic seat's choice first, then (when answering) the pass, the
    // hints the human seat would be offered, then every playable record of the seat's analysis and
    // a few singles. Moves count as the same when they play the same ranks as the same kind.
    std::vector<Play> listCandidates(const ExpertPosition& position, const Hands& hands);

    // Sets the position up with `hands`, plays `move` for the deciding seat, then lets the classic
    // seats play the deal out, and tells how it ended for the deciding seat's team.
    Outcome playOut(const ExpertPosition& position, const Hands& hands, const Play& move);
    // The same with the deciding seat playing its classic choice too: the real turn loop's deal
    // when the position is a deal's start.
    Outcome playOutClassic(const ExpertPosition& position, const Hands& hands);

private:
    struct Loop;

    DDZAIPlayer& seat(int index) { return *seats[static_cast<std::size_t>(index)]; }
    std::vector<DDZCard*> cardsOf(const std::vector<int>& indices) const;
    int indexOf(const DDZCard* card) const;
    Play recordOf(const ShotCards& shot) const;
    bool validate(const ExpertPosition& position, std::vector<DDZCard*> cards, Play& play);
    void applyPlay(int index, const Play& play);
    bool finishPlay(Loop& loop);
    void scoreBomb(Loop& loop, int bomber);
    Outcome settle(const ExpertPosition& position, const Loop& loop) const;
    Outcome playFrom(const ExpertPosition& position, const Hands& hands, const Play* move);

    DDZCardMgr deck;
    DDZPlayerMgr manager;
    std::array<std::unique_ptr<DDZAIPlayer>, ExpertPosition::kSeatCount> seats;
    DDZUserPlayer hintSeat;
    std::unordered_map<const DDZCard*, int> cardIndex;
};
