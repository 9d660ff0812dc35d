#pragma once

#include "rules/CardComboType.h"
#include "rules/ShotCards.h"

// How strong a bomb is. Bombs of every kind are ranked by one number; non-bombs have 0.
class BombStrength {
public:
    // The scoring formula: Bomb -> count; BombStraight -> count + extra (callers pass 4 and
    // lastScore - firstScore, i.e. the number of bombs + 3); King3 -> 6; King4 -> 8; else 0.
    static int calStarsWithBomb(int count, int extra, CardComboType type);

    // A recorded play as rated against joker bombs and for scoring.
    static int rated(const ShotCards& play);

    // A recorded play as rated against a bomb run: a bomb run counts its bomb size plus its
    // number of bombs (lastScore - firstScore + 1); other plays as in rated().
    static int ratedAgainstBombRun(const ShotCards& play);

    // The strength of a bomb run of `cardCount` cards in `bombCount` bombs, as a bomb run rates.
    static int bombRunStrength(unsigned long cardCount, int bombCount);

    // Number of bombs of a recorded bomb run.
    static int bombCountOf(const ShotCards& run);
};
