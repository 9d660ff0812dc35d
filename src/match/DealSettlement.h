#pragma once

#include "match/PlayResult.h"

// What one deal settles into the human's stored gold, as the result dialog and the simulator
// both compute it.
struct DealSettlement {
    // What the dialog shows: the size of signedAmount.
    int amount = 0;
    // (+base x multiple when won, -base x multiple otherwise, plus the human's cbute) / divisor,
    // truncated toward zero: what the balance moved by before the floor.
    long long signedAmount = 0;
    // The balance to store: the old balance moved by signedAmount, never below 0.
    int balance = 0;
    // True when the heading congratulates: won and amount above 0.
    bool headingWon = false;
};

// The divisor of a deal's result: Couple 1, Single 2, Standoff 3, anything else 1.
int settlementDivisor(PlayResult result);

// One seat's signed amount: (+basisScore x multiple when its team won, minus it otherwise, plus
// the seat's cbute) / divisor, truncated toward zero. The bomb reward a seat collected is its
// own whichever way the deal went, and a charge it paid stays paid: it is added to the stake,
// never turned round with it.
int seatSettlementAmount(bool seatWon, int cbute, int basisScore, int multiple, PlayResult result);

// Settles a deal for the human. `won` is true when the first seat out is on the human's team;
// `multiple` is own multiple x rival multiple.
DealSettlement settleDeal(int balance, bool won, int humanCbute, int basisScore, int multiple,
                          PlayResult result);
