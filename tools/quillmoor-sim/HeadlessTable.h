#pragma once

#include <functional>
#include <vector>

#include "PlaySignature.h"
#include "match/DDZCardMutual.h"
#include "players/DDZAutopilot.h"
#include "players/PlayerLevel.h"
#include "rules/PlayMode.h"
#include "rules/ShotCards.h"

class DDZPlayerMgr;
class DDZJudge;
class DDZUserPlayer;

// A table without a screen that answers every call at once. The human seat is played by a
// DDZAutopilot: its choice goes through the seat's own checks and the callbacks the table's
// buttons would call, and a choice the checks refuse is counted (the seat then passes, or leads
// its lowest single, as a player would after the table's tip). Every computer seat's play is
// checked with the human's rules in the same position; every play, pass and result is counted
// and folded into the run's signature. What a deal is worth is not the table's to know:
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
    // Writes every refused play to standard error (for bug reports): the computer seats' and
    // the autopilot's, each line saying whose it was.
    void setShowIllegal(bool show) { showIllegal = show; }
    // The level the autopilot plays the human seat at, from its next choice.
    void setAutopilotLevel(PlayerLevel level) { autopilot.setLevel(level); }
    // Wall-clock milliseconds of each of the autopilot's expert choices, in order.
    const std::vector<double>& getAutopilotDecisionMillis() const { return autopilot.getDecisionMillis(); }

    int getIllegalPlays() const { return illegalPlays; }
    int getAutopilotIllegalPlays() const { return autopilotIllegalPlays; }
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
    // The human seat's turns, handed over as the table's play and pass buttons hand them over.
    void leadForHuman(DDZUserPlayer& human, const std::function<void(std::vector<DDZCard*>&)>& shot);
    void followForHuman(DDZUserPlayer& human,
                        const std::function<void(bool, std::vector<DDZCard*>&)>& answer);
    void noteAutopilotRefusal(const DDZUserPlayer& human, const std::vector<DDZCard*>& choice,
                              const ShotCards* last);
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
    int autopilotIllegalPlays = 0;
    bool showIllegal = false;
    long turns = 0;
    long bombs = 0;
    PlaySignature signature;
};
