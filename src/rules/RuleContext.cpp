/*
 * Turns a room's mode into wild-card settings: both jokers in QianBian, big ones in HuoPin and
 * JingBao.
 */
#include "rules/RuleContext.h"

RuleContext RuleContext::forMode(PlayMode mode, const ShotCards* lastShot) {
    RuleContext rules;
    rules.playMode = mode;
    rules.hasWildCard = mode != PlayMode::Normal;
    rules.wildCardScore = mode == PlayMode::QianBian ? CardScore::kSmallJoker : CardScore::kBigJoker;
    rules.lastShot = lastShot;
    return rules;
}
