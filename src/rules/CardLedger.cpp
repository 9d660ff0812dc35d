/*
 * Verifies that a card set is complete and that its cards are spread over the given places without
 * loss or duplication. Cards are told apart by pointer, as several share a score. Both checks stop
 * at the first problem and report it as text. checkAccounted relies on a master list of distinct,
 * non-null cards, which checkComposition establishes, so a full check runs checkComposition first.
 */
#include "rules/CardLedger.h"

#include <unordered_map>

#include "rules/CardScore.h"

namespace {
constexpr size_t kCardCount = 108;
constexpr int kCopiesPerRank = 8;
constexpr int kCopiesPerJoker = 2;

CardLedger::Result failure(std::string problem) {
    return CardLedger::Result{false, std::move(problem)};
}

std::string describe(size_t index, const DDZCard* card) {
    return "card #" + std::to_string(index) + " (score " + std::to_string(card->getScore()) + ")";
}
}  // namespace

CardLedger::Result CardLedger::checkAccounted(const std::vector<DDZCard*>& master,
                                              const std::vector<const std::vector<DDZCard*>*>& places) {
    std::unordered_map<const DDZCard*, size_t> masterIndex;
    masterIndex.reserve(master.size());
    // emplace keeps the first index of a repeated pointer, so the later index would never be
    // filled and would end up reported as nowhere.
    for (size_t i = 0; i < master.size(); ++i) masterIndex.emplace(master[i], i);

    constexpr size_t kNowhere = static_cast<size_t>(-1);
    std::vector<size_t> placeOf(master.size(), kNowhere);
    for (size_t p = 0; p < places.size(); ++p) {
        if (places[p] == nullptr) continue;
        for (const DDZCard* card : *places[p]) {
            const auto found = masterIndex.find(card);
            if (found == masterIndex.end()) {
                // Names only the place, since a card outside the set has no index to describe.
                return failure("place " + std::to_string(p) + " holds a card that is not in the set");
            }
            const size_t index = found->second;
            // Also catches a card listed twice in one place, reported for example as "in places 2
            // and 2".
            if (placeOf[index] != kNowhere) {
                return failure(describe(index, card) + " is in places " + std::to_string(placeOf[index]) +
                               " and " + std::to_string(p));
            }
            placeOf[index] = p;
        }
    }
    for (size_t i = 0; i < master.size(); ++i) {
        if (placeOf[i] == kNowhere) return failure(describe(i, master[i]) + " is nowhere");
    }
    return {};
}

CardLedger::Result CardLedger::checkComposition(const std::vector<DDZCard*>& master) {
    if (master.size() != kCardCount) {
        return failure("the set holds " + std::to_string(master.size()) + " cards, not 108");
    }
    std::unordered_map<const DDZCard*, int> seen;
    std::unordered_map<int, int> copies;
    for (const DDZCard* card : master) {
        if (card == nullptr) return failure("the set holds a null card");
        if (++seen[card] > 1) return failure("the set holds the same card twice");
        ++copies[card->getScore()];
    }
    for (int score = CardScore::kLowest; score <= CardScore::kTwo; ++score) {
        // operator[] creates a zero for a score that never occurred, so a missing rank is reported
        // as having 0 cards.
        if (copies[score] != kCopiesPerRank) {
            return failure("score " + std::to_string(score) + " has " + std::to_string(copies[score]) +
                           " cards");
        }
    }
    // With 108 cards in total, 13 ranks of 8 and these 4 jokers leave no room for a card of any
    // other score.
    if (copies[CardScore::kSmallJoker] != kCopiesPerJoker ||
        copies[CardScore::kBigJoker] != kCopiesPerJoker) {
        return failure("the set does not hold two jokers of each kind");
    }
    return {};
}
