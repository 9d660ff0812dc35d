#include "DealSimulator.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "match/DealOutcome.h"
#include "match/NoGamePace.h"
#include "players/PlayerSeats.h"
#include "rules/CardLedger.h"
#include "rules/GameRandom.h"

DealSimulator::DealSimulator(PlayMode playMode) : mode(playMode), judge(seats, shoe), table(seats, judge) {
    shoe.initCardSet();
    PlayerSeats::installOn(seats, &shoe);
    judge.setGamePace(std::make_shared<NoGamePace>());
    judge.setPlayMode(playMode);
}

DealSimulator::~DealSimulator() {
    judge.clean();
    judge.waitForDealEnd();
}

void DealSimulator::seed(uint64_t value) {
    GameRandom::shared().seed(value);
    judge.setPlayResult(PlayResult::None);
    seats.setFirstOutPlayer(nullptr);
}

bool DealSimulator::checkCards(std::string& problem) {
    // After a full deal the shoe still lists the last seat's cards, so it is not a place here.
    std::vector<DDZCard*> played = seats.getPlayedCards();
    std::vector<const std::vector<DDZCard*>*> places;
    for (DDZPlayer* seat : seats.getPlayers()) places.push_back(&seat->handCards);
    places.push_back(&played);
    const CardLedger::Result result = CardLedger::checkAccounted(shoe.getMasterCards(), places);
    problem = result.problem;
    return result.ok;
}

DealSimulator::DealRecord DealSimulator::playDeal() {
    DealRecord record;
    judge.setPlayMode(mode);
    judge.prepare();
    judge.setMutual(&table);
    judge.setPlayMethod(PlayMethod::Standard);
    if (dealThread == DealThread::Game) {
        judge.run();
        judge.waitForDealEnd();
    } else {
        judge.update();
    }

    const DealOutcome outcome = seats.getDealOutcome();
    record.decided = outcome.decided;
    record.result = outcome.result;
    record.won = outcome.humanWon();
    record.humanAmount = outcome.amountOf(PlayerPosition::Bottom);
    record.cardsAccounted = checkCards(record.cardProblem);
    judge.clean();
    return record;
}

SimSummary DealSimulator::run(long deals, uint64_t value) {
    SimSummary summary;
    summary.mode = mode;
    summary.seed = value;
    const int illegalBefore = table.getIllegalPlays();
    const int autopilotBefore = table.getAutopilotIllegalPlays();
    const long turnsBefore = table.getTurns();
    const long bombsBefore = table.getBombs();
    seed(value);
    table.resetSignature();
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < deals; ++i) {
        const DealRecord record = playDeal();
        ++summary.deals;
        if (!record.cardsAccounted) {
            if (summary.cardErrors == 0) summary.firstCardProblem = record.cardProblem;
            ++summary.cardErrors;
        }
        if (!record.decided) {
            ++summary.unfinished;
            continue;
        }
        if (record.result == PlayResult::Couple) ++summary.couple;
        if (record.result == PlayResult::Single) ++summary.single;
        if (record.result == PlayResult::Standoff) ++summary.standoff;
        if (record.won) ++summary.humanTeamWins;
        const long long amount = record.humanAmount;
        const long decidedSoFar = summary.couple + summary.single + summary.standoff;
        summary.humanAmountMin = decidedSoFar == 1 ? amount : std::min(summary.humanAmountMin, amount);
        summary.humanAmountMax = decidedSoFar == 1 ? amount : std::max(summary.humanAmountMax, amount);
        summary.humanAmountSum += amount;
    }
    summary.elapsedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    summary.illegalPlays =
        (table.getIllegalPlays() - illegalBefore) + (table.getAutopilotIllegalPlays() - autopilotBefore);
    summary.autopilotIllegalPlays = table.getAutopilotIllegalPlays() - autopilotBefore;
    summary.turns = table.getTurns() - turnsBefore;
    summary.bombs = table.getBombs() - bombsBefore;
    summary.signature = table.getSignature().toHex();
    return summary;
}
