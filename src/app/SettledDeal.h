#pragma once

#include <string>

#include "match/PlayResult.h"

struct DealOutcome;

// What one settled deal was worth to the human seat, with the figures the settlement formula
// took, as the --autoplay mode prints it: one line per deal, so a script can recompute every
// amount and check the stored balance against them.
struct SettledDeal {
    int number = 0;    // 1 for the first deal of the run
    bool won = false;  // the first seat out is on the human's team
    PlayResult result = PlayResult::None;
    int basisScore = 0;          // the room's base score
    int multiple = 1;            // own multiple x rival multiple
    int humanCbute = 0;          // the human seat's bomb reward
    long long signedAmount = 0;  // what the balance moved by: +amount won, -amount lost
    int storedBalance = 0;       // "TotalScore" as stored after the settlement

    // The line of deal `number` from the outcome the match stored when it decided the deal.
    static SettledDeal fromOutcome(int number, int storedBalance, const DealOutcome& outcome);

    // "deal 3 settled: amount -30, TotalScore 9970 (lost, single, base 15, multiple 4, cbute 0)"
    std::string formatLine() const;
};

// The lower-case name of a deal's result: "none", "single", "couple", "standoff".
const char* playResultName(PlayResult result);
