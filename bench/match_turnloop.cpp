#include <benchmark/benchmark.h>

#include <memory>

#include "match/DDZCardMutual.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "match/DealSettlement.h"
#include "match/GradeManager.h"
#include "match/NoGamePace.h"
#include "rules/CardList.h"
#include "rules/DDZCardMgr.h"
#include "rules/GameRandom.h"

namespace {
// A seat that leads its lowest card and beats a single with its lowest higher card, so a deal
// from a real shuffle runs the whole turn loop with many passes and leads.
class LowestCardSeat : public DDZPlayer {
public:
    explicit LowestCardSeat(DDZCardMgr& cardShoe) : shoe(cardShoe) {}

    void getHandCards() override { handCards = shoe.getHandCards(); }

    void shotCardOwn() override { playCard(0); }

    bool followCardOwn(ShotCards& last) override {
        shotCards.cards.clear();
        for (size_t index = 0; index < handCards.size(); ++index) {
            if (handCards[index]->getScore() > last.firstScore) {
                playCard(index);
                return true;
            }
        }
        return false;
    }

private:
    void playCard(size_t index) {
        DDZCard* card = handCards[index];
        handCards.erase(handCards.begin() + static_cast<long>(index));
        shotCards.cards = {card};
        shotCards.type = CardComboType::Single;
        shotCards.firstScore = shotCards.lastScore = card->getScore();
        shotCards.cardCount = 1;
    }

    DDZCardMgr& shoe;
};

struct BenchTable {
    DDZCardMgr shoe;
    DDZPlayerMgr seats;
    DDZJudge judge{seats, shoe};

    BenchTable() {
        seats.setSeatFactory([this](PlayerPosition) { return std::make_unique<LowestCardSeat>(shoe); });
        judge.setGamePace(std::make_shared<NoGamePace>());
    }
};
}  // namespace

// One whole deal on the calling thread: deal, the turn loop to its end, the next deal's reset.
static void BM_DealOnCallingThread(benchmark::State& state) {
    GameRandom::shared().seed(7);
    BenchTable table;
    for (auto _ : state) {
        table.judge.prepare();
        table.judge.update();
        table.judge.clean();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DealOnCallingThread);

// The same deal through the detached game thread, waited for as the simulator does.
static void BM_DealOnGameThread(benchmark::State& state) {
    GameRandom::shared().seed(7);
    BenchTable table;
    for (auto _ : state) {
        table.judge.prepare();
        table.judge.run();
        table.judge.waitForDealEnd();
        table.judge.clean();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DealOnGameThread);

static void BM_CalcGradeBomb(benchmark::State& state) {
    BenchTable table;
    table.shoe.initCardSet();
    table.seats.init();
    DDZPlayer* bomber = table.seats.getPlayers()[1];
    const auto& master = table.shoe.getMasterCards();
    bomber->shotCards.cards.assign(master.begin(), master.begin() + 6);
    bomber->shotCards.type = CardComboType::Bomb;
    table.seats.setLastShotPlayer(bomber);
    for (auto _ : state) {
        table.seats.calcGrade();
        benchmark::DoNotOptimize(table.seats.getOwnMultiple());
    }
}
BENCHMARK(BM_CalcGradeBomb);

static void BM_SettleDeal(benchmark::State& state) {
    int balance = 1000;
    for (auto _ : state) {
        const DealSettlement settled = settleDeal(balance, true, 18, 72, 16, PlayResult::Single);
        benchmark::DoNotOptimize(settled);
    }
}
BENCHMARK(BM_SettleDeal);

BENCHMARK_MAIN();
