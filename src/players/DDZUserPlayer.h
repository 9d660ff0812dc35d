#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

#include "players/DDZAIPlayer.h"
#include "rules/RuleContext.h"

class DDZAutopilot;
// The human seat. It never chooses a play itself: every turn it hands control to the table with a
// callback and blocks the game thread until the table has called it back with what the player did.
// Before a follow it builds the hints that the table's hint button cycles through.
//
// The analysis lists inherited from the computer seat serve the hints only here: a rank held four
// times is listed as a bomb, a triple and a pair at once (reviewCards).
//
// The rule checks record an accepted selection in this seat's shotCards.
//
// Threads: getHandCards, shotCardOwn, followCardOwn and landLordOnCall run on the game thread and
// block; the callbacks they hand to the table, the rule checks, followCardOwnCanPeek and
// followCardOwnPeek run on the main thread while the game thread waits. turnLock guards the answer
// and the hand update a callback makes. A wait also ends when the deal's stop token is requested,
// so a stopped deal never hangs on a table that forgot its callback.
//
// Without a table (a deal run with no display) the seat plays itself through a DDZAutopilot, by
// the same callbacks a table would call.
class DDZUserPlayer : public DDZAIPlayer {
public:
    // Hints offered on a single: at most this many.
    static constexpr std::size_t kSingleHintLimit = 6;

    DDZUserPlayer();
    ~DDZUserPlayer() override;

    // The plays a computer seat would still need for this hand (its analysis, not the hints'), so
    // the other seats read this seat's count as they read each other's. Kept with the hand.
    int getCardShots() override;

    // --- rule checks (main thread) --------------------------------------------------------------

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

    // --- turns handed to the table (game thread, blocking) ---------------------------------------

    // The deal as for a computer seat, then the table animates the hand; returns once `done` ran.
    void getHandCards() override;
    void getHoleCards() override;
    // The hint analysis of the hand (see the class comment).
    void reviewCards() override;
    CallLandLordType landLordOnCall(CallLandLordType previous) override;
    int landLordOnCall(int score) override;
    // The table is asked for a lead; returns once its callback has recorded the play.
    void shotCardOwn() override;
    // Builds the hints, asks the table to follow (or tells it the player cannot beat the play) and
    // returns once its callback ran: true when the player played.
    bool followCardOwn(ShotCards& last) override;

    // --- hints (main thread, during a follow turn) -----------------------------------------------

    // True when the current follow turn has at least one hint.
    bool followCardOwnCanPeek() override;
    // The next hint into `cards` (cycling back to the first after the last); false without hints.
    bool followCardOwnPeek(Cards& cards) override;

    // Builds the hints for answering `last`; true when there is at least one.
    bool followCardOwnPick(ShotCards& last);
    // The hint makers: each appends hints and leaves its scratch list (shotCards.cards) empty.
    void followCardOwnWithSingle(ShotCards& last, Cards& cards);
    void followCardOwnWithDoublePair(ShotCards& last, Cards& cards);
    void followCardOwnWithThreePair(ShotCards& last, Cards& cards);
    void followCardOwnWithSingleStraight(ShotCards& last, Cards& cards);
    void followCardOwnWithComboStraight(Cards& cards, int width, int length);
    void followCardOwnWithBomb(ShotCards& last, Cards& cards, int beatScore);
    // The hints of the play's own kind (steps 3-4 of followCardOwnPick), from hintCards.
    void followCardOwnWithSameKind(ShotCards& last, Cards& cards);
    // Three or four jokers over a bomb run, when the rules let them beat it.
    void followCardOwnWithKingOverBombStraight(ShotCards& last);

    // The hint analysis steps: the groups are listed while their cards stay in restCards.
    void reviewBombs();
    void reviewThreePair();
    void reviewDoublePair();

    // Takes the played cards out of the hand (by identity; cards not held are ignored) and
    // re-analyses it.
    void removeShotCard(const Cards& cards);

    // The hints of the current follow turn, in the order the hint button shows them.
    const std::vector<Cards>& getHints() const { return hints; }
    int getHintIndex() const { return hintIndex; }

    // The token that ends a wait for the table besides the callback. Without one (the default) the
    // seat waits on its manager's current deal token, taken when the turn starts.
    void setTurnStopToken(std::stop_token token);

    // Members the hand-over uses, named as the table knows them.
    std::condition_variable_any turnDone;
    std::mutex turnLock;

private:
    // Runs `handOver` (which gives the table a callback that ends with markTurnDone), then waits
    // under turnLock until the callback ran or the deal is stopped.
    template <class HandOver>
    void handOverAndWait(HandOver&& handOver);
    // Under turnLock: marks the pending callback as run and wakes the waiting seat.
    void markTurnDoneLocked();
    std::stop_token getTurnStopToken();
    DDZAutopilot& getOwnAutopilot();
    void addHint(const Cards& cards);
    bool containsWildCard(const Cards& cards) const;
    // Counts the plays of the current hand with a computer seat's analysis, leaving every card's
    // replace score as it was.
    void countPlaysLeft();

    int hintIndex = 0;
    std::vector<Cards> hints;
    Cards hintCards;
    Cards savedHintHand;
    Cards savedHintRest;

    // The current turn's callback has run (guarded by turnLock); the turn number tells a late
    // callback of an earlier, abandoned turn from the current one.
    bool turnAnswered = false;
    unsigned turnSerial = 0;
    bool followPlayed = false;
    CallLandLordType bidAnswer = CallLandLordType::None;
    bool hasTurnStop = false;
    std::stop_token turnStop;
    std::unique_ptr<DDZAutopilot> ownAutopilot;
    // The computer seat that counts this hand's plays, and its count.
    std::unique_ptr<DDZAIPlayer> playCounter;
    int playsLeft = 0;
};
