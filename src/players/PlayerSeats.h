#pragma once

#include <memory>

#include "match/DDZPlayer.h"
#include "match/DDZPlayerMgr.h"
#include "match/PlayerPosition.h"

class DDZCardMgr;

// The seats the game plays with: computer seats on the left, top and right, the human seat at the
// bottom. The match layer cannot name these classes, so the program (or a tool) installs this
// factory on its seat manager before the manager's first init().
class PlayerSeats {
public:
    // A seat for `position`, linked to `manager` (room, last play) and dealing from `cards`; null
    // links mean the process-wide manager and deck.
    static std::unique_ptr<DDZPlayer> createSeat(PlayerPosition position, DDZPlayerMgr* manager = nullptr,
                                                 DDZCardMgr* cards = nullptr);

    // Installs the factory on `manager`. Pass the deck of a private judge; null keeps the
    // process-wide deck (the game's case).
    static void installOn(DDZPlayerMgr& manager, DDZCardMgr* cards = nullptr);
};
