#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "HeadlessTable.h"
#include "SimSummary.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "match/PlayResult.h"
#include "rules/DDZCardMgr.h"
#include "rules/PlayMode.h"

// Plays whole deals the way the game does, without a screen: its own shoe, seats and judge, the
// deal's game thread started by the judge, no pauses, and a HeadlessTable in place of the screen.
// Deals draw from the shared GameRandom, which seed() restarts.
class DealSimulator {
public:
    struct DealRecord {
        bool decided = false;
        PlayResult result = PlayResult::None;
        bool won = false;
        // The human's settlement, signed (+ won, - lost), as the result dialog settles it: the
        // deal outcome's amount for the human seat (0 when not decided).
        long long humanAmount = 0;
        bool cardsAccounted = true;
        std::string cardProblem;
    };

    explicit DealSimulator(PlayMode mode);
    ~DealSimulator();
    DealSimulator(const DealSimulator&) = delete;
    DealSimulator& operator=(const DealSimulator&) = delete;

    // Restarts the shared random source and forgets the last result, so the next deal is the
    // first deal of that seed (its first lead drawn at random).
    void seed(uint64_t value);
    // Plays one deal to its end and checks that every card is accounted for.
    DealRecord playDeal();
    // seed(value), then `deals` deals.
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
    PlayMode mode;
    DealThread dealThread = DealThread::Game;
    DDZCardMgr shoe;
    DDZPlayerMgr seats;
    DDZJudge judge;
    HeadlessTable table;
};
