#pragma once

#include <string>
#include <string_view>

#include "TestHand.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "players/DDZAIPlayer.h"
#include "players/DDZUserPlayer.h"
#include "players/PlayerDiagnostics.h"
#include "rules/DDZCardMgr.h"

// Four real seats at a table of their own, with hands chosen by the test: seats 0-2 are computer
// seats, seat 3 the human seat. Seats 0 and 2 are partners, 1 and 3; turn order 3 -> 2 -> 1 -> 0.
class SeatTable {
public:
    // Every seat starts with this hand unless the test deals another: ten cards, three plays.
    static constexpr const char* kFiller = "3 3 4 4 5 5 9 9 J J";

    explicit SeatTable(PlayMode mode = PlayMode::Normal);
    ~SeatTable();

    DDZAIPlayer& seat(int index);
    DDZUserPlayer& human();

    // Gives the seat a fresh hand in the table's room, analysed as a deal leaves it.
    void deal(int index, std::string_view tokens);
    // Makes `tokens` (recognised as a lead) the play of `index` standing on the table.
    void standPlay(int index, std::string_view tokens, int continuShot = 0);

    // The seat's lead / answer to the standing play, as tokens ("" for a pass).
    std::string lead(int index);
    std::string follow(int index);

    static std::string describe(const DDZAIPlayer& seat) { return TestHand::describe(seat.shotCards.cards); }

    TestHand cards;
    DDZCardMgr shoe;
    DDZPlayerMgr seats;
    DDZJudge judge{seats, shoe};
    PlayMode mode;

private:
    PlayerDiagnostics::Sink previousSink;
};
