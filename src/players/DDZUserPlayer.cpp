#include "players/DDZUserPlayer.h"

#include "match/DDZPlayerMgr.h"
#include "rules/CardRules.h"

RuleContext DDZUserPlayer::getRuleContext() const {
    RuleContext rules;
    rules.hasWildCard = hasWildCard;
    rules.wildCardScore = wildCardScore;
    rules.playMode = getPlayMode();
    const DDZPlayer* lastShooter = getPlayerMgr()->getLastShotPlayer();
    rules.lastShot = lastShooter ? &lastShooter->shotCards : nullptr;
    return rules;
}

bool DDZUserPlayer::isCanShotWithCard(Cards& cards) {
    return CardRules::isCanShotWithCard(cards, getRuleContext(), shotCards);
}
bool DDZUserPlayer::isCanFollowWithCard(Cards& cards) {
    return CardRules::isCanFollowWithCard(cards, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithSingle(Cards& cards, bool follow) {
    return CardRules::checkShotCardWithSingle(cards, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithEqual(Cards& cards, int k, bool follow) {
    return CardRules::checkShotCardWithEqual(cards, k, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithBomb(Cards& cards, bool follow) {
    return CardRules::checkShotCardWithBomb(cards, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithKing(Cards& cards, int k, bool follow) {
    return CardRules::checkShotCardWithKing(cards, k, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithSingleStraight(Cards& cards, bool follow) {
    return CardRules::checkShotCardWithSingleStraight(cards, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithComboStraight(Cards& cards, int k, bool follow) {
    return CardRules::checkShotCardWithComboStraight(cards, k, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithDoubleStraight(Cards& cards, bool follow) {
    return CardRules::checkShotCardWithDoubleStraight(cards, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithThreeStraight(Cards& cards, bool follow) {
    return CardRules::checkShotCardWithThreeStraight(cards, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithBombStraight(Cards& cards, bool follow) {
    return CardRules::checkShotCardWithBombStraight(cards, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithBombStraight2(Cards& cards, bool follow) {
    return CardRules::checkShotCardWithBombStraight2(cards, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithThreePairAttach(Cards& cards, bool follow) {
    return CardRules::checkShotCardWithThreePairAttach(cards, follow, getRuleContext(), shotCards);
}
