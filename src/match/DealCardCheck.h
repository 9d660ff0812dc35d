#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/DDZCard.h"

class DDZPlayer;
class DDZPlayerMgr;

// The turn loop's card invariants, checked in Debug and sanitizer builds (rules/Invariant.h) and
// skipped in optimised ones: a play is exactly the cards that left the seat's hand, a turn
// without a play leaves the hand as it was, and after every play each card the deal started with
// is in exactly one place (a hand or the cards played), once. A failure aborts with the position
// on standard error: every hand, the play, the cards played so far, each card written with its
// number among the deal's cards ("6#12").
//
// Used by the deal's game thread only, never while it holds the manager's state lock.
class DealCardCheck {
public:
    // The deal's cards as its turn loop starts: every seat's hand, in seat order.
    void startDeal(const DDZPlayerMgr& seats);
    // Remembers the hand of the seat about to act.
    void beforeTurn(const DDZPlayer& seat);
    // The seat played its shotCards, and the manager has added them to the cards played;
    // `played` is the list as it stood then, since leaving the table may clear the manager's.
    void afterPlay(const DDZPlayerMgr& seats, const DDZPlayer& seat, const std::vector<DDZCard*>& played);
    // The seat passed, or led nothing the loop accepts: its hand is as it was.
    void afterNoPlay(const DDZPlayerMgr& seats, const DDZPlayer& seat);

    // The problem, then the position: every hand, the play of `seat` (if any), the cards played.
    std::string describe(const DDZPlayerMgr& seats, const DDZPlayer* seat, const std::string& problem) const;

private:
    static constexpr size_t kNotDealt = static_cast<size_t>(-1);
    static constexpr std::uint32_t kEmptySlot = static_cast<std::uint32_t>(-1);

    // The number of `card` among the deal's cards (its first, if it was dealt twice), or kNotDealt.
    size_t findDealCard(const DDZCard* card) const;
    bool holdExactly(const std::vector<const std::vector<DDZCard*>*>& lists,
                     const std::vector<DDZCard*>& cards);
    std::string cardText(const DDZCard* card) const;
    std::string cardsText(const std::vector<DDZCard*>& cards) const;

    // The cards of the deal in seat order: their numbers.
    std::vector<DDZCard*> dealCards;
    // Open-addressed: each slot holds a card's number or kEmptySlot; twice as many as cards.
    std::vector<std::uint32_t> slots;
    std::vector<DDZCard*> heldBefore;
    // holdExactly's mark for each deal card (kept to spare an allocation a play).
    std::vector<unsigned char> seen;
};
