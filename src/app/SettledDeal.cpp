/*
 * Picks the human seat's figures, those of PlayerPosition::Bottom, out of a deal's outcome and
 * formats them as one line.
 */
#include "app/SettledDeal.h"

#include <cstdio>

#include "match/DealOutcome.h"

const char* playResultName(PlayResult result) {
    switch (result) {
        case PlayResult::Single:
            return "single";
        case PlayResult::Couple:
            return "couple";
        case PlayResult::Standoff:
            return "standoff";
        case PlayResult::None:
            // None leaves the switch and shares the final return with values outside the enum.
            break;
    }
    return "none";
}

SettledDeal SettledDeal::fromOutcome(int number, int storedBalance, const DealOutcome& outcome) {
    SettledDeal deal;
    deal.number = number;
    // Comes from the caller and is not worked out from the outcome.
    deal.storedBalance = storedBalance;
    deal.result = outcome.result;
    deal.basisScore = outcome.basisScore;
    deal.multiple = outcome.multiple();
    deal.won = outcome.humanWon();
    deal.humanCbute = outcome.cbuteOf(PlayerPosition::Bottom);
    deal.signedAmount = outcome.amountOf(PlayerPosition::Bottom);
    return deal;
}

std::string SettledDeal::formatLine() const {
    char line[200];
    // snprintf never writes past the buffer: a longer line would be cut to 199 characters and the
    // terminator.
    std::snprintf(line, sizeof line,
                  "deal %d settled: amount %lld, TotalScore %d (%s, %s, base %d, multiple %d, cbute %d)",
                  number, signedAmount, storedBalance, won ? "won" : "lost", playResultName(result),
                  basisScore, multiple, humanCbute);
    return line;
}
