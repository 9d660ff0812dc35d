#pragma once

#include <functional>
#include <vector>

#include "match/CallLandLordType.h"
#include "rules/DDZCard.h"

class DDZPlayer;

// The table as the game logic sees it: every visible step of a deal and every answer of the
// human seat goes through these twelve operations. The game thread calls them; the table's
// implementation carries each call over to the main thread and returns once the display has
// been set up there (animations may still be running). A headless implementation may answer at
// once. Callbacks are called at most once, on the table's side; a computer seat passes empty
// ones. One more, showTurn, is optional: it only tells whose turn comes next.
//
// A deal's thread reaches the table through a relay (DealTableRelay): after DDZJudge::clean() no
// further call of that deal reaches any table. An implementation must still stay valid for (or
// safely drop) a call that was already in progress when the stop came, and, when it is torn
// down, call each callback it still holds once (shot with an empty list, answer with false and an
// empty list, done) so that a waiting human seat is released.
class DDZCardMutual {
public:
    virtual ~DDZCardMutual() = default;

    // The human seat's hand has been dealt: animate it, then call `done` once.
    virtual void showHandCards(DDZPlayer* player, std::function<void()> done) = 0;
    // Not called in the match flow.
    virtual void showHandCards(DDZPlayer* player) = 0;
    // Not called; an implementation returns at once.
    virtual void landLordOnCall(DDZPlayer* player, int score) = 0;
    // Not called in the match flow (there is no bidding).
    virtual void landLordOnCall(DDZPlayer* player, CallLandLordType previous,
                                std::function<void(CallLandLordType)> answer) = 0;
    // Not called.
    virtual void showLandLord(DDZPlayer* player) = 0;
    // Not called in the match flow.
    virtual void insertHoleCard(DDZPlayer* player, std::vector<DDZCard*>& cards) = 0;
    // A lead. Computer seat: show the play already in its shotCards. Human seat: keep `shot`,
    // offer the lead buttons, and later call `shot(cards)` once with a validated lead.
    virtual void shotCardOwn(DDZPlayer* player, std::function<void(std::vector<DDZCard*>&)> shot) = 0;
    // A follow. Computer seat: show its shotCards, or a pass when that list is empty. Human
    // seat: keep `answer`, offer the follow buttons, later call it once with (true, cards) for a
    // validated follow or (false, empty list) for a pass.
    virtual void followCardOwn(DDZPlayer* player,
                               std::function<void(bool, std::vector<DDZCard*>&)> answer) = 0;
    // As followCardOwn, for a human seat that holds nothing that beats the play (no hint).
    virtual void followCardOwnUnable(DDZPlayer* player,
                                     std::function<void(bool, std::vector<DDZCard*>&)> answer) = 0;
    // Remove what that seat showed on its last turn (played cards or pass mark).
    virtual void clearShotCardResponse(DDZPlayer* player) = 0;
    // Show both teams' multiples; the human's bomb reward is passed but not displayed.
    virtual void showGrade(int ownMultiple, int rivalMultiple, int userCbute) = 0;
    // The deal is decided: start the end-of-deal presentation. `won` is true when the first
    // seat out belongs to the human's team; `players` lists the four seats in seat order.
    virtual void showResult(bool won, std::vector<DDZPlayer*>& players) = 0;
    // The seat whose turn comes next (a lead or a follow), told before the pause that comes
    // before it, so the table can mark whose turn it is. A table that marks nothing ignores it.
    virtual void showTurn(DDZPlayer* player) {}
};
