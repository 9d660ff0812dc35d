#pragma once

#include "match/BomobPhase.h"
#include "rules/CardComboType.h"
#include "rules/PlayMode.h"

// The scoring constants of a deal: bomb strength, what a strength earns, the repeat bonus of a
// seat's bombs of one size, and each room's base score. Stateless; the process-wide instance
// exists for the callers that expect one.
class GradeManager {
public:
    // What a bomb of some strength is worth.
    struct StrengthRow {
        int multiple;  // the team multiple it earns
        int reward;    // added to each seat of the bomber's team
        int charge;    // taken from each opposing seat
    };

    static GradeManager* getInstance();

    // Strength of a play: a bomb's card count, 4 + extra for a bomb run (extra = lastScore -
    // firstScore), 6 for three jokers, 8 for four; 0 for anything else.
    static int calStarsWithBomb(int count, int extra, CardComboType type);
    // Strength 4..8 per the scoring table; any other strength earns multiple 1 and no reward.
    static StrengthRow getStrengthRow(int strength);
    // The multiple of a seat's k-th bomb of one size (k counts this one); 1 when none applies.
    static int getPhaseMultiple(BomobPhase phase, int count);
    // The base score of a deal in the process-wide judge's room.
    static int getBasisScore();
    static int getBasisScore(PlayMode mode);
};
