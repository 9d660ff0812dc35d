/*
 * Builds the seats of a game and routes level settings to them. installOn gives the manager a
 * factory that calls createSeat. Levels set before the manager is initialized wait in a map keyed
 * by the manager's address, and createSeat takes them from there; later ones go straight to the
 * existing seats. One mutex guards that map.
 */
#include "players/PlayerSeats.h"

#include <map>
#include <mutex>

#include "players/DDZExpertPlayer.h"
#include "players/DDZUserPlayer.h"

namespace {

using Levels = std::array<PlayerLevel, 4>;

// Levels set on a manager whose seats do not exist yet, taken by the seats as the factory creates
// them. The entry goes when the last seat (the human one) is created.
std::mutex pendingLock;
std::map<const DDZPlayerMgr*, Levels>& pendingLevels() {
    static std::map<const DDZPlayerMgr*, Levels> levels;
    return levels;
}

PlayerLevel takePendingLevel(const DDZPlayerMgr* manager, PlayerPosition position) {
    std::lock_guard<std::mutex> lock(pendingLock);
    auto found = pendingLevels().find(manager);
    if (found == pendingLevels().end()) return PlayerLevel::Classic;
    const PlayerLevel level = found->second[static_cast<std::size_t>(position)];
    // The bottom seat has to be created after the others: once its call erases the entry, a seat
    // created later finds nothing and gets Classic.
    if (position == PlayerPosition::Bottom) pendingLevels().erase(found);
    return level;
}

DDZExpertPlayer* computerSeat(DDZPlayer* seat) {
    if (!seat || seat->getPlayerPosition() == PlayerPosition::Bottom) return nullptr;
    return dynamic_cast<DDZExpertPlayer*>(seat);
}

}  // namespace

std::unique_ptr<DDZPlayer> PlayerSeats::createSeat(PlayerPosition position, DDZPlayerMgr* manager,
                                                   DDZCardMgr* cards) {
    std::unique_ptr<DDZAIPlayer> seat;
    // Called for the bottom seat as well, although its level is not used below, because that call
    // removes the manager's entry.
    const PlayerLevel level = manager ? takePendingLevel(manager, position) : PlayerLevel::Classic;
    if (position == PlayerPosition::Bottom) {
        seat = std::make_unique<DDZUserPlayer>();
    } else {
        auto computer = std::make_unique<DDZExpertPlayer>();
        computer->setLevel(level);
        seat = std::move(computer);
    }
    seat->setPlayerMgr(manager);
    seat->setCardMgr(cards);
    return seat;
}

void PlayerSeats::installOn(DDZPlayerMgr& manager, DDZCardMgr* cards) {
    // The factory keeps plain pointers to the manager and the deck, so both must still exist
    // whenever it is called.
    DDZPlayerMgr* linked = &manager;
    manager.setSeatFactory(
        [linked, cards](PlayerPosition position) { return createSeat(position, linked, cards); });
}

void PlayerSeats::setLevels(DDZPlayerMgr& manager, const std::array<PlayerLevel, 4>& levels) {
    if (!manager.isInitialized()) {
        std::lock_guard<std::mutex> lock(pendingLock);
        pendingLevels()[&manager] = levels;
        return;
    }
    for (DDZPlayer* seat : manager.getPlayers()) {
        if (DDZExpertPlayer* computer = computerSeat(seat)) {
            computer->setLevel(levels[static_cast<std::size_t>(computer->getPlayerPosition())]);
        }
    }
}

std::array<PlayerLevel, 4> PlayerSeats::getLevels(const DDZPlayerMgr& manager) {
    Levels levels{PlayerLevel::Classic, PlayerLevel::Classic, PlayerLevel::Classic, PlayerLevel::Classic};
    if (!manager.isInitialized()) {
        std::lock_guard<std::mutex> lock(pendingLock);
        auto found = pendingLevels().find(&manager);
        if (found != pendingLevels().end()) levels = found->second;
        // Whatever was stored for the human seat is reported as Classic, which matches the
        // initialized case, where the loop stops before seat 3.
        levels[3] = PlayerLevel::Classic;
        return levels;
    }
    for (int seat = 0; seat < 3; ++seat) {
        const DDZExpertPlayer* computer = computerSeat(manager.getPlayer(static_cast<PlayerPosition>(seat)));
        if (computer) levels[static_cast<std::size_t>(seat)] = computer->getLevel();
    }
    return levels;
}
