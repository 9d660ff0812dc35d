#pragma once

#include "players/DDZAIPlayer.h"
#include "rules/RuleContext.h"

// The human seat. It keeps the computer seat's analysis lists (for hints) and validates the
// player's selections with the rules: every check records an accepted play in this seat's
// shotCards. The checks run on the main thread while the game thread waits for the player.
//
// For now the seat plays like a computer seat (the lowest single on a lead, a pass on a follow),
// so deals run to their end without a table; handing turns to the table comes next.
class DDZUserPlayer : public DDZAIPlayer {
public:
    // A legal lead / a legal answer to the last shooter's play.
    bool isCanShotWithCard(Cards& cards) override;
    bool isCanFollowWithCard(Cards& cards) override;

    bool checkShotCardWithSingle(Cards& cards, bool follow);
    bool checkShotCardWithEqual(Cards& cards, int k, bool follow);
    bool checkShotCardWithBomb(Cards& cards, bool follow);
    bool checkShotCardWithKing(Cards& cards, int k, bool follow);
    bool checkShotCardWithSingleStraight(Cards& cards, bool follow);
    bool checkShotCardWithComboStraight(Cards& cards, int k, bool follow);
    bool checkShotCardWithDoubleStraight(Cards& cards, bool follow);
    bool checkShotCardWithThreeStraight(Cards& cards, bool follow);
    bool checkShotCardWithBombStraight(Cards& cards, bool follow);
    bool checkShotCardWithBombStraight2(Cards& cards, bool follow);
    bool checkShotCardWithThreePairAttach(Cards& cards, bool follow);

    // This seat's room and wild cards, and the play to beat (the last shooter's, if any).
    RuleContext getRuleContext() const;
};
