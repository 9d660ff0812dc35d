#include "app/SettledDeal.h"

#include <cstdio>
#include <vector>

#include "match/DDZJudge.h"
#include "match/DDZPlayer.h"
#include "match/DDZPlayerMgr.h"
#include "match/DealSettlement.h"
#include "match/GradeManager.h"

const char* playResultName(PlayResult result) {
    switch (result) {
        case PlayResult::Single:
            return "single";
        case PlayResult::Couple:
            return "couple";
        case PlayResult::Standoff:
            return "standoff";
        case PlayResult::None:
            break;
    }
    return "none";
}

SettledDeal SettledDeal::capture(int number, int storedBalance, const DDZPlayerMgr& players,
                                 const DDZJudge& judge) {
    SettledDeal deal;
    deal.number = number;
    deal.storedBalance = storedBalance;
    deal.result = judge.getPlayResult();
    deal.basisScore = GradeManager::getBasisScore(judge.getPlayMode());
    deal.multiple = players.getOwnMultiple() * players.getRivalMultiple();
    const std::vector<DDZPlayer*> out = players.getOutPlayers();
    const DDZPlayer* first = out.empty() ? players.getFirstOutPlayer() : out.front();
    deal.won = first != nullptr && players.isUserTeam(first);
    if (const DDZPlayer* human = players.getUserPlayer()) deal.humanCbute = human->getPlayerCbute();
    deal.signedAmount =
        seatSettlementAmount(deal.won, deal.humanCbute, deal.basisScore, deal.multiple, deal.result);
    return deal;
}

std::string SettledDeal::formatLine() const {
    char line[200];
    std::snprintf(line, sizeof line,
                  "deal %d settled: amount %lld, TotalScore %d (%s, %s, base %d, multiple %d, cbute %d)",
                  number, signedAmount, storedBalance, won ? "won" : "lost", playResultName(result),
                  basisScore, multiple, humanCbute);
    return line;
}
