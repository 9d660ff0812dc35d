#pragma once

#include <array>
#include <memory>

#include "match/DDZPlayer.h"
#include "match/DDZPlayerMgr.h"
#include "match/PlayerPosition.h"
#include "players/PlayerLevel.h"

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

    // The level of each computer seat (indexed by seat), effective from each seat's next deal.
    // Before the manager's first init() the levels wait for the seats the factory creates. The
    // human seat (3) ignores its entry: its autopilot has a level of its own. Default: Classic.
    static void setLevels(DDZPlayerMgr& manager, const std::array<PlayerLevel, 4>& levels);
    // The levels last set (what the seats play from their next deal); Classic for the human seat
    // and for seats this factory did not create.
    static std::array<PlayerLevel, 4> getLevels(const DDZPlayerMgr& manager);
};
