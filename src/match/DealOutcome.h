#pragma once

#include <array>
#include <vector>

#include "match/PlayResult.h"
#include "match/PlayerPosition.h"

class DDZPlayer;

// Everything a decided deal is worth, made once by the match when the deal is decided: how it
// ended, who went out in which order, the multiples, the room's base, and each seat's bomb reward
// and signed amount from the one settlement function. The result dialog, the settlement into the
// stored gold, the autoplay's line and the simulator all read this value; none of them puts the
// outcome together again from the seats.
struct DealOutcome {
    static constexpr int kSeatCount = 4;

    // False until the deal is decided (and for a deal that was stopped first).
    bool decided = false;
    PlayResult result = PlayResult::None;
    // The seats in the order they ran out of cards (two or three of them).
    std::vector<PlayerPosition> outOrder;
    // The first seat out; meaningful only when decided.
    PlayerPosition firstOut = PlayerPosition::Bottom;
    int ownMultiple = 1;
    int rivalMultiple = 1;
    // The room's base score.
    int basisScore = 0;
    // Each seat's bomb reward (charges make it negative), by seat index.
    std::array<int, kSeatCount> cbute{};
    // Each seat's signed amount, by seat index: what seatSettlementAmount gives for it (0 for
    // every seat while not decided).
    std::array<int, kSeatCount> amount{};

    // Own multiple x rival multiple: the stake's multiple.
    int multiple() const { return ownMultiple * rivalMultiple; }
    // True when the first seat out sits on the human's team.
    bool humanWon() const;
    // True when the first seat out sits on seat's team.
    bool seatWon(PlayerPosition seat) const;
    int cbuteOf(PlayerPosition seat) const { return cbute[static_cast<int>(seat)]; }
    int amountOf(PlayerPosition seat) const { return amount[static_cast<int>(seat)]; }

    // The outcome from the seats themselves: `outSeats` in the order they went out, `seats` the
    // seats whose bomb rewards count (each by its position). For the match, which holds both.
    static DealOutcome fromSeats(PlayResult result, const std::vector<DDZPlayer*>& outSeats,
                                 const std::vector<DDZPlayer*>& seats, int ownMultiple, int rivalMultiple,
                                 int basisScore);
    // The outcome from its figures alone, with every amount computed (for tests and tools that
    // build a deal's end directly).
    static DealOutcome fromFigures(PlayResult result, std::vector<PlayerPosition> outOrder, int ownMultiple,
                                   int rivalMultiple, int basisScore, std::array<int, kSeatCount> cbute);
};
