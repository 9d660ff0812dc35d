/*
 * Checks the expert's search from small to large: two-hand endgames with one right move,
 * repeatability across thread counts, stopping, whole deals under the human's rules, and the
 * rollout's turn loop against the real one. Positions for the search name cards by their index in
 * a deck's master list, which DeckPicker produces from rank tokens, while ExpertDeal and
 * ClassicDeal put real seats on a shoe of their own. The random generator and the diagnostics sink
 * are shared by the whole process, so seeding has to come right before the draws it is meant to
 * fix.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "TestHand.h"
#include "match/DDZCardMutual.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "match/NoGamePace.h"
#include "players/DDZAutopilot.h"
#include "players/DDZExpertPlayer.h"
#include "players/DDZUserPlayer.h"
#include "players/ExpertSearch.h"
#include "players/PlayerDiagnostics.h"
#include "players/PlayerSeats.h"
#include "players/RolloutTable.h"
#include "rules/CardList.h"
#include "rules/CardRules.h"
#include "rules/DDZCardMgr.h"
#include "rules/GameRandom.h"
#include "rules/RuleContext.h"

namespace {
using Cards = std::vector<DDZCard*>;

// Card indices of a deck's master list chosen by rank tokens, each card at most once.
class DeckPicker {
public:
    DeckPicker() { deck.initCardSet(); }

    // Takes the first unused master card with the wanted score for each token, so "6 6 7" gives
    // two different sixes. Marks stay set between calls, which keeps hands picked from one picker
    // disjoint. A token whose cards are all taken adds no index, so the result can be shorter than
    // the request.
    std::vector<int> pick(const std::string& tokens) {
        TestHand scratch;
        std::vector<int> indices;
        for (const DDZCard* wanted : scratch.make(tokens)) {
            const std::vector<DDZCard*>& master = deck.getMasterCards();
            for (std::size_t i = 0; i < master.size(); ++i) {
                if (master[i]->getScore() != wanted->getScore() || used[i]) continue;
                used[i] = true;
                indices.push_back(static_cast<int>(i));
                break;
            }
        }
        return indices;
    }

    // Sorted first, so the text depends only on the ranks and not on the order in which the search
    // listed the cards. No indices give "", which is how the tests spell a pass.
    std::string describe(const std::vector<int>& indices) const {
        Cards cards;
        for (int index : indices) cards.push_back(deck.getMasterCards()[static_cast<std::size_t>(index)]);
        CardList::sortByScore(cards);
        return TestHand::describe(cards);
    }

    DDZCardMgr deck;
    // Parallel to the master list by index, and kept for the picker's lifetime.
    std::vector<bool> used = std::vector<bool>(DDZCardMgr::kCardCount, false);
};

// A race of two hands: seat 3 and seat 0 are out (the partner first, so the deciding seat's team
// has won), and the deciding seat 1 settles more when it goes out before seat 2, whose hand is
// therefore all the unseen cards.
struct RaceCase {
    const char* name;
    const char* own;
    const char* opponent;
    const char* standing;  // the opponent's single on the table, "" when seat 1 leads
    // The move expected first in the search's list, which is the classic seat's choice; the next
    // field is the move the search must settle on. Both are rank text, "" for a pass.
    const char* classic;
    const char* expert;
};

// Builds the position with seat 1 to decide. The hands and the standing card come from one picker,
// so no card appears twice.
ExpertPosition racePosition(DeckPicker& picker, const RaceCase& c) {
    ExpertPosition position;
    position.mode = PlayMode::Normal;
    position.seat = 1;
    position.ownHand = picker.pick(c.own);
    position.unseen = picker.pick(c.opponent);
    // Indexed by seat. "6 6 7" against "5 Q" gives {0, 3, 2, 0}: the unseen cards number exactly
    // seat 2's count, so there is only one way to deal them out.
    position.handCounts = {0, static_cast<int>(position.ownHand.size()),
                           static_cast<int>(position.unseen.size()), 0};
    position.outOrder = {3, 0};
    position.takeover = 2;
    // With an empty string the leader and the last play keep their defaults, which makes seat 1
    // the one to lead.
    if (*c.standing) {
        position.leader = 2;
        position.lastPlay.cards = picker.pick(c.standing);
        position.lastPlay.replaceScores = {0};
        position.lastPlay.type = CardComboType::Single;
        position.lastPlay.firstScore =
            picker.deck.getMasterCards()[static_cast<std::size_t>(position.lastPlay.cards[0])]->getScore();
        // A single starts and ends on the same rank: a standing 10 has first and last score 10 and
        // a card count of 1.
        position.lastPlay.lastScore = position.lastPlay.firstScore;
        position.lastPlay.cardCount = 1;
    }
    return position;
}

class ExpertRaceTest : public ::testing::TestWithParam<RaceCase> {};

// Worked by hand:
// - "6 6 7" against "5 Q": leading the 7 lets the queen take it and the 5 go out; the pair
//   cannot be answered (no pair, no bomb), and the 7 follows.
// - "5 5 6" against "3 9 10 Q 2": the same, the pair first and the 6 after it.
// - "5 6 2" against "6 J" on the opponent's 10: taking the 10 with the 2 leaves 5 6, and every
//   lead of them is beaten by the 6 or the jack, after which the opponent goes out. Passing lets
//   the opponent lead, and a classic seat with two plays left leads its highest card: the 2 takes
//   the jack, the 6 cannot be beaten by a 6, and the 5 goes out.
TEST_P(ExpertRaceTest, FindsTheOnlyMoveThatGoesOutFirst) {
    const RaceCase& c = GetParam();
    DeckPicker picker;
    const ExpertPosition position = racePosition(picker, c);
    ExpertSearch search;
    // A few samples are enough here because the hidden hand is fully known from the counts; the
    // samples have nothing to vary in who holds what.
    search.setSamples(4);
    const ExpertSearch::Result result = search.search(position, 7, std::stop_token());
    // Has to be an ASSERT: the lines below index into the list and must not run when it is empty.
    ASSERT_FALSE(result.moves.empty());
    EXPECT_EQ(picker.describe(result.moves[0].cards), c.classic);
    EXPECT_EQ(picker.describe(result.moves[result.chosen].cards), c.expert);
}

const RaceCase kRaceCases[] = {
    {"LeadThePairBeforeTheSingle", "6 6 7", "5 Q", "", "7", "6 6"},
    {"LeadThePairAgainstSingles", "5 5 6", "3 9 10 Q 2", "", "6", "5 5"},
    {"PassToTakeTheHighestLeadLater", "5 6 2", "6 J", "10", "2", ""},
};

INSTANTIATE_TEST_SUITE_P(Races, ExpertRaceTest, ::testing::ValuesIn(kRaceCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A real deal on a private shoe: the 108 cards in the four hands, seat 0 an expert.
class ExpertDeal {
public:
    // Seeds before the seats are set up and the cards dealt, so equal mode and seed give equal
    // hands. Swapping the sink returns the one in place, which the destructor puts back.
    explicit ExpertDeal(PlayMode mode = PlayMode::Normal, uint64_t seed = 11) {
        previousSink = PlayerDiagnostics::setSink({});
        GameRandom::shared().seed(seed);
        PlayerSeats::installOn(seats, &shoe);
        PlayerSeats::setLevels(
            seats, {PlayerLevel::Expert, PlayerLevel::Expert, PlayerLevel::Expert, PlayerLevel::Classic});
        judge.setPlayMode(mode);
        judge.prepare();
        seats.getHandCards();
    }
    ~ExpertDeal() { PlayerDiagnostics::setSink(previousSink); }

    // Throws for an index outside the seats or a seat that is not an expert type, so a wrong index
    // ends the test instead of reading a wrong object.
    DDZExpertPlayer& expert(int index) {
        return dynamic_cast<DDZExpertPlayer&>(*seats.getPlayers().at(static_cast<std::size_t>(index)));
    }

    DDZCardMgr shoe;
    DDZPlayerMgr seats;
    // Built from the manager and the shoe, so it is declared after both and destroyed before them.
    DDZJudge judge{seats, shoe};
    PlayerDiagnostics::Sink previousSink;
};

// The deal uses the default seed, so each call decides on the same hand; the argument only affects
// the decision. Any difference between two calls with equal seeds therefore comes from the thread
// count.
std::string leadWithThreads(int threads, uint64_t seed) {
    ExpertDeal deal(PlayMode::HuoPin);
    DDZExpertPlayer& seat = deal.expert(0);
    seat.getSearch().setSamples(24);
    seat.getSearch().setThreadCount(threads);
    // Seeded again because setting up the deal used the shared generator's first seed; the
    // decision must start from a known state.
    GameRandom::shared().seed(seed);
    EXPECT_TRUE(seat.chooseExpertLead());
    return TestHand::describe(seat.shotCards.cards);
}

TEST(ExpertSearchTest, TheSameSeedGivesTheSameMoveWithAnyThreadCount) {
    for (uint64_t seed : {3u, 5u}) {
        const std::string one = leadWithThreads(1, seed);
        EXPECT_EQ(leadWithThreads(2, seed), one) << seed;
        EXPECT_EQ(leadWithThreads(4, seed), one) << seed;
    }
}

TEST(ExpertSearchTest, SearchResultsDoNotDependOnTheThreadCount) {
    ExpertDeal deal;
    DeckPicker picker;
    ExpertPosition position;
    position.seat = 1;
    position.ownHand = picker.pick("3 4 5 6 7 9 9 J Q Q K 2");
    position.unseen = picker.pick("3 3 4 8 8 10 10 J K A A 2 2 5 5 6 7 9");
    // The 12 cards of seat 1 are its own hand, and the other three sixes add up to the 18 unseen
    // cards. Unlike in the races, these can be split in many ways, so the samples really differ.
    position.handCounts = {6, 12, 6, 6};
    std::vector<std::size_t> chosen;
    for (int threads : {1, 2, 4}) {
        ExpertSearch search;
        search.setSamples(32);
        search.setThreadCount(threads);
        const ExpertSearch::Result result = search.search(position, 99, std::stop_token());
        chosen.push_back(result.chosen);
        // With a single move the chosen index would be 0 for any thread count and the comparison
        // below would prove nothing.
        EXPECT_GT(result.moves.size(), 1u);
    }
    EXPECT_EQ(chosen[1], chosen[0]);
    EXPECT_EQ(chosen[2], chosen[0]);
}

// Takes the cards by value and fills a scratch result, so the check leaves the seat's own play
// untouched.
bool isLegalLead(Cards cards, PlayMode mode) {
    ShotCards scratch;
    return CardRules::isCanShotWithCard(cards, RuleContext::forMode(mode), scratch);
}

TEST(ExpertSearchTest, AStoppedDealGetsTheClassicChoiceAtOnce) {
    ExpertDeal deal;
    DDZExpertPlayer& seat = deal.expert(0);
    deal.seats.clean();
    // Taken after the stop, so the sum below shows that the decision itself only moved cards from
    // the hand into the play: of 27 cards, a pair leaves 25 and 2.
    const std::size_t before = seat.handCards.size();
    EXPECT_TRUE(seat.chooseExpertLead());
    EXPECT_EQ(seat.handCards.size() + seat.shotCards.cards.size(), before);
    EXPECT_TRUE(isLegalLead(seat.shotCards.cards, PlayMode::Normal));
}

TEST(ExpertSearchTest, AStopDuringADecisionEndsTheSearchWithALegalPlay) {
    ExpertDeal deal;
    DDZExpertPlayer& seat = deal.expert(0);
    // A budget far beyond any decision: only the stop can end it.
    seat.getSearch().setSamples(40000);
    seat.getSearch().setThreadCount(2);
    const std::size_t before = seat.handCards.size();
    bool played = false;
    std::thread decision([&] { played = seat.chooseExpertLead(); });
    // Gives the other thread time to get into its search, so that the stop arrives while it is
    // running.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    deal.seats.clean();
    // The decision thread writes the flag, the hand and the play, so they may be read only after
    // the join.
    decision.join();
    EXPECT_TRUE(played);
    EXPECT_EQ(seat.handCards.size() + seat.shotCards.cards.size(), before);
    EXPECT_TRUE(isLegalLead(seat.shotCards.cards, PlayMode::Normal));
}

// A table that refuses nothing itself but checks every computer play with the human's rules and
// plays the human seat with an expert autopilot.
class CheckingTable : public DDZCardMutual {
public:
    CheckingTable(DDZPlayerMgr& manager, PlayMode playMode) : seats(manager), mode(playMode) {
        autopilot.setLevel(PlayerLevel::Expert);
        autopilot.getSearch().setSamples(6);
    }

    // Runs the continuation inside the call, so the deal moves on without waiting for any display.
    void showHandCards(DDZPlayer*, std::function<void()> done) override {
        if (done) done();
    }
    void showHandCards(DDZPlayer*) override {}
    void landLordOnCall(DDZPlayer*, int) override {}
    void landLordOnCall(DDZPlayer*, CallLandLordType, std::function<void(CallLandLordType)> answer) override {
        if (answer) answer(CallLandLordType::None);
    }
    void showLandLord(DDZPlayer*) override {}
    void insertHoleCard(DDZPlayer*, std::vector<DDZCard*>&) override {}
    // A callback means the human seat has to choose, and the autopilot answers through it; the
    // cast relies on that seat being a DDZUserPlayer. Without one, a computer seat has already put
    // its lead in shotCards, and it is only checked.
    void shotCardOwn(DDZPlayer* player, std::function<void(std::vector<DDZCard*>&)> shot) override {
        if (shot) {
            autopilot.playLead(static_cast<DDZUserPlayer&>(*player), shot);
            return;
        }
        check(*player, nullptr);
    }
    void followCardOwn(DDZPlayer* player, std::function<void(bool, std::vector<DDZCard*>&)> answer) override {
        if (answer) {
            autopilot.playFollow(static_cast<DDZUserPlayer&>(*player), answer);
            return;
        }
        // An empty play is a pass and needs no check. The play to beat is read from the last seat
        // that played, so the manager must still name that seat, not the one answering, when it
        // calls this.
        if (!player->shotCards.cards.empty()) check(*player, &seats.getLastShotPlayer()->shotCards);
    }
    // Goes the same way as a normal answer, so a callback given here is still called by the
    // autopilot.
    void followCardOwnUnable(DDZPlayer* player,
                             std::function<void(bool, std::vector<DDZCard*>&)> answer) override {
        followCardOwn(player, std::move(answer));
    }
    void clearShotCardResponse(DDZPlayer*) override {}
    void showGrade(int, int, int) override {}
    void showResult(bool, std::vector<DDZPlayer*>&) override {}

    // Counts computer seats' plays only; refusals of the human seat's plays are counted by the
    // autopilot.
    int refused = 0;
    DDZAutopilot autopilot;

private:
    // A null last play means a lead and selects the lead rule; otherwise the play must beat it.
    // Works on copies, so the seat's cards and recorded play do not change.
    void check(DDZPlayer& player, const ShotCards* last) {
        Cards cards = player.shotCards.cards;
        ShotCards scratch;
        const RuleContext rules = RuleContext::forMode(mode, last);
        const bool legal = last ? CardRules::isCanFollowWithCard(cards, rules, scratch)
                                : CardRules::isCanShotWithCard(cards, rules, scratch);
        if (!legal) ++refused;
    }

    // A reference, so the manager must outlive the table.
    DDZPlayerMgr& seats;
    PlayMode mode;
};

class ExpertRoomTest : public ::testing::TestWithParam<PlayMode> {};

TEST_P(ExpertRoomTest, ExpertsPlayWholeDealsWithLegalPlaysOnly) {
    const PlayMode mode = GetParam();
    for (uint64_t seed : {1u, 2u}) {
        ExpertDeal deal(mode, seed);
        CheckingTable table(deal.seats, mode);
        // Only seats 0 to 2 are experts; seat 3 is the human's, whose sample count is set in the
        // table's autopilot.
        for (int index = 0; index < 3; ++index) deal.expert(index).getSearch().setSamples(6);
        deal.judge.setGamePace(std::make_shared<NoGamePace>());
        PlayerSeats::setLevels(deal.seats, {PlayerLevel::Expert, PlayerLevel::Expert, PlayerLevel::Expert,
                                            PlayerLevel::Classic});
        deal.judge.setPlayMode(mode);
        deal.judge.prepare();
        deal.judge.setMutual(&table);
        deal.judge.setPlayMethod(PlayMethod::Standard);
        // Plays the deal to its end before returning, as the outcome is read straight after it.
        deal.judge.update();
        EXPECT_TRUE(deal.seats.getDealOutcome().decided) << seed;
        EXPECT_EQ(table.refused, 0) << seed;
        EXPECT_EQ(table.autopilot.getIllegalPlays(), 0) << seed;
        EXPECT_EQ(deal.seats.countAccountedCards(), static_cast<std::size_t>(DDZCardMgr::kCardCount)) << seed;
        // Recorded decision times show that the expert seat and the autopilot each took at least
        // one expert decision, so the deal was not a purely classic one.
        EXPECT_FALSE(deal.expert(0).getDecisionMillis().empty()) << seed;
        EXPECT_FALSE(table.autopilot.getDecisionMillis().empty()) << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, ExpertRoomTest,
                         ::testing::Values(PlayMode::Normal, PlayMode::HuoPin, PlayMode::QianBian,
                                           PlayMode::JingBao));

}  // namespace

namespace {

// Four classic computer seats (seat 3 too) on a private shoe, for comparing deals with the
// expert's own turn loop.
struct ClassicDeal {
    // The factory ignores the position, so all four seats are the same type. It captures this, and
    // the seats keep pointers to the members, so the struct must not be moved or copied once
    // built.
    explicit ClassicDeal(PlayMode mode) {
        seats.setSeatFactory([this](PlayerPosition) {
            auto seat = std::make_unique<DDZAIPlayer>();
            seat->setPlayerMgr(&seats);
            seat->setCardMgr(&shoe);
            return seat;
        });
        judge.setPlayMode(mode);
        judge.prepare();
    }

    DDZCardMgr shoe;
    DDZPlayerMgr seats;
    DDZJudge judge{seats, shoe};
};

class RolloutLoopTest : public ::testing::TestWithParam<PlayMode> {};

TEST_P(RolloutLoopTest, PlaysADealAsTheRealTurnLoopDoes) {
    const PlayMode mode = GetParam();
    const PlayerDiagnostics::Sink previous = PlayerDiagnostics::setSink({});
    // One table plays all twelve deals, so state left over from one deal would show up as a
    // mismatch in a later one.
    RolloutTable rollout;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        ClassicDeal deal(mode);
        GameRandom::shared().seed(seed);
        deal.seats.getHandCards();
        ExpertPosition position;
        position.mode = mode;
        RolloutTable::Hands hands;
        const std::vector<DDZCard*>& master = deal.shoe.getMasterCards();
        for (int index = 0; index < 4; ++index) {
            for (const DDZCard* card : deal.seats.getPlayers()[static_cast<std::size_t>(index)]->handCards) {
                // Matched by pointer, since several cards share a rank; this works because the
                // hands hold the shoe's own cards. The hands must be copied before the real loop
                // below plays them away.
                const auto found = std::find(master.begin(), master.end(), card);
                hands[static_cast<std::size_t>(index)].push_back(static_cast<int>(found - master.begin()));
            }
            position.handCounts[static_cast<std::size_t>(index)] =
                static_cast<int>(hands[static_cast<std::size_t>(index)].size());
        }
        // The first lead is drawn from the shared generator; draw it the same way here.
        GameRandom::shared().seed(seed * 31);
        // A separate generator gives the leading seat without using up the shared one's first
        // number, which the real loop still has to draw. For seed 2 both start from 62.
        position.seat = GameRandom(seed * 31).below(4);
        deal.seats.playCardOwn();
        const DealOutcome outcome = deal.seats.getDealOutcome();
        ASSERT_TRUE(outcome.decided) << seed;
        // Partners sit opposite each other: seat 3 gives (3 + 2) % 4 = 1.
        const int partner = (position.seat + 2) % 4;
        // The rollout reports one amount for the team, so the real amounts of the seat and its
        // partner are added before the exact comparison.
        const double real = static_cast<double>(outcome.amount[static_cast<std::size_t>(position.seat)]) +
                            outcome.amount[static_cast<std::size_t>(partner)];
        const RolloutTable::Outcome rolled = rollout.playOutClassic(position, hands);
        EXPECT_TRUE(rolled.decided) << "seed " << seed;
        EXPECT_EQ(rolled.won, outcome.seatWon(static_cast<PlayerPosition>(position.seat))) << "seed " << seed;
        EXPECT_EQ(rolled.amount, real) << "seed " << seed;
    }
    PlayerDiagnostics::setSink(previous);
}

INSTANTIATE_TEST_SUITE_P(Rooms, RolloutLoopTest,
                         ::testing::Values(PlayMode::Normal, PlayMode::HuoPin, PlayMode::QianBian,
                                           PlayMode::JingBao));

}  // namespace
