#pragma once

#include <stop_token>

#include "match/DDZCardMutual.h"

// The table as one deal's thread sees it: forwards every call to the table that was registered
// when the deal started, until the deal is stopped. After that a call never reaches any table
// (neither the old one nor the next deal's); a callback it carries is called at once with the
// answer a torn-down table gives (done; shot with no cards; answer false with no cards), so a seat
// that waits for the table is released and the deal's thread can end.
class DealTableRelay : public DDZCardMutual {
public:
    DealTableRelay(DDZCardMutual* table, std::stop_token stop);

    DDZCardMutual* getTable() const { return table; }
    // The stop token of the deal this relay serves.
    const std::stop_token& getStopToken() const { return stop; }

    void showHandCards(DDZPlayer* player, std::function<void()> done) override;
    void showHandCards(DDZPlayer* player) override;
    void landLordOnCall(DDZPlayer* player, int score) override;
    void landLordOnCall(DDZPlayer* player, CallLandLordType previous,
                        std::function<void(CallLandLordType)> answer) override;
    void showLandLord(DDZPlayer* player) override;
    void insertHoleCard(DDZPlayer* player, std::vector<DDZCard*>& cards) override;
    void shotCardOwn(DDZPlayer* player, std::function<void(std::vector<DDZCard*>&)> shot) override;
    void followCardOwn(DDZPlayer* player, std::function<void(bool, std::vector<DDZCard*>&)> answer) override;
    void followCardOwnUnable(DDZPlayer* player,
                             std::function<void(bool, std::vector<DDZCard*>&)> answer) override;
    void clearShotCardResponse(DDZPlayer* player) override;
    void showGrade(int ownMultiple, int rivalMultiple, int userCbute) override;
    void showResult(bool won, std::vector<DDZPlayer*>& players) override;
    void showTurn(DDZPlayer* player) override;

private:
    bool isStopped() const { return stop.stop_requested(); }

    DDZCardMutual* table;
    std::stop_token stop;
};
