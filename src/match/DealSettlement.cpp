/*
 * Computes a seat's signed share of a deal and applies the human's share to a stored balance,
 * working in long long and clamping before each narrowing to int.
 */
#include "match/DealSettlement.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {
int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
}  // namespace

int settlementDivisor(PlayResult result) {
    switch (result) {
        case PlayResult::Single:
            return 2;
        case PlayResult::Standoff:
            return 3;
        default:
            return 1;
    }
}

int seatSettlementAmount(bool seatWon, int cbute, int basisScore, int multiple, PlayResult result) {
    // Wide arithmetic so that extreme stored values cannot overflow; C++ division truncates
    // toward zero, which is the rule for negative amounts too.
    const long long stake = static_cast<long long>(basisScore) * multiple;
    const long long total = (seatWon ? stake : -stake) + static_cast<long long>(cbute);
    // The division comes after the cbute is added, so the reward is divided too: a total of -25 at
    // a Standoff gives -8, not -9.
    return clampToInt(total / settlementDivisor(result));
}

DealSettlement settleDeal(int balance, bool won, int humanCbute, int basisScore, int multiple,
                          PlayResult result) {
    DealSettlement settlement;
    settlement.signedAmount = seatSettlementAmount(won, humanCbute, basisScore, multiple, result);
    settlement.amount = clampToInt(std::llabs(settlement.signedAmount));
    const long long moved = static_cast<long long>(balance) + settlement.signedAmount;
    // A balance of 30 with a signed amount of -50 ends at 0, while signedAmount still says -50.
    settlement.balance = static_cast<int>(std::clamp<long long>(moved, 0, INT_MAX));
    // A won deal can settle at nothing: base 10, multiple 1 and a cbute of -10 give 0, so the
    // heading does not congratulate.
    settlement.headingWon = won && settlement.signedAmount > 0;
    return settlement;
}
