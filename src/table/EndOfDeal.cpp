/*
 * Carries one decided deal from show, which must come first because it stores the outcome, to
 * present or settleIfShown. Both of those settle through the same settler, so their order does not
 * matter.
 */
#include "table/EndOfDeal.h"

#include <cstdio>

#include "engine/Node.h"
#include "profile/ProfileService.h"
#include "table/DDZAudioMgr.h"
#include "table/DDZWinCounter.h"
#include "table/FeltPlays.h"
#include "table/ResultDialog.h"

namespace {

// Result dialogs shown since launch.
int s_game_num = 0;

}  // namespace

EndOfDeal::EndOfDeal(FeltPlays& tableFelt) : felt(tableFelt) {}

void EndOfDeal::show(const DealOutcome& outcome, const std::vector<DDZPlayer*>& players, Size cardSize) {
    dealOutcome = outcome;
    resultShown = true;
    felt.openHands(players, cardSize);
    DDZAudioMgr::getInstance()->playEffect(dealOutcome.humanWon() ? kWinSound : kLoseSound, false, 1.0f, 0.0f,
                                           1.0f);
}

void EndOfDeal::present(Node& parent, const std::vector<DDZPortraitSprite*>& portraits,
                        std::function<void()> nextDeal) {
    // The win count is not covered by the settler's once-only guard, so present must run once per
    // deal.
    if (dealOutcome.humanWon()) DDZWinCounter::countWin(ProfileService::shared());
    // The deal is settled as its dialog comes up, and the dialog shows the same outcome.
    settler.settleOnce(dealOutcome);
    resultContext.outcome = dealOutcome;
    // Portraits passed to a later call are ignored once a non-empty list is held.
    if (resultContext.portraits.empty()) resultContext.portraits = portraits;
    // Without a dialog the deal is still settled and counted.
    if (RefPtr<ResultDialog> dialog = ResultDialog::createWithCB([] {}, nextDeal, resultContext))
        parent.addChild(dialog);
    ++s_game_num;
    std::printf("s_game_num = %d\n", s_game_num);
}

void EndOfDeal::settleIfShown() {
    if (resultShown) settler.settleOnce(dealOutcome);
}
