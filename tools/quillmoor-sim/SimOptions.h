#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "players/PlayerLevel.h"
#include "rules/PlayMode.h"

// The command line of quillmoor-sim.
struct SimOptions {
    // Used when --seed is not given, so that a plain run is reproducible too.
    static constexpr uint64_t kDefaultSeed = 7;
    static constexpr long kDefaultDeals = 1000;
    static constexpr long kMostDeals = 100000000;

    PlayMode mode = PlayMode::Normal;
    long deals = kDefaultDeals;
    uint64_t seed = kDefaultSeed;
    bool json = false;
    bool help = false;
    // Every refused computer play on standard error.
    bool showIllegal = false;
    // Who plays seats 0..3; seat 3 is the human seat, played by the autopilot at that level.
    std::array<PlayerLevel, 4> players{PlayerLevel::Classic, PlayerLevel::Classic, PlayerLevel::Classic,
                                       PlayerLevel::Classic};
    bool playersGiven = false;
    // Every deal played twice, the second time with the hands and the first lead one seat on;
    // `deals` then counts the pairs.
    bool duplicate = false;

    // Parses argv; false with `error` set on bad usage.
    static bool parse(int argc, const char* const* argv, SimOptions& options, std::string& error);
    static const char* usage();
};
