#pragma once

#include <cstdint>
#include <string>

#include "rules/PlayMode.h"

// What a run of deals adds up to.
struct SimSummary {
    PlayMode mode = PlayMode::Normal;
    long deals = 0;
    uint64_t seed = 0;
    long couple = 0;
    long single = 0;
    long standoff = 0;
    // Deals that ended without a decided result.
    long unfinished = 0;
    long humanTeamWins = 0;
    long long humanAmountSum = 0;
    long long humanAmountMin = 0;
    long long humanAmountMax = 0;
    long bombs = 0;
    long turns = 0;
    // Computer-seat plays the human's rules refuse, and the autopilot's refused choices.
    long illegalPlays = 0;
    long autopilotIllegalPlays = 0;
    long cardErrors = 0;
    // The first whole-state problem seen, for the readable summary.
    std::string firstCardProblem;
    std::string signature;
    double elapsedSeconds = 0.0;

    double humanAmountMean() const { return deals > 0 ? static_cast<double>(humanAmountSum) / deals : 0.0; }
    double perDeal(long total) const { return deals > 0 ? static_cast<double>(total) / deals : 0.0; }
    double dealsPerSecond() const { return elapsedSeconds > 0.0 ? deals / elapsedSeconds : 0.0; }
    bool isClean() const { return unfinished == 0 && cardErrors == 0; }
};
