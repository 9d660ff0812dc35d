#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessTable.h"
#include "SimSummary.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "match/PlayResult.h"
#include "players/PlayerLevel.h"
#include "rules/DDZCardMgr.h"
#include "rules/PlayMode.h"

// Plays whole deals the way the game does, without a screen: its own shoe, seats and judge, the
// deal's game thread started by the judge, no pauses, and a HeadlessTable in place of the screen.
// Deals draw from the shared GameRandom, which seed() restarts.
//
// Duplicate deals (setDuplicate) are played in pairs: the hands are drawn once, as the judge
// would draw them, then played as dealt and again with every hand and the first lead one seat
// on, so each team holds both sides of the same cards.
class DealSimulator {
public:
    struct DealRecord {
        bool decided = false;
        PlayResult result = PlayResult::None;
        bool won = false;
        // The human's settlement, signed (+ won, - lost), as the result dialog settles it: the
        // deal outcome's amount for the human seat (0 when not decided).
        long long humanAmount = 0;
        // The settlement of seat 0's team (seats 0 and 2) as seat 0 settles it; the human's team
        // settles humanAmount. Partners share every bomb reward, so either seat of a team serves.
        long long seats02Amount = 0;
        bool seats02Won = false;
        bool cardsAccounted = true;
        std::string cardProblem;
    };

    // The four hands of a deal by seat, and the seat that leads first.
    struct DealtHands {
        std::array<std::vector<DDZCard*>, 4> hands;
        int firstLead = 0;

        // Every hand and the first lead moved from seat k to seat (k + 1) mod 4.
        DealtHands movedOneSeatOn() const;
    };

    explicit DealSimulator(PlayMode mode);
    ~DealSimulator();
    DealSimulator(const DealSimulator&) = delete;
    DealSimulator& operator=(const DealSimulator&) = delete;

    // Who plays seats 0..3 from the next deal: the computer seats' levels and the level of the
    // autopilot on the human seat (seat 3). Classic everywhere by default.
    void setPlayers(const std::array<PlayerLevel, 4>& levels);
    // run() plays duplicate pairs instead of single deals.
    void setDuplicate(bool duplicate) { duplicateDeals = duplicate; }

    // Restarts the shared random source and forgets the last result, so the next deal is the
    // first deal of that seed (its first lead drawn at random).
    void seed(uint64_t value);
    // Plays one deal to its end and checks that every card is accounted for.
    DealRecord playDeal();
    // Draws four hands from the full shoe and the first lead, as the judge draws them, from the
    // shared random source.
    DealtHands dealHands();
    // Plays one deal from the hands given, led first by their first lead; nothing of the deal
    // before (its result, its first seat out) has a say.
    DealRecord playDealt(const DealtHands& dealt);
    // seed(value), then `deals` deals (or `deals` duplicate pairs).
    SimSummary run(long deals, uint64_t value);

    // Deals run on the judge's game thread (the default, as in the game) or, for measuring the
    // decisions alone, on the calling thread.
    enum class DealThread { Game, Calling };
    void setDealThread(DealThread thread) { dealThread = thread; }

    HeadlessTable& getTable() { return table; }
    DDZPlayerMgr& getSeats() { return seats; }
    DDZCardMgr& getShoe() { return shoe; }
    DDZJudge& getJudge() { return judge; }
    // The whole-state check over the hands and the plays of the current deal.
    bool checkCards(std::string& problem);

private:
    void startDeal();
    DealRecord finishDeal();
    void addRecord(const DealRecord& record, SimSummary& summary) const;
    // The expert decisions of the deal just played, from every expert seat and the autopilot.
    void collectDecisionTimes();

    PlayMode mode;
    DealThread dealThread = DealThread::Game;
    bool duplicateDeals = false;
    std::array<PlayerLevel, 4> players{PlayerLevel::Classic, PlayerLevel::Classic, PlayerLevel::Classic,
                                       PlayerLevel::Classic};
    std::vector<double> decisionMillis;
    std::size_t autopilotDecisionsTaken = 0;
    DDZCardMgr shoe;
    DDZPlayerMgr seats;
    DDZJudge judge;
    HeadlessTable table;
};
