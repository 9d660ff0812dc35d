#include "DealSimulator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "match/DealOutcome.h"
#include "match/NoGamePace.h"
#include "match/PlayStep.h"
#include "match/PlayerHandler.h"
#include "players/DDZAIPlayer.h"
#include "players/DDZExpertPlayer.h"
#include "players/PlayerSeats.h"
#include "rules/CardLedger.h"
#include "rules/GameRandom.h"

namespace {
constexpr int kSeatCount = 4;

uint64_t nextSeed(GameRandom& random) {
    const uint64_t high = random.next();
    return (high << 32) | random.next();
}

// The median, the 99th percentile (nearest rank) and the largest of the times.
DecisionTimes summariseTimes(std::vector<double> millis) {
    DecisionTimes times;
    times.count = static_cast<long>(millis.size());
    if (millis.empty()) return times;
    std::sort(millis.begin(), millis.end());
    const std::size_t count = millis.size();
    times.medianMs = count % 2 == 1 ? millis[count / 2] : (millis[count / 2 - 1] + millis[count / 2]) / 2.0;
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(count)));
    times.p99Ms = millis[std::max<std::size_t>(rank, 1) - 1];
    times.maxMs = millis.back();
    return times;
}
}  // namespace

DealSimulator::DealtHands DealSimulator::DealtHands::movedOneSeatOn() const {
    DealtHands moved;
    for (int seat = 0; seat < kSeatCount; ++seat) moved.hands[(seat + 1) % kSeatCount] = hands[seat];
    moved.firstLead = (firstLead + 1) % kSeatCount;
    return moved;
}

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

