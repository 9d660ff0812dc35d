/*
 * Turns the end of a deal into one value. fromSeats reads positions and bomb rewards off the seats
 * and hands them to fromFigures, which settles the decided flag and the first seat out before it
 * computes an amount, because seatWon depends on both.
 */
#include "match/DealOutcome.h"

#include <utility>

#include "match/DDZPlayer.h"
#include "match/DealSettlement.h"

namespace {
// Partners sit opposite, so their seat numbers have the same parity.
bool areTeammates(PlayerPosition a, PlayerPosition b) {
    return (static_cast<int>(a) % 2) == (static_cast<int>(b) % 2);
}
}  // namespace

bool DealOutcome::humanWon() const {
    return seatWon(PlayerPosition::Bottom);
}

bool DealOutcome::seatWon(PlayerPosition seat) const {
    return decided && areTeammates(firstOut, seat);
}

DealOutcome DealOutcome::fromFigures(PlayResult result, std::vector<PlayerPosition> outOrder, int ownMultiple,
                                     int rivalMultiple, int basisScore, std::array<int, kSeatCount> cbute) {
    DealOutcome outcome;
    outcome.result = result;
    outcome.outOrder = std::move(outOrder);
    // A result with no seat out counts as undecided, which also keeps front() below off an empty
    // list.
    outcome.decided = result != PlayResult::None && !outcome.outOrder.empty();
    if (outcome.decided) outcome.firstOut = outcome.outOrder.front();
    outcome.ownMultiple = ownMultiple;
    outcome.rivalMultiple = rivalMultiple;
    outcome.basisScore = basisScore;
    outcome.cbute = cbute;
    // An undecided deal settles nothing.
    if (!outcome.decided) return outcome;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const bool won = outcome.seatWon(static_cast<PlayerPosition>(seat));
        // With base 10, multiples 2 and 3, a Single and a cbute of 20, a winning seat gets (60 +
        // 20) / 2 = 40 and a losing one (-60 + 20) / 2 = -20.
        outcome.amount[seat] = seatSettlementAmount(won, cbute[seat], basisScore, outcome.multiple(), result);
    }
    return outcome;
}

DealOutcome DealOutcome::fromSeats(PlayResult result, const std::vector<DDZPlayer*>& outSeats,
                                   const std::vector<DDZPlayer*>& seats, int ownMultiple, int rivalMultiple,
                                   int basisScore) {
    std::vector<PlayerPosition> order;
    for (const DDZPlayer* seat : outSeats) order.push_back(seat->getPlayerPosition());
    std::array<int, kSeatCount> cbutes{};
    for (const DDZPlayer* seat : seats) {
        const int index = static_cast<int>(seat->getPlayerPosition());
        // A seat whose position is outside 0..3 is skipped, and an index that no seat fills keeps
        // a reward of 0.
        if (index >= 0 && index < kSeatCount) cbutes[index] = seat->getPlayerCbute();
    }
    return fromFigures(result, std::move(order), ownMultiple, rivalMultiple, basisScore, cbutes);
}
