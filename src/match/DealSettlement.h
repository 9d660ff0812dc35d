#pragma once

#include "match/PlayResult.h"

// What one deal settles into the human's stored gold, as the result dialog and the simulator
// both compute it.
struct DealSettlement {
    // (cbute + base x multiple) / divisor, truncated toward zero; may be negative.
    int amount = 0;
    // +amount when won, -amount otherwise: what the balance moved by before the floor.
    long long signedAmount = 0;
    // The balance to store: the old balance moved by signedAmount, never below 0.
    int balance = 0;
    // True when the heading congratulates: won and amount above 0.
    bool headingWon = false;
};

// The divisor of a deal's result: Couple 1, Single 2, Standoff 3, anything else 1.
int settlementDivisor(PlayResult result);

// One seat's amount: (cbute + basisScore x multiple) / divisor, truncated toward zero.
int seatSettlementAmount(int cbute, int basisScore, int multiple, PlayResult result);

// Settles a deal for the human. `won` is true when the first seat out is on the human's team;
// `multiple` is own multiple x rival multiple.
DealSettlement settleDeal(int balance, bool won, int humanCbute, int basisScore, int multiple,
                          PlayResult result);
