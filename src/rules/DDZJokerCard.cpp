/*
 * Builds a joker as a plain card whose suit and score are both picked by its kind.
 */
#include "rules/DDZJokerCard.h"

#include "rules/CardScore.h"

namespace {
unsigned int jokerScore(JokerClassify kind) {
    return kind == JokerClassify::Big ? CardScore::kBigJoker : CardScore::kSmallJoker;
}
CardSuit jokerSuit(JokerClassify kind) {
    return kind == JokerClassify::Big ? CardSuit::BigJoker : CardSuit::SmallJoker;
}
}  // namespace

DDZJokerCard::DDZJokerCard(JokerClassify kind)
    : DDZCard(jokerSuit(kind), jokerScore(kind), CardOwner::Unassigned) {
    // The base constructor leaves 0 here; a joker starts out standing for itself.
    setReplaceScore(static_cast<int>(jokerScore(kind)));
}
