#include "match/DealCardCheck.h"

#include <cstdint>

#include "match/DDZPlayer.h"
#include "match/DDZPlayerMgr.h"
#include "rules/CardLedger.h"
#include "rules/Invariant.h"

namespace {
constexpr int kSeatCount = 4;

// Spreads card addresses (allocations a few dozen bytes apart) over the slot table.
size_t slotOf(const DDZCard* card, size_t mask) {
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(card));
    return static_cast<size_t>(((address >> 4) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}
}  // namespace

void DealCardCheck::startDeal(const DDZPlayerMgr& seats) {
    if constexpr (!Invariant::kChecked) return;
    dealCards.clear();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (const DDZPlayer* player = seats.getPlayer(static_cast<PlayerPosition>(seat)))
            dealCards.insert(dealCards.end(), player->handCards.begin(), player->handCards.end());
    }
    size_t slotCount = 16;
    while (slotCount < 2 * dealCards.size()) slotCount *= 2;
    slots.assign(slotCount, kEmptySlot);
    for (size_t index = 0; index < dealCards.size(); ++index) {
        // A card dealt twice keeps its first number.
        if (findDealCard(dealCards[index]) != kNotDealt) continue;
        size_t slot = slotOf(dealCards[index], slotCount - 1);
        while (slots[slot] != kEmptySlot) slot = (slot + 1) & (slotCount - 1);
        slots[slot] = static_cast<std::uint32_t>(index);
    }
}

void DealCardCheck::beforeTurn(const DDZPlayer& seat) {
    if constexpr (!Invariant::kChecked) return;
    heldBefore = seat.handCards;
}

void DealCardCheck::afterPlay(const DDZPlayerMgr& seats, const DDZPlayer& seat,
                              const std::vector<DDZCard*>& played) {
    if constexpr (!Invariant::kChecked) return;
    QM_INVARIANT(holdExactly({&seat.handCards, &seat.shotCards.cards}, heldBefore),
                 describe(seats, &seat, "the play is not exactly the cards that left the seat's hand"));

    std::vector<const std::vector<DDZCard*>*> places;
    for (int index = 0; index < kSeatCount; ++index) {
        if (const DDZPlayer* player = seats.getPlayer(static_cast<PlayerPosition>(index)))
            places.push_back(&player->handCards);
    }
    places.push_back(&played);
    // The ledger is slower and only asked to name what went wrong.
    QM_INVARIANT(holdExactly(places, dealCards),
                 describe(seats, &seat,
                          CardLedger::checkAccounted(dealCards, places).problem +
                              " (places 0-3: the seats' hands, 4: the cards played)"));
}

void DealCardCheck::afterNoPlay(const DDZPlayerMgr& seats, const DDZPlayer& seat) {
    if constexpr (!Invariant::kChecked) return;
    QM_INVARIANT(holdExactly({&seat.handCards}, heldBefore),
                 describe(seats, &seat, "a turn without a play changed the seat's hand"));
}

// True when `lists` together hold exactly `cards`, each once; a mark per deal card keeps it to a
// few searches per card, since it runs after every play of every deal, unoptimised builds too.
bool DealCardCheck::holdExactly(const std::vector<const std::vector<DDZCard*>*>& lists,
                                const std::vector<DDZCard*>& cards) {
    enum Mark : unsigned char { kUnseen, kExpected, kMet };
    // Every deal card is expected when `cards` are the deal's own, which spares a pass.
    const bool allDealt = &cards == &dealCards;
    seen.assign(dealCards.size(), allDealt ? kExpected : kUnseen);
    if (!allDealt) {
        for (const DDZCard* card : cards) {
            const size_t index = findDealCard(card);
            if (index == kNotDealt || seen[index] != kUnseen) return false;
            seen[index] = kExpected;
        }
    }
    // A card dealt twice has one number only, so it is met twice here and refused.
    size_t met = 0;
    for (const std::vector<DDZCard*>* list : lists) {
        for (const DDZCard* card : *list) {
            const size_t index = findDealCard(card);
            if (index == kNotDealt || seen[index] != kExpected) return false;
            seen[index] = kMet;
            ++met;
        }
    }
    return met == cards.size();
}

// An open-addressed table written out over plain arrays: the standard containers cost more than
// the deal itself in unoptimised builds, where this runs for every card after every play.
size_t DealCardCheck::findDealCard(const DDZCard* card) const {
    if (slots.empty()) return kNotDealt;
    const size_t mask = slots.size() - 1;
    const std::uint32_t* table = slots.data();
    DDZCard* const* cards = dealCards.data();
    for (size_t slot = slotOf(card, mask); table[slot] != kEmptySlot; slot = (slot + 1) & mask) {
        if (cards[table[slot]] == card) return table[slot];
    }
    return kNotDealt;
}

std::string DealCardCheck::describe(const DDZPlayerMgr& seats, const DDZPlayer* seat,
                                    const std::string& problem) const {
    std::string text = problem + "\nposition (#n: the card's number among the deal's cards):\n";
    for (int index = 0; index < kSeatCount; ++index) {
        const DDZPlayer* player = seats.getPlayer(static_cast<PlayerPosition>(index));
        if (!player) continue;
        text += "  seat " + std::to_string(index) + " hand:" + cardsText(player->handCards) + "\n";
    }
    if (seat) {
        const ShotCards& play = seat->shotCards;
        text += "  play of seat " + std::to_string(static_cast<int>(seat->getPlayerPosition())) + ": ";
        text += play.cards.empty() ? std::string("none") : comboTypeName(play.type) + cardsText(play.cards);
        text += "\n";
    }
    text += "  played so far:" + cardsText(seats.getPlayedCards());
    return text;
}

std::string DealCardCheck::cardText(const DDZCard* card) const {
    if (!card) return "null";
    const size_t index = findDealCard(card);
    const std::string number = index == kNotDealt ? std::string("?") : std::to_string(index);
    return std::to_string(card->getScore()) + "#" + number;
}

std::string DealCardCheck::cardsText(const std::vector<DDZCard*>& cards) const {
    std::string text;
    for (const DDZCard* card : cards) text += " " + cardText(card);
    return text;
}
