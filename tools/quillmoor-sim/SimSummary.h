#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "players/PlayerLevel.h"
#include "rules/PlayMode.h"

// The wall-clock times of a run's expert decisions (leads and follows), in milliseconds.
struct DecisionTimes {
    long count = 0;
    double medianMs = 0.0;
    double p99Ms = 0.0;
    double maxMs = 0.0;
};

// What one team (seats 0 and 2, or seats 1 and 3) made of a run.
struct TeamTotals {
    // Deals whose first seat out sits on the team.
    long wins = 0;
    // The team's settlement summed over the deals, as one of its seats settles it.
    long long amountSum = 0;
};

// What a run of deals adds up to.
struct SimSummary {
    PlayMode mode = PlayMode::Normal;
    // Deals played (with duplicate deals: two per pair).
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

    // Who played each seat (seat 3: the autopilot's level), and whether the run was asked about
    // them: the players and teams are reported only then, so a plain run reports as it always did.
    std::array<PlayerLevel, 4> players{PlayerLevel::Classic, PlayerLevel::Classic, PlayerLevel::Classic,
                                       PlayerLevel::Classic};
    bool reportTeams = false;
    // Duplicate deals: `pairs` pairs, each dealt once and played from both sides.
    bool duplicate = false;
    long pairs = 0;
    // Seats 0 and 2 (index 0) and seats 1 and 3, the human's team (index 1).
    std::array<TeamTotals, 2> teams{};
    // Present when an expert played a seat.
    bool hasExpert = false;
    DecisionTimes expertDecisions;

    double humanAmountMean() const { return deals > 0 ? static_cast<double>(humanAmountSum) / deals : 0.0; }
    double teamAmountMean(int team) const {
        return deals > 0 ? static_cast<double>(teams[static_cast<std::size_t>(team)].amountSum) / deals : 0.0;
    }
    double perDeal(long total) const { return deals > 0 ? static_cast<double>(total) / deals : 0.0; }
    double dealsPerSecond() const { return elapsedSeconds > 0.0 ? deals / elapsedSeconds : 0.0; }
    bool isClean() const { return unfinished == 0 && cardErrors == 0; }
};
