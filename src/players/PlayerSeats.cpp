#include "players/PlayerSeats.h"

#include "players/DDZAIPlayer.h"
#include "players/DDZUserPlayer.h"

std::unique_ptr<DDZPlayer> PlayerSeats::createSeat(PlayerPosition position, DDZPlayerMgr* manager,
                                                   DDZCardMgr* cards) {
    std::unique_ptr<DDZAIPlayer> seat;
    if (position == PlayerPosition::Bottom) {
        seat = std::make_unique<DDZUserPlayer>();
    } else {
        seat = std::make_unique<DDZAIPlayer>();
    }
    seat->setPlayerMgr(manager);
    seat->setCardMgr(cards);
    return seat;
}

void PlayerSeats::installOn(DDZPlayerMgr& manager, DDZCardMgr* cards) {
    DDZPlayerMgr* linked = &manager;
    manager.setSeatFactory(
        [linked, cards](PlayerPosition position) { return createSeat(position, linked, cards); });
}
