/*
 * Checks single steps of the analysis on short written hands, then whole deals with seats around a
 * judge. The first fixture deals a hand to one seat and compares the resulting groups, jokers and
 * counts with fixed answers, while diagnostic lines are caught. The second installs four seats
 * over one shoe and lets the judge supply the play mode and run the deals. In the card texts, BJ=6
 * is a joker standing for 6.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestHand.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "match/NoGamePace.h"
#include "players/DDZAIPlayer.h"
#include "players/DDZUserPlayer.h"
#include "players/PlayerDiagnostics.h"
#include "players/PlayerSeats.h"
#include "rules/CardLedger.h"
#include "rules/CardScore.h"
#include "rules/DDZCardMgr.h"
#include "rules/GameRandom.h"

namespace {
using Cards = std::vector<DDZCard*>;

// Collects the diagnostic lines written while it lives.
class CapturedLines {
public:
    // The sink keeps a pointer to this object, so it must stay where it is while installed. The
    // destructor puts the old sink back before the lines are destroyed.
    CapturedLines() {
        previous = PlayerDiagnostics::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~CapturedLines() { PlayerDiagnostics::setSink(previous); }

    std::vector<std::string> lines;

private:
    PlayerDiagnostics::Sink previous;
};

// Member order matters: the capture starts before the seat exists and ends after it is gone, and
// the seat is destroyed before the cards it points to.
class AnalysisStepsTest : public ::testing::Test {
protected:
    void deal(PlayMode mode, const char* tokens) {
        seat.setPlayMode(mode);
        seat.dealHand(cards.make(tokens));
    }

    CapturedLines captured;
    TestHand cards;
    DDZAIPlayer seat;
};

TEST_F(AnalysisStepsTest, ReviewComboCardReportsRunsAndFollowsErasures) {
    Cards list = cards.make("3 3 3 4 5 5 5 5 6 6");
    std::vector<std::string> runs;
    // The bounds of each run of at least three equal ranks come by reference, with end one past
    // the last card. The four 5s arrive as one run, not as three plus one.
    seat.reviewComboCard(list, 3, [&](std::size_t& begin, std::size_t& end) {
        runs.push_back(TestHand::describe(Cards(list.begin() + begin, list.begin() + end)));
        list.erase(list.begin() + begin, list.begin() + end);
        // After the erase the next unseen card sits at begin. Once the 3s are gone the list starts
        // with 4, and an end of 0 makes the scan go on there instead of skipping three cards.
        end = begin;
    });
    EXPECT_EQ(runs, (std::vector<std::string>{"3 3 3", "5 5 5 5"}));
    EXPECT_EQ(TestHand::describe(list), "4 6 6");

    int calls = 0;
    Cards shortList = cards.make("7 7");
    // Two 7s are below the minimum of three, so this adds no call, and the count of 2 comes from
    // the pairs of 8 and 10.
    seat.reviewComboCard(shortList, 3, [&](std::size_t&, std::size_t&) { ++calls; });
    // A callback that leaves the run alone sees each run once.
    Cards pairs = cards.make("8 8 9 10 10");
    seat.reviewComboCard(pairs, 2, [&](std::size_t&, std::size_t&) { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(AnalysisStepsTest, StraightFinderWithFixedLengthTakesExactRuns) {
    seat.setPlayMode(PlayMode::Normal);
    Cards list = cards.make("3 4 5 6 7 8 9 10 J Q K");
    // The limit counts steps, not cards: 4 asks for five cards. Eleven ranks give two such
    // straights and leave the K.
    auto five = seat.getSingleStraight(list, 4, false);
    ASSERT_EQ(five.size(), 2u);
    EXPECT_EQ(TestHand::describe(five[0]->cards), "3 4 5 6 7");
    EXPECT_EQ(TestHand::describe(five[1]->cards), "8 9 10 J Q");
    EXPECT_EQ(TestHand::describe(list), "K");

    Cards longer = cards.make("3 4 5 6 7 8 9 10 J Q");
    auto six = seat.getSingleStraight(longer, 5, false);
    ASSERT_EQ(six.size(), 1u);
    EXPECT_EQ(six[0]->firstScore, 3);
    EXPECT_EQ(six[0]->lastScore, 8);
    EXPECT_EQ(TestHand::describe(longer), "9 10 J Q");

    Cards unlimited = cards.make("3 4 4 5 6 7 8 9");
    auto open = seat.getSingleStraight(unlimited, DDZAIPlayer::kNoLengthLimit, false);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(TestHand::describe(open[0]->cards), "3 4 5 6 7 8 9");
    EXPECT_TRUE(open[0]->spareCards.empty());
    EXPECT_EQ(TestHand::describe(unlimited), "4");

    // Duplicates of the last rank stay behind once, not twice.
    Cards trailing = cards.make("3 4 5 6 7 7 7 8 9 10 J");
    auto both = seat.getSingleStraight(trailing, DDZAIPlayer::kNoLengthLimit, false);
    ASSERT_EQ(both.size(), 1u);
    EXPECT_EQ(TestHand::describe(both[0]->cards), "3 4 5 6 7 8 9 10 J");
    EXPECT_EQ(TestHand::describe(trailing), "7 7");
    // With no 8 the first straight ends at the three 7s. One 7 is used, two stay, and a new
    // straight starts at 9.
    Cards endsOnDuplicates = cards.make("3 4 5 6 7 7 7 9 10 J Q K");
    auto two = seat.getSingleStraight(endsOnDuplicates, DDZAIPlayer::kNoLengthLimit, false);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(TestHand::describe(two[0]->cards), "3 4 5 6 7");
    EXPECT_EQ(TestHand::describe(two[1]->cards), "9 10 J Q K");
    EXPECT_EQ(TestHand::describe(endsOnDuplicates), "7 7");

    Cards empty;
    EXPECT_TRUE(seat.getSingleStraight(empty, 4, false).empty());
}

// A straight found in another list (as the human seat's hints search a copy of the hand) takes
// its joker out of the single cards only if the singles hold that very joker.
TEST_F(AnalysisStepsTest, StraightFinderLeavesUnrelatedSinglesAlone) {
    deal(PlayMode::HuoPin, "3 4 5 7 9 A SJ BJ BJ");
    ASSERT_EQ(AnalysisText::king3(seat.getAnalysis()), "SJ BJ BJ");
    ASSERT_EQ(AnalysisText::rest(seat.getAnalysis()), "3 4 5 7 9 A");
    // Copies the pointers, not the cards. The search takes five of the nine out of the copy, and
    // its joker belongs to the group of three, so the single cards must stay as they were.
    Cards hint = seat.handCards;
    auto found = seat.getSingleStraight(hint, 4, false);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(TestHand::describe(found[0]->cards), "3 4 5 BJ=6 7");
    EXPECT_EQ(AnalysisText::rest(seat.getAnalysis()), "3 4 5 7 9 A");
    EXPECT_EQ(TestHand::describe(hint), "9 A SJ BJ");
}

TEST_F(AnalysisStepsTest, WildJokerMovesToItsRankInTheHand) {
    deal(PlayMode::HuoPin, "3 4 5 7 8 BJ");
    // The joker is placed by the rank it stands for, between 5 and 7. The straight closes at 7 and
    // leaves the 8 out.
    EXPECT_EQ(TestHand::describe(seat.handCards), "3 4 5 BJ=6 7 8");
    ASSERT_EQ(seat.getAnalysis().singleStraights.size(), 1u);
    EXPECT_EQ(seat.getAnalysis().singleStraights[0]->firstScore, 3);
    EXPECT_EQ(seat.getAnalysis().singleStraights[0]->lastScore, 7);
}

TEST_F(AnalysisStepsTest, DealingForgetsWhatAJokerStoodForBefore) {
    Cards hand = cards.make("3 9 K BJ");
    // Marks the joker as if an earlier hand had used it as a 6. With 3, 9 and K it completes no
    // straight, so after the deal it must read as itself.
    hand.back()->setReplaceScore(6);
    seat.setPlayMode(PlayMode::HuoPin);
    seat.dealHand(hand);
    EXPECT_EQ(hand.back()->getReplaceScore(), CardScore::kBigJoker);
    EXPECT_EQ(TestHand::describe(seat.getAnalysis().restCards), "3 9 K BJ");
}

TEST_F(AnalysisStepsTest, WildJokersInTwinStraightsCountAsTheirRank) {
    // Two straights 3..7, one of which needs a joker for 5: one pair straight whose third pair is
    // a 5 and the joker standing for 5, not a pair of jokers.
    for (const char* hand : {"3 3 4 4 5 6 6 7 7 SJ"}) {
        deal(PlayMode::QianBian, hand);
        ASSERT_EQ(seat.getAnalysis().doubleStraights.size(), 1u) << hand;
        const CardDoubleStraight& straight = *seat.getAnalysis().doubleStraights[0];
        ASSERT_EQ(straight.pairs.size(), 5u) << hand;
        for (std::size_t i = 0; i < straight.pairs.size(); ++i)
            EXPECT_EQ(straight.pairs[i]->score, 3 + int(i)) << hand;
        EXPECT_TRUE(seat.getAnalysis().singleStraights.empty()) << hand;
        EXPECT_TRUE(seat.getAnalysis().restCards.empty()) << hand;
    }
}

TEST_F(AnalysisStepsTest, TwinStraightsWithARankOfJokersOnlyStaySingle) {
    // Both straights 3..7 need a joker for 4: a pair straight would hold a rank made of jokers
    // alone, which no rule accepts (a joker never opens a group), so the straights stay single.
    deal(PlayMode::QianBian, "3 3 5 5 6 6 7 7 SJ BJ");
    EXPECT_TRUE(seat.getAnalysis().doubleStraights.empty());
    // The ten cards split into 3 SJ 5 6 7 and 3 BJ 5 6 7, which is why no single card remains.
    ASSERT_EQ(seat.getAnalysis().singleStraights.size(), 2u);
    for (const auto& straight : seat.getAnalysis().singleStraights) {
        EXPECT_EQ(straight->firstScore, 3);
        EXPECT_EQ(straight->lastScore, 7);
    }
    EXPECT_TRUE(seat.getAnalysis().restCards.empty());
}

TEST_F(AnalysisStepsTest, DiagnosticLinesNameTheJokerGroups) {
    deal(PlayMode::Normal, "3 SJ SJ BJ BJ");
    deal(PlayMode::HuoPin, "3 SJ BJ BJ");
    deal(PlayMode::Normal, "3 SJ BJ BJ");
    // The lines add up over the three deals. Four jokers in Normal and three in HuoPin write one
    // each; three in Normal form no group and write none.
    EXPECT_EQ(captured.lines,
              (std::vector<std::string>{"reviewKing4 find king4!", "reviewKing3 find king3!"}));
}

struct ShotsCase {
    PlayMode mode;
    const char* hand;
    int shots;
};

TEST_F(AnalysisStepsTest, ShotCountAddsEveryRecord) {
    // The first hand counts a pair straight of ten cards, the 9 and the joker. In JingBao two
    // neighbouring triples already form one straight, so 5 5 5 6 6 6 K needs two plays. A group of
    // three or four jokers counts as one.
    const ShotsCase kCases[] = {
        {PlayMode::Normal, "3 3 4 4 5 5 6 6 7 7 9 BJ", 3},
        // Triple 5, pairs 9 and J, single K: in JingBao one pair rides on the triple.
        {PlayMode::Normal, "5 5 5 9 9 J J K", 4},
        {PlayMode::JingBao, "5 5 5 9 9 J J K", 3},
        {PlayMode::JingBao, "5 5 5 6 6 6 K", 2},
        {PlayMode::HuoPin, "3 SJ SJ BJ BJ", 2},
        {PlayMode::QianBian, "3 SJ BJ BJ", 2},
        {PlayMode::HuoPin, "", 0},
    };
    for (const ShotsCase& c : kCases) {
        deal(c.mode, c.hand);
        EXPECT_EQ(seat.getCardShots(), c.shots) << c.hand;
    }
}

TEST_F(AnalysisStepsTest, WildCardMembersFollowTheRoom) {
    const struct {
        PlayMode mode;
        bool wild;
        int score;
    } kRooms[] = {{PlayMode::Normal, false, 65535},
                  {PlayMode::HuoPin, true, 65535},
                  {PlayMode::QianBian, true, 65534},
                  {PlayMode::JingBao, true, 65535}};
    for (const auto& room : kRooms) {
        seat.setPlayMode(room.mode);
        EXPECT_EQ(seat.getRoomRules().hasWildCard, room.wild);
        EXPECT_EQ(seat.getRoomRules().wildCardScore, room.score);
    }
}

// A seat over its own shoe, seat manager and judge, as tools and tests build them.
class SeatAtTableTest : public ::testing::Test {
protected:
    // The shoe is filled before the seats are given its address. The judge refers to both and is
    // declared last, so it is destroyed first.
    SeatAtTableTest() {
        previousSink = PlayerDiagnostics::setSink({});
        shoe.initCardSet();
        PlayerSeats::installOn(seats, &shoe);
        judge.setGamePace(std::make_shared<NoGamePace>());
        judge.prepare();
    }
    ~SeatAtTableTest() override { PlayerDiagnostics::setSink(previousSink); }

    DDZAIPlayer& seat(int index) { return static_cast<DDZAIPlayer&>(*seats.getPlayers().at(index)); }

    PlayerDiagnostics::Sink previousSink;
    DDZCardMgr shoe;
    DDZPlayerMgr seats;
    DDZJudge judge{seats, shoe};
};

TEST_F(SeatAtTableTest, SeatsAreComputersBesideTheHuman) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(dynamic_cast<DDZAIPlayer*>(seats.getPlayers().at(i)), nullptr);
        // The human seat is itself a kind of DDZAIPlayer, so the first cast alone would not tell
        // the two apart.
        EXPECT_EQ(dynamic_cast<DDZUserPlayer*>(seats.getPlayers().at(i)), nullptr);
    }
    EXPECT_NE(dynamic_cast<DDZUserPlayer*>(seats.getUserPlayer()), nullptr);
}

TEST_F(SeatAtTableTest, DealTakesTheRoomFromTheJudge) {
    judge.setPlayMode(PlayMode::QianBian);
    // The test sets no mode on the seat: dealing takes it from the judge. The 27 cards leave 81 of
    // 108 in the shoe.
    seat(0).getHandCards();
    EXPECT_EQ(seat(0).getPlayMode(), PlayMode::QianBian);
    EXPECT_TRUE(seat(0).getRoomRules().hasWildCard);
    EXPECT_EQ(seat(0).getRoomRules().wildCardScore, 65534);
    EXPECT_EQ(seat(0).handCards.size(), 27u);
    EXPECT_EQ(shoe.getShoeCards().size(), 81u);

    judge.setPlayMode(PlayMode::Normal);
    seat(1).getHandCards();
    EXPECT_FALSE(seat(1).getRoomRules().hasWildCard);
    EXPECT_EQ(seat(1).getRoomRules().wildCardScore, 65535);
}

TEST_F(SeatAtTableTest, ComputerSeatsNeverValidateSelections) {
    judge.setPlayMode(PlayMode::Normal);
    seat(0).getHandCards();
    // The end is exclusive, so the selection is one card. Even that is refused by a computer seat,
    // both as a lead and as a follow.
    Cards pair(seat(0).handCards.begin(), seat(0).handCards.begin() + 1);
    EXPECT_FALSE(seat(0).isCanShotWithCard(pair));
    EXPECT_FALSE(seat(0).isCanFollowWithCard(pair));
}

TEST_F(SeatAtTableTest, HumanSeatRecordsALegalLead) {
    judge.setPlayMode(PlayMode::HuoPin);
    TestHand cards;
    auto& human = static_cast<DDZUserPlayer&>(seat(3));
    // No deal is made here to bring the judge's mode to the seat, so it is set directly. The joker
    // can pass as a 7 and make a pair because this mode has wild cards.
    human.setPlayMode(PlayMode::HuoPin);
    Cards selection = cards.make("7 BJ");
    ASSERT_TRUE(human.isCanShotWithCard(selection));
    EXPECT_EQ(human.shotCards.type, CardComboType::DoublePair);
    EXPECT_EQ(human.shotCards.firstScore, 7);
    Cards refused = cards.make("3 5");
    EXPECT_FALSE(human.isCanShotWithCard(refused));
}

TEST_F(SeatAtTableTest, DealsPlayOutInEveryRoom) {
    GameRandom::shared().seed(99);
    for (PlayMode mode : {PlayMode::Normal, PlayMode::HuoPin, PlayMode::QianBian, PlayMode::JingBao}) {
        // Each mode goes through the same order: set the mode, prepare, play to a result with
        // update(), then clean.
        judge.setPlayMode(mode);
        judge.prepare();
        judge.update();
        EXPECT_NE(judge.getPlayResult(), PlayResult::None);
        int seatsOut = 0;
        for (int i = 0; i < 4; ++i) seatsOut += seat(i).handCards.empty() ? 1 : 0;
        EXPECT_GE(seatsOut, 2);
        // Each computer seat's analysis still describes exactly the cards it holds.
        for (int i = 0; i < 3; ++i) {
            // Plays must take cards out of the analysis as well as out of the hand. A seat that
            // has gone out passes with both lists empty.
            Cards placed = AnalysisText::allCards(seat(i).getAnalysis());
            Cards held = seat(i).handCards;
            std::sort(placed.begin(), placed.end());
            std::sort(held.begin(), held.end());
            EXPECT_EQ(placed, held) << "seat " << i;
        }
        // The human seat's hint analysis lists a card in several groups, but only cards it holds.
        for (DDZCard* card : AnalysisText::allCards(seat(3).getAnalysis())) {
            EXPECT_NE(std::find(seat(3).handCards.begin(), seat(3).handCards.end(), card),
                      seat(3).handCards.end());
        }
        judge.clean();
    }
}
}  // namespace
