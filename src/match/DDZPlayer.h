#pragma once

#include <array>
#include <atomic>
#include <vector>

#include "match/BomobPhase.h"
#include "match/CallLandLordType.h"
#include "match/PlayerHandler.h"
#include "match/PlayerIdentity.h"
#include "match/PlayerPosition.h"
#include "match/PlayerSex.h"
#include "rules/DDZCard.h"
#include "rules/ShotCards.h"

class DDZCardMutual;

// One seat at the table: its links to the other seats, its hand, its current play and its
// running bomb bookkeeping. DDZPlayerMgr owns the four seats for the life of the process; the
// computer seat and the human seat derive from this class.
//
// How a seat subclass plugs into the turn loop (DDZPlayerMgr::playCardOwn, on the game thread):
//
// - getHandCards(): take a fresh hand for the new deal (the base takes 27 sorted cards from
//   DDZCardMgr::getInstance()). A subclass that overrides it fills `handCards` itself or calls
//   the base, then analyses. The human seat additionally calls
//   getMutual()->showHandCards(this, done) and waits for `done`.
//
// - shotCardOwn(): a lead, which is compulsory. Before returning, the seat must
//     1. fill `shotCards` with the play (cards in validated order, type, firstScore, lastScore,
//        cardCount),
//     2. remove exactly those cards from `handCards` (by pointer),
//     3. tell the table, when getMutual() is not null: getMutual()->shotCardOwn(this, {}).
//        A computer seat passes an empty callback; the table shows `shotCards`.
//   The human seat instead calls getMutual()->shotCardOwn(this, shot) and blocks until `shot`
//   has run on the main thread (a flag under its own mutex, so an early callback is not lost);
//   `shot` records the cards and removes them from the hand. Once the deal is stopped the table
//   call may run the callback at once, on the game thread, before it returns: call the table
//   without holding the seat's own lock, then lock and wait for the flag.
//   A lead that leaves `shotCards.cards` empty or the hand as large as before is a fault: the
//   turn loop ends the deal without a result rather than spin. A stopped deal releases the human seat with an
//   empty list; the loop then sees the stop and ignores the play record.
//
// - followCardOwn(last): an answer to `last` (the play of DDZPlayerMgr's lastShotPlayer).
//   Return true after a play, with `shotCards` and `handCards` updated as for a lead; return
//   false for a pass, with `shotCards.cards` emptied and the hand unchanged. Either way tell the
//   table: getMutual()->followCardOwn(this, {}) (the table shows the play or, for an empty
//   list, the pass mark). The human seat uses followCardOwn or followCardOwnUnable with a
//   callback and blocks as for a lead. A true answer with no cards, or with the hand as large as
//   before, counts as a pass.
//
// - Seats never sleep, never decide who moves next and never score: the turn loop does that.
//   Every pause goes through the loop's GamePace, so a seat must not sleep itself.
//
// Threads: everything above runs on the game thread. The table's callbacks, the rule checks
// (isCanShotWithCard / isCanFollowWithCard) and the peek operations run on the main thread while
// the game thread is blocked in a table call. cbute, continuShot and the bomb counts are atomics
// because clean() (main thread) resets them while a stopped deal's thread may still be finishing.
class DDZPlayer {
public:
    DDZPlayer();
    virtual ~DDZPlayer() = default;
    DDZPlayer(const DDZPlayer&) = delete;
    DDZPlayer& operator=(const DDZPlayer&) = delete;

    virtual PlayerIdentity getPlayerIdentity() const;
    virtual void setPlayerIdentity(PlayerIdentity value);
    virtual PlayerPosition getPlayerPosition() const;
    virtual void setPlayerPosition(PlayerPosition value);
    virtual PlayerHandler getPlayerHandler() const;
    virtual void setPlayerHandler(PlayerHandler value);
    // The seat with the next higher index (3 wraps to 0).
    virtual DDZPlayer* getPrePlayer() const;
    virtual void setPrePlayer(DDZPlayer* player);
    // The seat that acts after this one: the next lower index (0 wraps to 3).
    virtual DDZPlayer* getNextPlayer() const;
    virtual void setNextPlayer(DDZPlayer* player);
    virtual DDZPlayer* getPartnerPlayer() const;
    virtual void setPartnerPlayer(DDZPlayer* player);
    // The table; null when the deal runs without display. On a deal's game thread this is the
    // deal's relay to the table registered when the deal started: once the deal is stopped, its
    // calls reach no table and the callbacks they carry are answered at once (see
    // DealTableRelay), so a seat never needs to test for a stop itself.
    virtual DDZCardMutual* getMutual() const;
    virtual void setMutual(DDZCardMutual* table);
    virtual CallLandLordType getCallLandLordType() const;
    virtual void setCallLandLordType(CallLandLordType value);
    virtual PlayerSex getPlayerSex() const;
    virtual void setPlayerSex(PlayerSex value);
    // The seat's running bomb reward in the current deal.
    virtual int getPlayerCbute() const;
    virtual void setPlayerCbute(int value);
    // How many times in a row this seat has won the lead back because all others passed.
    virtual int getContinuShot() const;
    virtual void setContinuShot(int value);

    // The number of plays the seat still needs to empty its hand (computer analysis); base 0.
    virtual int getCardShots();
    // Rule checks of the human seat (main thread); the base accepts nothing.
    virtual bool isCanShotWithCard(std::vector<DDZCard*>& cards);
    virtual bool isCanFollowWithCard(std::vector<DDZCard*>& cards);
    // Takes a new hand for this seat (see the class comment).
    virtual void getHandCards();
    virtual void getHoleCards();
    // Re-analyses the hand; the base has no analysis.
    virtual void reviewCards();
    // Bidding hooks; the game has no bidding and never calls them.
    virtual CallLandLordType landLordOnCall(CallLandLordType previous);
    virtual int landLordOnCall(int score);
    // Makes a lead (see the class comment); the base plays nothing.
    virtual void shotCardOwn();
    // Answers `last`: true when the seat played, false when it passed; the base passes.
    virtual bool followCardOwn(ShotCards& last);
    virtual bool followCardOwnCanPeek();
    virtual bool followCardOwnPeek(std::vector<DDZCard*>& cards);

    // Bomb bookkeeping of the current deal, indexed by bomb size minus four.
    int getBombCount(BomobPhase phase) const;
    // Adds one bomb of that size and returns the new count.
    int addBombCount(BomobPhase phase);
    void clearBombCounts();

    // The cards in hand, ascending by score.
    std::vector<DDZCard*> handCards;
    // The seat's current play; an empty card list after a follow means a pass.
    ShotCards shotCards;

private:
    PlayerIdentity identity = PlayerIdentity::Team0;
    PlayerPosition position = PlayerPosition::Left;
    PlayerHandler handler = PlayerHandler::AI;
    DDZPlayer* prePlayer = nullptr;
    DDZPlayer* nextPlayer = nullptr;
    DDZPlayer* partnerPlayer = nullptr;
    std::atomic<DDZCardMutual*> mutual{nullptr};
    std::atomic<CallLandLordType> callLandLordType{CallLandLordType::None};
    PlayerSex sex = PlayerSex::Male;
    std::atomic<int> cbute{0};
    std::atomic<int> continuShot{0};
    std::array<std::atomic<int>, 4> bombCounts{};
};
