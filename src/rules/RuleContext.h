#pragma once

#include "rules/CardScore.h"
#include "rules/DDZCard.h"
#include "rules/PlayMode.h"
#include "rules/ShotCards.h"

// What the rule checks need to know besides the selection: the room's rules, which jokers are
// wild in it, and the play to beat when answering.
struct RuleContext {
    // The room has wild jokers (every room but the normal one).
    bool hasWildCard = false;
    // The lowest score that acts as a wild card (65534: both jokers, 65535: big jokers only).
    int wildCardScore = CardScore::kBigJoker;
    PlayMode playMode = PlayMode::Normal;
    // The play on the table; required by a check with follow = true (refused when null).
    const ShotCards* lastShot = nullptr;

    // The rules a new deal in that room starts with.
    static RuleContext forMode(PlayMode mode, const ShotCards* lastShot = nullptr);

    bool isWild(const DDZCard* card) const { return hasWildCard && card->getScore() >= wildCardScore; }
};
