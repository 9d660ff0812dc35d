#pragma once

#include <functional>
#include <vector>

#include "PlaySignature.h"
#include "match/DDZCardMutual.h"
#include "players/DDZAutopilot.h"
#include "rules/PlayMode.h"
#include "rules/ShotCards.h"

class DDZPlayerMgr;
class DDZJudge;

// A table without a screen that answers every call at once. The human seat is played by a
// DDZAutopilot through the callbacks the table's buttons would call; every computer seat's play
// is checked with the human's rules in the same position; every play, pass and result is
// counted and folded into the run's signature. What a deal is worth is not the table's to know:
// the seats' manager holds it (DDZPlayerMgr::getDealOutcome).
//
// Calls arrive on the deal's game thread, one at a time.
class HeadlessTable : public DDZCardMutual {
public:
    // Runs after every turn with the seat that acted; `played` is false for a pass. The play's
    // cards are in the seat's shotCards, out of its hand, not yet among the deal's played cards.
    using TurnObserver = std::function<void(DDZPlayer* seat, bool played)>;

    HeadlessTable(DDZPlayerMgr& seats, DDZJudge& judge);

    void setTurnObserver(TurnObserver observer) { turnObserver = std::move(observer); }
    // Writes every refused computer play to standard error (for bug reports).
    void setShowIllegal(bool show) { showIllegal = show; }

    int getIllegalPlays() const { return illegalPlays; }
    int getAutopilotIllegalPlays() const { return autopilot.getIllegalPlays(); }
    long getTurns() const { return turns; }
    long getBombs() const { return bombs; }
    PlaySignature& getSignature() { return signature; }
    // A run's signature starts afresh.
    void resetSignature() { signature = PlaySignature{}; }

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

private:
    void answerFollow(DDZPlayer* player, const std::function<void(bool, std::vector<DDZCard*>&)>& answer);
    // A computer seat's play checked with the human's rules; `last` is null for a lead.
    void checkComputerPlay(const DDZPlayer* player, const ShotCards* last);
    void recordPlay(DDZPlayer* player);
    void recordPass(DDZPlayer* player);

    DDZPlayerMgr& seats;
    DDZJudge& judge;
    DDZAutopilot autopilot;
    TurnObserver turnObserver;
    std::vector<DDZCard*> checkScratch;
    ShotCards checkRecord;
    int illegalPlays = 0;
    bool showIllegal = false;
    long turns = 0;
    long bombs = 0;
    PlaySignature signature;
};
