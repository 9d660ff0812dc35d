/*
 * Tests the human seat from two sides: the hints it builds against a play on the table, and the
 * handing over of a turn to a screen that answers through callbacks. The hint cases put a play
 * down for seat 2, let the seat collect its answers and compare them in order. The hand-over cases
 * attach a scripted screen that answers at once, later or not at all; where the seat has to wait,
 * it runs on its own thread while the test thread answers or stops it. Played cards must then have
 * left the hand, and an abandoned or passed turn must leave it whole.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "SeatTable.h"
#include "match/DDZCardMutual.h"
#include "match/NoGamePace.h"

namespace {
using Cards = std::vector<DDZCard*>;
// The human (seat 3) answers seat 2, an opponent.
constexpr int kOpponent = 2;

std::vector<std::string> hintsOf(const DDZUserPlayer& human) {
    std::vector<std::string> out;
    for (const Cards& hint : human.getHints()) out.push_back(TestHand::describe(hint));
    return out;
}

// An empty hints list states that the hand has no answer. The name alone becomes the test name, so
// it must be unique in the table; a hand tried in several rooms carries the room in its name.
struct HintCase {
    const char* name;
    PlayMode mode;
    const char* hand;
    const char* play;
    std::vector<std::string> hints;
};

class HintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintTest, OffersTheAnswersInOrder) {
    const HintCase& c = GetParam();
    SeatTable table(c.mode);
    table.deal(3, c.hand);
    table.standPlay(kOpponent, c.play);
    DDZUserPlayer& human = table.human();
    const Cards handBefore = human.handCards;
    // The return value and followCardOwnCanPeek below must both agree with the list: true exactly
    // when at least one hint was found.
    EXPECT_EQ(human.followCardOwnPick(table.seat(kOpponent).shotCards), !c.hints.empty());
    EXPECT_EQ(hintsOf(human), c.hints);
    EXPECT_EQ(human.followCardOwnCanPeek(), !c.hints.empty());
    // Building hints leaves the hand and the seat's play record alone.
    EXPECT_EQ(human.handCards, handBefore);
    EXPECT_TRUE(human.shotCards.cards.empty());
}

// Hints run from the lowest answer of the same kind upwards, with bombs and joker groups behind
// them. SinglesAtMostSix has seven cards above the 9, namely 10 J Q K A 2 2, so the second 2 is
// cut off. In PairStraightsDoNotOverlap 5 5 6 6 7 7 is offered, but 6 6 7 7 8 8 is not, as it
// would use the 6s and 7s again. Three jokers beat a bomb of five 9s but not one of six.
const HintCase kHintCases[] = {
    {"SinglesAtMostSix", PlayMode::Normal, "3 5 9 9 10 J Q K A 2 2", "9", {"10", "J", "Q", "K", "A", "2"}},
    {"SinglesThenBombs", PlayMode::Normal, "3 6 6 6 6 K", "Q", {"K", "6 6 6 6"}},
    {"NothingAboveASmallJoker", PlayMode::Normal, "3 5 2", "SJ", {}},
    {"StraightOfTheSameLength", PlayMode::Normal, "4 5 6 7 8 9 K", "3 4 5 6 7", {"4 5 6 7 8"}},
    {"NoStraightAboveOneEndingAtAce", PlayMode::Normal, "9 10 J Q K A 2 5 5 5 5", "10 J Q K A", {"5 5 5 5"}},
    {"StraightWithAWildJoker", PlayMode::HuoPin, "5 6 8 9 K BJ", "4 5 6 7 8", {"5 6 BJ=7 8 9"}},
    {"PairsAbove", PlayMode::Normal, "3 3 8 8 9 Q Q", "8 8", {"Q Q"}},
    {"WildJokerPairsTheLowestCardAbove", PlayMode::HuoPin, "3 5 8 Q BJ", "7 7", {"8 BJ"}},
    {"TriplesAbove", PlayMode::Normal, "4 4 4 9 9 9 K", "6 6 6", {"9 9 9"}},
    {"WildJokerMakesATriple", PlayMode::HuoPin, "3 9 9 K BJ", "6 6 6", {"9 9 BJ"}},
    {"PairStraightsDoNotOverlap", PlayMode::Normal, "5 5 6 6 7 7 8 8", "3 3 4 4 5 5", {"5 5 6 6 7 7"}},
    {"TripleStraights", PlayMode::Normal, "6 6 6 7 7 7 8 8 8 K", "3 3 3 4 4 4 5 5 5", {"6 6 6 7 7 7 8 8 8"}},
    {"BiggerBombsOnABomb",
     PlayMode::Normal,
     "8 8 8 8 10 10 10 10 J J J J J",
     "9 9 9 9",
     {"10 10 10 10", "J J J J J"}},
    {"JokerGroupsOnABomb", PlayMode::HuoPin, "3 SJ BJ BJ", "9 9 9 9 9", {"SJ BJ BJ"}},
    {"ThreeJokersNotOnSixCards", PlayMode::HuoPin, "3 SJ BJ BJ", "9 9 9 9 9 9", {}},
    // Singles are offered card by card, up to six; then the four-card bombs that jokers make.
    {"WildBombsFromATripleAndFromAPair",
     PlayMode::QianBian,
     "4 4 7 7 7 SJ BJ",
     "3",
     {"4", "4", "7", "7", "7", "SJ", "7 7 7 BJ", "4 4 SJ BJ"}},
    // No single beats a big joker, yet every bomb and joker bomb does, in every room.
    {"BombOverABigJokerNormal", PlayMode::Normal, "3 6 6 6 6 K", "BJ", {"6 6 6 6"}},
    {"BombsOverABigJokerHuoPin", PlayMode::HuoPin, "4 7 7 7 7 7 9 9 9 9", "BJ", {"7 7 7 7 7", "9 9 9 9"}},
    {"BombAndJokersOverABigJokerQianBian",
     PlayMode::QianBian,
     "3 9 9 9 9 SJ SJ BJ",
     "BJ",
     {"9 9 9 9", "SJ SJ BJ"}},
    {"JokersOverABigJokerJingBao", PlayMode::JingBao, "4 K K SJ SJ BJ", "BJ", {"SJ SJ BJ"}},
    {"NothingOverABigJokerWithoutABomb", PlayMode::HuoPin, "3 5 5 2 2 SJ", "BJ", {}},
    // A bomb run is beaten by four jokers only (three jokers rate below it).
    {"FourJokersOverABombRun", PlayMode::HuoPin, "3 SJ SJ BJ BJ", "5 5 5 5 6 6 6 6 7 7 7 7", {"SJ SJ BJ BJ"}},
    {"ThreeJokersNotOverABombRun", PlayMode::QianBian, "3 SJ SJ BJ", "5 5 5 5 6 6 6 6 7 7 7 7", {}},
    {"NoBombOverABombRun", PlayMode::JingBao, "3 9 9 9 9 9 9", "5 5 5 5 6 6 6 6 7 7 7 7", {}},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, HintTest, ::testing::ValuesIn(kHintCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(HintCyclingTest, ThePeekWalksTheHintsAndStartsAgain) {
    SeatTable table;
    table.deal(3, "3 8 8 Q Q");
    table.standPlay(kOpponent, "5 5");
    DDZUserPlayer& human = table.human();
    ASSERT_TRUE(human.followCardOwnPick(table.seat(kOpponent).shotCards));
    Cards cards;
    std::vector<std::string> shown;
    // Two hints and three presses: the third press has to come round to the first hint again.
    for (int press = 0; press < 3; ++press) {
        ASSERT_TRUE(human.followCardOwnPeek(cards));
        shown.push_back(TestHand::describe(cards));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"8 8", "Q Q", "8 8"}));

    // A new pick replaces the old hints. Nothing in the hand beats a pair of 2s, so the pairs
    // found for the 5s must not be offered any longer.
    table.standPlay(kOpponent, "2 2");
    EXPECT_FALSE(human.followCardOwnPick(table.seat(kOpponent).shotCards));
    EXPECT_FALSE(human.followCardOwnCanPeek());
    EXPECT_FALSE(human.followCardOwnPeek(cards));
}

// Unlike the computer seat's split, the lists of the human seat overlap: the same 6s count as a
// bomb, a triple, a pair and singles, because a hint may use them in any of these ways. Code that
// adds up cards over these lists would count them several times.
TEST(HintAnalysisTest, ARankHeldFourTimesIsABombATripleAndAPair) {
    SeatTable table;
    table.deal(3, "6 6 6 6 9");
    DDZUserPlayer& human = table.human();
    EXPECT_EQ(AnalysisText::bombs(human.getAnalysis()), "6 6 6 6");
    EXPECT_EQ(AnalysisText::threePairs(human.getAnalysis()), "6 6 6");
    EXPECT_EQ(AnalysisText::doublePairs(human.getAnalysis()), "6 6");
    EXPECT_EQ(AnalysisText::rest(human.getAnalysis()), "6 6 6 6 9");
}

// A table that answers the human seat as the test says: at once, later from another thread, or
// never.
class ScriptedTable : public DDZCardMutual {
public:
    // AtOnce runs the callback inside the call that hands it over, before the seat can begin to
    // wait. Never stores it and returns, so a test must call the held copy itself or stop the
    // turn.
    enum class Answer { AtOnce, Never };
    Answer answer = Answer::AtOnce;
    // The human's selection for a lead or a follow ("" passes a follow).
    std::function<Cards(DDZPlayer*)> choose;
    std::function<void(Cards&)> heldShot;
    std::function<void(bool, Cards&)> heldAnswer;
    int followCalls = 0;
    int unableCalls = 0;
    // Set once a callback is held, for a test thread that waits to answer it.
    std::atomic<bool> holding{false};

    void showHandCards(DDZPlayer*, std::function<void()> done) override {
        if (answer == Answer::AtOnce) done();
    }
    void showHandCards(DDZPlayer*) override {}
    void landLordOnCall(DDZPlayer*, int) override {}
    void landLordOnCall(DDZPlayer*, CallLandLordType, std::function<void(CallLandLordType)>) override {}
    void showLandLord(DDZPlayer*) override {}
    void insertHoleCard(DDZPlayer*, Cards&) override {}
    // The callback is stored before holding is set, so a thread that sees holding as true can use
    // heldShot. With AtOnce the test must have set choose to return a legal lead, as the result of
    // the check is not looked at here.
    void shotCardOwn(DDZPlayer* player, std::function<void(Cards&)> shot) override {
        heldShot = shot;
        holding = true;
        if (answer != Answer::AtOnce) return;
        Cards cards = choose(player);
        player->isCanShotWithCard(cards);
        shot(cards);
    }
    void followCardOwn(DDZPlayer* player, std::function<void(bool, Cards&)> done) override {
        ++followCalls;
        respond(player, done);
    }
    void followCardOwnUnable(DDZPlayer* player, std::function<void(bool, Cards&)> done) override {
        ++unableCalls;
        respond(player, done);
    }
    void clearShotCardResponse(DDZPlayer*) override {}
    void showGrade(int, int, int) override {}
    void showResult(bool, std::vector<DDZPlayer*>&) override {}

private:
    void respond(DDZPlayer* player, const std::function<void(bool, Cards&)>& done) {
        heldAnswer = done;
        holding = true;
        if (answer != Answer::AtOnce) return;
        // With no choose function set the answer is a pass; calling an empty std::function would
        // throw instead.
        Cards cards = choose ? choose(player) : Cards{};
        // The selection is played only if the seat itself accepts it as an answer. Otherwise the
        // cards are cleared, so the callback never gets false together with cards.
        const bool played = !cards.empty() && player->isCanFollowWithCard(cards);
        if (!played) cards.clear();
        done(played, cards);
    }
};

class HandOverTest : public ::testing::Test {
protected:
    HandOverTest() { table.human().setMutual(&screen); }
    // The screen is declared after the table and is therefore destroyed first. Detaching it here
    // keeps the human seat from holding a pointer to a screen that is gone.
    ~HandOverTest() override { table.human().setMutual(nullptr); }

    // The first `count` cards of the human's hand.
    Cards firstCards(std::size_t count) {
        Cards& hand = table.human().handCards;
        // The count is cut to the size of the hand, so asking for too many cards gives the whole
        // hand instead of running past its end.
        return Cards(hand.begin(), hand.begin() + static_cast<std::ptrdiff_t>(std::min(count, hand.size())));
    }

    SeatTable table;
    ScriptedTable screen;
};

// The screen answers while the seat is still inside the call to it. If the seat cleared its
// answered state after that call, the answer would be lost and this test would hang.
TEST_F(HandOverTest, ACallbackThatRunsBeforeTheWaitStillEndsIt) {
    table.deal(3, "3 3 7 9");
    screen.choose = [this](DDZPlayer*) { return firstCards(2); };
    table.human().shotCardOwn();
    EXPECT_EQ(TestHand::describe(table.human().shotCards.cards), "3 3");
    EXPECT_EQ(TestHand::describe(table.human().handCards), "7 9");
    // The played cards are gone from the hint analysis too.
    EXPECT_EQ(AnalysisText::rest(table.human().getAnalysis()), "7 9");
}

// A hint was available, so the seat asks through followCardOwn and gets a pass back. The pairs
// must still be in the analysis, ready for the next turn.
TEST_F(HandOverTest, APassLeavesTheHandAndItsAnalysisUnchanged) {
    table.deal(3, "3 8 8 Q Q");
    table.standPlay(kOpponent, "5 5");
    screen.choose = [](DDZPlayer*) { return Cards{}; };
    EXPECT_FALSE(table.human().followCardOwn(table.seat(kOpponent).shotCards));
    EXPECT_EQ(screen.followCalls, 1);
    EXPECT_EQ(TestHand::describe(table.human().handCards), "3 8 8 Q Q");
    EXPECT_EQ(AnalysisText::doublePairs(table.human().getAnalysis()), "8 8 | Q Q");
    EXPECT_TRUE(table.human().shotCards.cards.empty());
}

TEST_F(HandOverTest, AFollowPlaysTheValidatedCards) {
    table.deal(3, "3 8 8 Q Q");
    table.standPlay(kOpponent, "5 5");
    screen.choose = [this](DDZPlayer*) {
        Cards& hand = table.human().handCards;
        // The hand is 3 8 8 Q Q, so the cards from position 3 on are the two queens.
        return Cards(hand.begin() + 3, hand.end());
    };
    EXPECT_TRUE(table.human().followCardOwn(table.seat(kOpponent).shotCards));
    EXPECT_EQ(TestHand::describe(table.human().handCards), "3 8 8");
}

// Nothing in 3 4 5 beats a 2, so there is no hint and the seat takes the other call,
// followCardOwnUnable. The script passes there because choose is not set.
TEST_F(HandOverTest, WithoutAHintTheTableHearsThePlayerCannotBeat) {
    table.deal(3, "3 4 5");
    table.standPlay(kOpponent, "2");
    EXPECT_FALSE(table.human().followCardOwn(table.seat(kOpponent).shotCards));
    EXPECT_EQ(screen.unableCalls, 1);
    EXPECT_EQ(screen.followCalls, 0);
}

// The seat waits on the game thread while this thread plays the part of the screen. The plain bool
// played is read only after join, which makes the other thread's write visible; returned is atomic
// because it is read while that thread still runs.
TEST_F(HandOverTest, AnAnswerFromTheMainThreadLaterEndsTheWait) {
    table.deal(3, "3 8 8 Q Q");
    table.standPlay(kOpponent, "5 5");
    screen.answer = ScriptedTable::Answer::Never;
    std::atomic<bool> returned{false};
    bool played = false;
    std::thread game([&] {
        played = table.human().followCardOwn(table.seat(kOpponent).shotCards);
        returned = true;
    });
    while (!screen.holding) std::this_thread::yield();
    // The callback has been handed over but not called, so the seat must still be waiting at this
    // point.
    EXPECT_FALSE(returned.load());
    Cards cards = {table.human().handCards[3], table.human().handCards[4]};
    // The answer goes through the seat's own check first, as the script does for immediate
    // answers, and only then to the held callback.
    ASSERT_TRUE(table.human().isCanFollowWithCard(cards));
    screen.heldAnswer(true, cards);
    game.join();
    EXPECT_TRUE(played);
    EXPECT_EQ(TestHand::describe(table.human().handCards), "3 8 8");
}

TEST_F(HandOverTest, AStopTokenEndsAWaitThatNoCallbackEnds) {
    table.deal(3, "3 3 7 9");
    screen.answer = ScriptedTable::Answer::Never;
    std::stop_source stop;
    // The token is handed over before the thread starts, so the turn has it from its first moment.
    // Waiting for holding then makes sure that the stop meets a turn already under way.
    table.human().setTurnStopToken(stop.get_token());
    std::thread game([&] { table.human().shotCardOwn(); });
    while (!screen.holding) std::this_thread::yield();
    stop.request_stop();
    game.join();
    // A stopped turn plays nothing: the four cards are still in hand.
    EXPECT_EQ(table.human().handCards.size(), 4u);
    // A callback of the abandoned turn that arrives late changes nothing.
    Cards late = firstCards(1);
    screen.heldShot(late);
    EXPECT_EQ(table.human().handCards.size(), 4u);
}

TEST_F(HandOverTest, TheDealWaitsForTheHandAnimation) {
    screen.answer = ScriptedTable::Answer::Never;
    table.shoe.initCardSet();
    std::atomic<bool> returned{false};
    std::thread game([&] {
        table.human().getHandCards();
        returned = true;
    });
    // showHandCards keeps no callback in this script; a stop of the manager's deal releases it.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(returned.load());
    table.seats.clean();
    game.join();
    EXPECT_EQ(table.human().handCards.size(), 27u);
}
}  // namespace

namespace {
// Shows nothing and keeps the human seat's callbacks without ever calling them, as a table does
// while the player thinks.
class SilentTable : public DDZCardMutual {
public:
    std::atomic<bool> holding{false};

    // Answered at once, so that the deal gets past showing the hands and on to the turns.
    void showHandCards(DDZPlayer*, std::function<void()> done) override { done(); }
    void showHandCards(DDZPlayer*) override {}
    void landLordOnCall(DDZPlayer*, int) override {}
    void landLordOnCall(DDZPlayer*, CallLandLordType, std::function<void(CallLandLordType)>) override {}
    void showLandLord(DDZPlayer*) override {}
    void insertHoleCard(DDZPlayer*, Cards&) override {}
    // A seat may come here with an empty callback. Only one that passes a real callback is waiting
    // for an answer, so the test for an empty function picks out the turn that matters.
    void shotCardOwn(DDZPlayer*, std::function<void(Cards&)> shot) override { hold(static_cast<bool>(shot)); }
    void followCardOwn(DDZPlayer*, std::function<void(bool, Cards&)> answer) override {
        hold(static_cast<bool>(answer));
    }
    void followCardOwnUnable(DDZPlayer*, std::function<void(bool, Cards&)> answer) override {
        hold(static_cast<bool>(answer));
    }
    void clearShotCardResponse(DDZPlayer*) override {}
    void showGrade(int, int, int) override {}
    void showResult(bool, std::vector<DDZPlayer*>&) override {}

private:
    // The flag is set and never cleared: one waiting turn is enough for the test, and later calls
    // without a callback do not hide it.
    void hold(bool isHumanTurn) {
        if (isHumanTurn) holding = true;
    }
};

// Runs a whole deal through the judge, not a single seat, and checks that stopping it also frees a
// seat blocked on a screen that keeps silent.
TEST(HandOverStopTest, StoppingTheDealReleasesAHumanSeatThatWaitsForTheTable) {
    SeatTable table;
    SilentTable screen;
    table.judge.setGamePace(std::make_shared<NoGamePace>());
    table.judge.prepare();
    table.judge.setMutual(&screen);
    table.judge.run();
    // Some turn reaches the human seat, whose answer never comes.
    while (!screen.holding && table.judge.isDealRunning()) std::this_thread::yield();
    ASSERT_TRUE(screen.holding.load());
    // With the human seat still waiting the deal cannot end, so even this very short wait must
    // time out and return false.
    EXPECT_FALSE(table.judge.waitForDealEnd(std::chrono::milliseconds(1)));
    table.judge.clean();
    // The limit is generous because it only bounds a hang: if the stop did not reach the waiting
    // seat, the test would report a failure after twenty seconds.
    EXPECT_TRUE(table.judge.waitForDealEnd(std::chrono::seconds(20)));
    // The screen is destroyed before the table, being declared after it, so the judge must let go
    // of it first.
    table.judge.setMutual(nullptr);
}
}  // namespace
