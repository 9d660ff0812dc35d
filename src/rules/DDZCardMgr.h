#pragma once

#include <vector>

#include "rules/DDZCard.h"

// Owner of the 108 cards (two decks with their jokers) and the shoe every deal is drawn from.
// A process-wide singleton that is never destroyed; everyone else borrows card pointers.
// Not thread-safe: the game thread deals while no one else touches the shoe.
class DDZCardMgr {
public:
    static constexpr int kCardCount = 108;
    static constexpr int kHandSize = 27;

    static DDZCardMgr* getInstance();

    // Builds the 108 cards the first time (shoe empty); later calls change nothing.
    void initCardSet();
    // Refills the shoe with every card in building order and drops the spare list.
    void resetCardSet();
    // Same as resetCardSet; called when a match stops.
    void clean();
    // Draws one hand of 27 cards uniformly from the shoe through GameRandom::shared(), sorted by
    // score. When 27 or fewer remain, returns them all and leaves the shoe as it is.
    std::vector<DDZCard*> getHandCards();

    const std::vector<DDZCard*>& getShoeCards() const { return shoe; }
    const std::vector<DDZCard*>& getMasterCards() const { return master; }

    ~DDZCardMgr();
    DDZCardMgr(const DDZCardMgr&) = delete;
    DDZCardMgr& operator=(const DDZCardMgr&) = delete;

    // A private manager for tools and tests that must not share the process-wide shoe.
    DDZCardMgr() = default;

private:
    void appendDeck();
    void appendToShoe(DDZCard* card);
    void deleteSpareCards();

    std::vector<DDZCard*> shoe;
    std::vector<DDZCard*> master;
    std::vector<DDZCard*> spare;
};
