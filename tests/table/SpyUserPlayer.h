#pragma once

#include <mutex>
#include <vector>

#include "players/DDZUserPlayer.h"

// The human seat with a record of the selections the table hands its rule checks, in the order
// received, and of the order the checks left them in.
class SpyUserPlayer : public DDZUserPlayer {
public:
    bool isCanShotWithCard(Cards& cards) override {
        received = cards;
        const bool valid = DDZUserPlayer::isCanShotWithCard(cards);
        validated = cards;
        return valid;
    }
    bool isCanFollowWithCard(Cards& cards) override {
        received = cards;
        const bool valid = DDZUserPlayer::isCanFollowWithCard(cards);
        validated = cards;
        return valid;
    }

    // Main thread, like the checks.
    Cards received;
    Cards validated;
};
