#pragma once

#include <string>
#include <vector>

#include "rules/DDZCard.h"

// The whole-state check: all 108 cards accounted for, each once, in exactly one place.
class CardLedger {
public:
    struct Result {
        bool ok = true;
        // Empty when ok; else the first problem found, e.g. "card #12 (score 6) is in places 0 and 3".
        std::string problem;
    };

    // `master` is the owning list (DDZCardMgr::getMasterCards()); `places` are every list a card may
    // sit in (hands, the plays on the table, the undealt shoe...). Every master card must appear in
    // exactly one place, exactly once, and no place may hold a card that is not in master.
    static Result checkAccounted(const std::vector<DDZCard*>& master,
                                 const std::vector<const std::vector<DDZCard*>*>& places);

    // The master list itself: 108 distinct cards, 8 of each rank 3..2, 2 small and 2 big jokers.
    static Result checkComposition(const std::vector<DDZCard*>& master);
};