void DealSimulator::setPlayers(const std::array<PlayerLevel, 4>& levels) {
    players = levels;
    PlayerSeats::setLevels(seats, levels);
    table.setAutopilotLevel(levels[kSeatCount - 1]);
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

void DealSimulator::startDeal() {
    judge.setPlayMode(mode);
    judge.prepare();
    judge.setMutual(&table);
    judge.setPlayMethod(PlayMethod::Standard);
}

DealSimulator::DealRecord DealSimulator::finishDeal() {
    if (dealThread == DealThread::Game) {
        judge.run();
        judge.waitForDealEnd();
    } else {
        judge.update();
    }

    DealRecord record;
    const DealOutcome outcome = seats.getDealOutcome();
    record.decided = outcome.decided;
    record.result = outcome.result;
    record.won = outcome.humanWon();
    record.humanAmount = outcome.amountOf(PlayerPosition::Bottom);
    record.seats02Won = outcome.seatWon(PlayerPosition::Left);
    record.seats02Amount = outcome.amountOf(PlayerPosition::Left);
    record.cardsAccounted = checkCards(record.cardProblem);
    collectDecisionTimes();
    judge.clean();
    return record;
}

DealSimulator::DealRecord DealSimulator::playDeal() {
    startDeal();
    return finishDeal();
}

DealSimulator::DealtHands DealSimulator::dealHands() {
    // The judge's deal step: the whole shoe, then seats 0..3 draw in turn; the first lead is then
    // drawn as the turn loop draws it when no earlier result names it.
    shoe.initCardSet();
    if (shoe.getShoeCards().size() != static_cast<size_t>(DDZCardMgr::kCardCount)) shoe.resetCardSet();
    DealtHands dealt;
    for (std::vector<DDZCard*>& hand : dealt.hands) hand = shoe.getHandCards();
    dealt.firstLead = GameRandom::shared().below(kSeatCount);
    return dealt;
}

DealSimulator::DealRecord DealSimulator::playDealt(const DealtHands& dealt) {
    startDeal();
    std::vector<DDZPlayer*>& seated = seats.getPlayers();
    for (int seat = 0; seat < kSeatCount && seat < static_cast<int>(seated.size()); ++seat) {
        auto* player = dynamic_cast<DDZAIPlayer*>(seated[static_cast<size_t>(seat)]);
        if (player == nullptr) continue;
        // A computer seat takes up its level for the deal as it takes a hand from the shoe (the
        // shoe holds one hand's cards by now, so that draws nothing at random); the hand of the
        // pair then replaces it, analysed in the room's rules as a drawn hand is.
        if (player->getPlayerHandler() != PlayerHandler::User) player->getHandCards();
        player->setPlayMode(mode);
        player->dealHand(dealt.hands[static_cast<size_t>(seat)]);
    }
    // The hands are in, so the deal's thread goes straight to the turn loop, and the turn loop's
    // own rule (the first seat out of a Single deal leads the next) names the first lead.
    judge.setPlayStep(PlayStep::Play);
    judge.setPlayResult(PlayResult::Single);
    if (dealt.firstLead >= 0 && dealt.firstLead < static_cast<int>(seated.size())) {
        seats.setFirstOutPlayer(seated[static_cast<size_t>(dealt.firstLead)]);
    }
    return finishDeal();
}

void DealSimulator::collectDecisionTimes() {
    for (DDZPlayer* seat : seats.getPlayers()) {
        auto* expert = dynamic_cast<DDZExpertPlayer*>(seat);
        if (expert == nullptr) continue;
        const std::vector<double>& millis = expert->getDecisionMillis();
        decisionMillis.insert(decisionMillis.end(), millis.begin(), millis.end());
        expert->clearDecisionMillis();
    }
    // The autopilot keeps every time it measured; only the new ones count.
    const std::vector<double>& autopilot = table.getAutopilotDecisionMillis();
    if (autopilot.size() < autopilotDecisionsTaken) autopilotDecisionsTaken = 0;
    decisionMillis.insert(decisionMillis.end(),
                          autopilot.begin() + static_cast<long>(autopilotDecisionsTaken), autopilot.end());
    autopilotDecisionsTaken = autopilot.size();
}

void DealSimulator::addRecord(const DealRecord& record, SimSummary& summary) const {
    ++summary.deals;
    if (!record.cardsAccounted) {
        if (summary.cardErrors == 0) summary.firstCardProblem = record.cardProblem;
        ++summary.cardErrors;
    }
    if (!record.decided) {
        ++summary.unfinished;
        return;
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
    if (record.seats02Won) ++summary.teams[0].wins;
    if (record.won) ++summary.teams[1].wins;
    summary.teams[0].amountSum += record.seats02Amount;
    summary.teams[1].amountSum += amount;
}

SimSummary DealSimulator::run(long deals, uint64_t value) {
    SimSummary summary;
    summary.mode = mode;
    summary.seed = value;
    summary.players = players;
    summary.duplicate = duplicateDeals;
    summary.hasExpert = std::find(players.begin(), players.end(), PlayerLevel::Expert) != players.end();
    const int illegalBefore = table.getIllegalPlays();
    const int autopilotBefore = table.getAutopilotIllegalPlays();
    const long turnsBefore = table.getTurns();
    const long bombsBefore = table.getBombs();
    seed(value);
    table.resetSignature();
    collectDecisionTimes();
    decisionMillis.clear();
    const auto start = std::chrono::steady_clock::now();
    if (duplicateDeals) {
        // Every pair replays from a seed of its own, drawn from a source the deals never touch.
        GameRandom pairSeeds(value);
        for (long pair = 0; pair < deals; ++pair) {
            GameRandom::shared().seed(nextSeed(pairSeeds));
            const DealtHands dealt = dealHands();
            // Both deals of the pair start from the same random state.
            const uint64_t playSeed = nextSeed(GameRandom::shared());
            GameRandom::shared().seed(playSeed);
            addRecord(playDealt(dealt), summary);
            GameRandom::shared().seed(playSeed);
            addRecord(playDealt(dealt.movedOneSeatOn()), summary);
            ++summary.pairs;
        }
    } else {
        for (long i = 0; i < deals; ++i) addRecord(playDeal(), summary);
    }
    summary.elapsedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    summary.illegalPlays =
        (table.getIllegalPlays() - illegalBefore) + (table.getAutopilotIllegalPlays() - autopilotBefore);
    summary.autopilotIllegalPlays = table.getAutopilotIllegalPlays() - autopilotBefore;
    summary.turns = table.getTurns() - turnsBefore;
    summary.bombs = table.getBombs() - bombsBefore;
    summary.signature = table.getSignature().toHex();
    summary.expertDecisions = summariseTimes(decisionMillis);
    return summary;
}
