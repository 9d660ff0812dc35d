/*
 * Checks which selections the rules accept as an opening play in each room mode, and what they
 * record about them. Tables of text rows go through one helper that compares the type, first and
 * last score, card count and, where given, the validated order. Later tests cover what refused
 * calls leave behind, then call the single checks directly with arguments the tables do not reach.
 * Validation sorts and rearranges the caller's selection, so many expectations concern the
 * selection as well as the recorded play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestCards.h"
#include "rules/CardRules.h"

namespace {

// Joker scores as plain ints for the expected first and last scores. They lie far above the 2,
// which is 15, so a joker used by its own score can never continue a run.
constexpr int SJ = 65534;
constexpr int BJ = 65535;

// One row: a selection, the room mode and the expected record. The fields after accepted are read
// for accepted rows only, so refused rows stop there.
struct LeadCase {
    PlayMode mode;
    const char* cards;
    bool accepted;
    CardComboType type = CardComboType::Pass;
    int first = 0;
    int last = 0;
    // Not always the size of the selection: for three with a pair it counts just the triple, so 5
    // 5 5 7 7 expects 3.
    unsigned long count = 0;
    // The validated order, with wild jokers that stand in written "BJ=4"; null: not checked.
    const char* order = nullptr;
};

void checkLeads(const std::vector<LeadCase>& cases) {
    for (const LeadCase& c : cases) {
        SCOPED_TRACE(std::string(c.cards) + " in mode " + std::to_string(static_cast<int>(c.mode)));
        TestCards factory;
        std::vector<DDZCard*> selection = factory.make(c.cards);
        ShotCards shot;
        const bool accepted = CardRules::isCanShotWithCard(selection, RuleContext::forMode(c.mode), shot);
        // Returns from the helper at the first wrong verdict, so later rows of the table stay
        // unchecked until that one is mended. The message names the type that was recorded.
        ASSERT_EQ(accepted, c.accepted) << "recorded as " << comboTypeName(shot.type);
        if (!accepted) {
            // A refusal has to leave no cards in the play, and the scores are not looked at.
            EXPECT_TRUE(shot.cards.empty());
            continue;
        }
        EXPECT_EQ(comboTypeName(shot.type), std::string(comboTypeName(c.type)));
        EXPECT_EQ(shot.firstScore, c.first);
        EXPECT_EQ(shot.lastScore, c.last);
        EXPECT_EQ(shot.cardCount, c.count);
        // The selection has been rearranged in place by now, so this holds for any order written
        // in the row.
        EXPECT_EQ(shot.cards, selection);
        if (c.order != nullptr) {
            EXPECT_EQ(TestCards::describe(shot.cards), c.order);
        }
    }
}

using T = CardComboType;
using M = PlayMode;

// No joker is wild here, so SJ BJ is no pair, and three jokers are refused while all four form a
// bomb. Runs may end on the 2 (J Q K A 2 is 11 to 15) but not go on into a joker. Runs of pairs,
// triples and bombs need three ranks: 3 3 4 4 and two bombs of five are refused. Bombs in a run
// must be of equal size, so thirteen cards made of 4, 4 and 5 fail.
TEST(LeadRecognitionTest, NormalRoom) {
    checkLeads({
        {M::Normal, "5", true, T::Single, 5, 5, 1},
        {M::Normal, "8 8", true, T::DoublePair, 8, 8, 2},
        {M::Normal, "SJ BJ", false},
        {M::Normal, "SJ SJ", true, T::DoublePair, SJ, SJ, 2},
        {M::Normal, "7 BJ", false},
        {M::Normal, "8 8 8", true, T::ThreePair, 8, 8, 3},
        {M::Normal, "SJ SJ BJ", false},
        {M::Normal, "SJ SJ BJ BJ", true, T::King4, SJ, BJ, 4},
        {M::Normal, "8 8 8 8", true, T::Bomb, 8, 8, 4},
        {M::Normal, "2 2 SJ SJ", false},
        {M::Normal, "4 4 4 4 4 4 4 4", true, T::Bomb, 4, 4, 8},
        {M::Normal, "J Q K A 2", true, T::SingleStraight, 11, 15, 5},
        {M::Normal, "Q K A 2 SJ", false},
        {M::Normal, "3 4 5 6 8", false},
        {M::Normal, "10 J Q K A 2", true, T::SingleStraight, 10, 15, 6},
        {M::Normal, "3 3 4 4 5 5", true, T::DoubleStraight, 3, 5, 6},
        {M::Normal, "3 3 4 4 5 5 6", false},
        {M::Normal, "A A 2 2 SJ SJ", false},
        {M::Normal, "3 3 4 4", false},
        {M::Normal, "3 3 3 4 4 4", false},
        {M::Normal, "3 3 3 4 4 4 5 5 5", true, T::ThreeStraight, 3, 5, 9},
        {M::Normal, "5 5 5 7 7", false},
        {M::Normal, "3 3 3 3 4 4 4 4 5 5 5 5", true, T::BombStraight, 3, 5, 12},
        {M::Normal, "3 3 3 3 4 4 4 4 5 5 5 5 6", false},
        {M::Normal, "3 3 3 3 3 4 4 4 4 4", false},
        {M::Normal, "3 3 3 3 4 4 4 4 5 5 5 5 5", false},
        {M::Normal, "3 3 3 3 3 4 4 4 4 4 5 5 5 5 5 6 6 6 6 6", true, T::BombStraight, 3, 6, 20},
        {M::Normal, "3 3 3 3 3 3 3 3 4 4 4 4 4 4 4 4 5 5 5 5 5 5 5 5", true, T::BombStraight, 3, 5, 24},
        {M::Normal, "3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6", true, T::BombStraight, 3, 6, 16},
        {M::Normal, "3 3 3 3 4 4 4 4 6 6 6 6", false},
    });
}

// A single run records its last score as first + count - 1, whatever the joker's own score: Q K A
// 2 BJ gives 12 + 5 - 1 = 16. The joker fills a hole first (3 BJ 5 6 7) and otherwise extends the
// top. Groups keep the joker's own score as last, as 7 BJ shows. In runs of pairs or larger groups
// each rank needs at least one real card, so 3 3 5 5 BJ BJ is refused although two jokers could
// make the 4s. Small jokers are not wild.
TEST(LeadRecognitionTest, HuoPinRoomBigJokersAreWild) {
    checkLeads({
        {M::HuoPin, "7 BJ", true, T::DoublePair, 7, BJ, 2, "7 BJ"},
        {M::HuoPin, "BJ BJ", true, T::DoublePair, BJ, BJ, 2},
        {M::HuoPin, "SJ BJ", true, T::DoublePair, SJ, BJ, 2},
        {M::HuoPin, "7 SJ", false},
        {M::HuoPin, "SJ SJ BJ", true, T::King3, SJ, BJ, 3},
        {M::HuoPin, "SJ BJ BJ", true, T::King3, SJ, BJ, 3},
        {M::HuoPin, "5 5 BJ", true, T::ThreePair, 5, BJ, 3},
        {M::HuoPin, "5 5 5 BJ", true, T::Bomb, 5, BJ, 4},
        {M::HuoPin, "5 5 BJ BJ", true, T::Bomb, 5, BJ, 4},
        {M::HuoPin, "5 5 5 5 BJ", true, T::Bomb, 5, BJ, 5},
        {M::HuoPin, "3 4 5 6 BJ", true, T::SingleStraight, 3, 7, 5, "3 4 5 6 BJ"},
        {M::HuoPin, "3 4 5 6 SJ", false},
        {M::HuoPin, "3 5 6 7 BJ", true, T::SingleStraight, 3, 7, 5, "3 BJ 5 6 7"},
        {M::HuoPin, "3 5 6 8 BJ", false},
        {M::HuoPin, "3 4 5 6 BJ BJ", true, T::SingleStraight, 3, 8, 6},
        {M::HuoPin, "J Q K A BJ", true, T::SingleStraight, 11, 15, 5},
        {M::HuoPin, "Q K A 2 BJ", true, T::SingleStraight, 12, 16, 5},
        {M::HuoPin, "3 3 4 5 5 BJ", true, T::DoubleStraight, 3, 5, 6, "3 3 4 BJ=4 5 5"},
        {M::HuoPin, "3 3 4 4 5 BJ", true, T::DoubleStraight, 3, 5, 6, "3 3 4 4 5 BJ=5"},
        {M::HuoPin, "3 3 5 5 BJ BJ", false},
        {M::HuoPin, "3 3 3 4 4 BJ", false},
        {M::HuoPin, "3 3 3 4 4 4", false},
        {M::HuoPin, "3 3 3 4 4 BJ 5 5 5", true, T::ThreeStraight, 3, 5, 9, "3 3 3 4 4 BJ=4 5 5 5"},
        {M::HuoPin, "3 3 3 3 4 4 4 BJ 5 5 5 5", true, T::BombStraight, 3, 5, 12,
         "3 3 3 3 4 4 4 BJ=4 5 5 5 5"},
        {M::HuoPin, "3 3 3 3 4 4 4 4 5 5 5 BJ", true, T::BombStraight, 3, 5, 12,
         "3 3 3 3 4 4 4 4 5 5 5 BJ=5"},
        {M::HuoPin, "5 5 5 7 7", false},
    });
}

// A run whose first reading fails is tried as a run of every other number of equal bombs: five
// bombs of four (20 cards, first read as four of five), six of four and five of six (24 and 30
// cards, first read as three bombs) are runs in every room with equal-sized bombs.
TEST(LeadRecognitionTest, RunsOfEqualBombsBeyondTheFirstReading) {
    const char* const fiveOfFour = "6 6 6 6 7 7 7 7 8 8 8 8 9 9 9 9 10 10 10 10";
    const char* const sixOfFour = "3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6 7 7 7 7 8 8 8 8";
    const char* const fiveOfSix = "3 3 3 3 3 3 4 4 4 4 4 4 5 5 5 5 5 5 6 6 6 6 6 6 7 7 7 7 7 7";
    // Repeats the rows in each room that demands equal bombs. None of these selections holds a
    // joker, so wildness cannot change the result.
    for (const M mode : {M::Normal, M::HuoPin, M::JingBao}) {
        checkLeads({
            {mode, fiveOfFour, true, T::BombStraight, 6, 10, 20},
            {mode, sixOfFour, true, T::BombStraight, 3, 8, 24},
            {mode, fiveOfSix, true, T::BombStraight, 3, 7, 30},
            // Still plainly no run: a gap, a stray card, unequal bombs.
            {mode, "6 6 6 6 7 7 7 7 8 8 8 8 9 9 9 9 J J J J", false},
            {mode, "6 6 6 6 7 7 7 7 8 8 8 8 9 9 9 9 10 10 10 10 J", false},
            {mode, "6 6 6 6 7 7 7 7 8 8 8 8 9 9 9 9 9 10 10 10", false},
        });
    }
    // The same alternative readings must work when a big joker completes a bomb. With three 9s or
    // three 10s among twenty cards, the joker joins the short rank and is marked with that rank in
    // the validated order.
    checkLeads({
        {M::HuoPin, "6 6 6 6 7 7 7 7 8 8 8 8 9 9 9 10 10 10 10 BJ", true, T::BombStraight, 6, 10, 20,
         "6 6 6 6 7 7 7 7 8 8 8 8 9 9 9 BJ=9 10 10 10 10"},
        {M::JingBao, "6 6 6 6 7 7 7 7 8 8 8 8 9 9 9 9 10 10 10 BJ", true, T::BombStraight, 6, 10, 20,
         "6 6 6 6 7 7 7 7 8 8 8 8 9 9 9 9 10 10 10 BJ=10"},
        // The first reading is kept when it holds: 20 cards of four bombs of five stay just that.
        {M::Normal, "3 3 3 3 3 4 4 4 4 4 5 5 5 5 5 6 6 6 6 6", true, T::BombStraight, 3, 6, 20},
    });
}

// Small jokers are wild too, and big ones are placed before them: 5 BJ BJ SJ SJ runs from 5 to 9.
// In the run with two short bombs the big joker completes the 3s and the small one the 4s. Bombs
// may differ in size, so 4 + 5 + 6 = 15 cards pass, and two jokers may both join the 5s for 13
// cards. Each bomb still needs four cards: 5 5 SJ makes only three. Three or four jokers alone
// stay joker bombs.
TEST(LeadRecognitionTest, QianBianRoomEveryJokerIsWildAndBombRunsMayDiffer) {
    checkLeads({
        {M::QianBian, "7 SJ", true, T::DoublePair, 7, SJ, 2},
        {M::QianBian, "SJ BJ", true, T::DoublePair, SJ, BJ, 2},
        {M::QianBian, "SJ SJ BJ", true, T::King3, SJ, BJ, 3},
        {M::QianBian, "SJ SJ BJ BJ", true, T::King4, SJ, BJ, 4},
        {M::QianBian, "3 4 5 6 SJ", true, T::SingleStraight, 3, 7, 5},
        {M::QianBian, "5 SJ SJ BJ BJ", true, T::SingleStraight, 5, 9, 5, "5 BJ BJ SJ SJ"},
        {M::QianBian, "3 3 SJ SJ BJ BJ", true, T::Bomb, 3, BJ, 6},
        {M::QianBian, "3 3 3 3 4 4 4 4 4 5 5 5 5 5 5", true, T::BombStraight, 3, 5, 15},
        {M::QianBian, "3 3 3 3 4 4 4 4 5 5 5 5", true, T::BombStraight, 3, 5, 12},
        {M::QianBian, "3 3 3 3 4 4 4 5 5 5 5 BJ", true, T::BombStraight, 3, 5, 12,
         "3 3 3 3 4 4 4 BJ=4 5 5 5 5"},
        {M::QianBian, "3 3 3 4 4 4 5 5 5 5 SJ BJ", true, T::BombStraight, 3, 5, 12,
         "3 3 3 BJ=3 4 4 4 SJ=4 5 5 5 5"},
        {M::QianBian, "3 3 3 3 4 4 4 4 5 5 5 SJ BJ", true, T::BombStraight, 3, 5, 13,
         "3 3 3 3 4 4 4 4 5 5 5 SJ=5 BJ=5"},
        {M::QianBian, "3 3 3 3 3 4 4 4 4 5 5 SJ", false},
        {M::QianBian, "3 3 3 3 4 4 4 4 6 6 6 6", false},
        {M::QianBian, "3 3 3 3 4 4 4 4 4 4 4 4", false},
        {M::QianBian, "5 5 5 7 7", false},
    });
}

// Two triples suffice for a run here. For three with a pair the triple is moved to the front and
// supplies both scores, so 3 3 7 7 7 becomes 7 7 7 3 3 with score 7. When a joker could complete
// either of two pairs it joins the higher: 5 5 7 7 BJ counts as 7s. With 3 3 9 BJ BJ both jokers
// go to the 9, giving triple rank 9 instead of 3. A selection that also reads as a bomb, 5 5 5 BJ
// BJ, is recorded as the bomb.
TEST(LeadRecognitionTest, JingBaoRoomTwoTriplesAndThreeWithAPair) {
    checkLeads({
        {M::JingBao, "3 3 3 4 4 4", true, T::ThreeStraight, 3, 4, 6},
        {M::JingBao, "3 3 3 4 4 BJ", true, T::ThreeStraight, 3, 4, 6, "3 3 3 4 4 BJ=4"},
        {M::JingBao, "3 3 3 5 5 5", false},
        {M::JingBao, "5 5 5 7 7", true, T::ThreePairAttachPair, 5, 5, 3, "5 5 5 7 7"},
        {M::JingBao, "3 3 7 7 7", true, T::ThreePairAttachPair, 7, 7, 3, "7 7 7 3 3"},
        {M::JingBao, "5 5 7 7 BJ", true, T::ThreePairAttachPair, 7, 7, 3, "7 7 BJ 5 5"},
        {M::JingBao, "5 5 5 7 BJ", true, T::ThreePairAttachPair, 5, 5, 3, "5 5 5 7 BJ"},
        {M::JingBao, "3 5 5 5 BJ", true, T::ThreePairAttachPair, 5, 5, 3, "5 5 5 BJ 3"},
        {M::JingBao, "3 3 9 BJ BJ", true, T::ThreePairAttachPair, 9, 9, 3, "9 BJ BJ 3 3"},
        {M::JingBao, "5 5 5 5 7", false},
        {M::JingBao, "5 5 5 7 8", false},
        {M::JingBao, "5 5 5 BJ BJ", true, T::Bomb, 5, BJ, 5},
        {M::JingBao, "7 SJ", false},
        {M::JingBao, "SJ SJ BJ", true, T::King3, SJ, BJ, 3},
    });
}

TEST(LeadRecognitionTest, EmptySelectionIsRefusedAndLeavesThePlayAlone) {
    std::vector<DDZCard*> none;
    ShotCards shot;
    // A marker value: an empty selection must be turned away before the play is touched, so the
    // type has to survive the call.
    shot.type = CardComboType::Single;
    EXPECT_FALSE(CardRules::isCanShotWithCard(none, RuleContext::forMode(PlayMode::Normal), shot));
    EXPECT_EQ(shot.type, CardComboType::Single);
}

TEST(LeadRecognitionTest, RefusalEmptiesThePreviousPlayCards) {
    TestCards factory;
    std::vector<DDZCard*> earlier = factory.make("9");
    std::vector<DDZCard*> bad = factory.make("3 5");
    ShotCards shot;
    const RuleContext rules = RuleContext::forMode(PlayMode::Normal);
    // Fills the play with the 9 first. The refused call then gets the same object, and the old
    // card must not remain in it as if it were the new play.
    ASSERT_TRUE(CardRules::isCanShotWithCard(earlier, rules, shot));
    EXPECT_FALSE(CardRules::isCanShotWithCard(bad, rules, shot));
    EXPECT_TRUE(shot.cards.empty());
}

TEST(LeadRecognitionTest, SelectionIsSortedInPlace) {
    TestCards factory;
    std::vector<DDZCard*> cards = factory.make("7 5 6 4 3");
    ShotCards shot;
    // Callers see their own vector reordered, even though they only asked whether the cards may be
    // played.
    ASSERT_TRUE(CardRules::isCanShotWithCard(cards, RuleContext::forMode(PlayMode::Normal), shot));
    EXPECT_EQ(TestCards::describe(cards), "3 4 5 6 7");
}

// Looking for a run moves jokers into the holes, so a failed check must put them back at the end.
// The second check gets the same vector as the first and relies on that order.
TEST(LeadRecognitionTest, FailedRunInWildRoomIsSortedBack) {
    TestCards factory;
    std::vector<DDZCard*> cards = factory.make("3 3 5 5 BJ BJ");
    ShotCards shot;
    const RuleContext rules = RuleContext::forMode(PlayMode::HuoPin);
    EXPECT_FALSE(CardRules::checkShotCardWithSingleStraight(cards, false, rules, shot));
    EXPECT_EQ(TestCards::describe(cards), "3 3 5 5 BJ BJ");
    EXPECT_FALSE(CardRules::checkShotCardWithDoubleStraight(cards, false, rules, shot));
    EXPECT_EQ(TestCards::describe(cards), "3 3 5 5 BJ BJ");
}

TEST(DirectChecksTest, ThreeWithASingleOnFourCards) {
    TestCards factory;
    std::vector<DDZCard*> cards = factory.make("6 9 9 9");
    ShotCards shot;
    // Called directly with follow false, so only the shape counts. The lone 6 sorts first but ends
    // up behind the triple, and the recorded count covers the three 9s alone.
    ASSERT_TRUE(CardRules::checkShotCardWithThreePairAttach(cards, false,
                                                            RuleContext::forMode(PlayMode::JingBao), shot));
    EXPECT_EQ(shot.type, CardComboType::ThreePairAttachSingle);
    EXPECT_EQ(shot.firstScore, 9);
    EXPECT_EQ(shot.cardCount, 3u);
    EXPECT_EQ(TestCards::describe(cards), "9 9 9 6");
}

TEST(DirectChecksTest, ThreeWithASingleIsNoAnswerToThreeWithAPair) {
    TestCards factory;
    std::vector<DDZCard*> lastCards = factory.make("5 5 5 7 7");
    ShotCards table;
    ASSERT_TRUE(CardRules::isCanShotWithCard(lastCards, RuleContext::forMode(PlayMode::JingBao), table));
    std::vector<DDZCard*> cards = factory.make("6 9 9 9");
    ShotCards shot;
    // A triple of 9s would outrank the 5s, but the attachments differ in kind, a single against a
    // pair, so rank is not enough.
    EXPECT_FALSE(CardRules::checkShotCardWithThreePairAttach(
        cards, true, RuleContext::forMode(PlayMode::JingBao, &table), shot));
}

TEST(DirectChecksTest, OutOfRangeArgumentsAreRefused) {
    TestCards factory;
    std::vector<DDZCard*> jokers = factory.make("SJ SJ BJ BJ");
    std::vector<DDZCard*> pair = factory.make("5 5");
    std::vector<DDZCard*> none;
    ShotCards shot;
    const RuleContext rules = RuleContext::forMode(PlayMode::HuoPin);
    // The count argument is tested before it is used: five exceeds the four cards given, and two
    // jokers are no joker bomb. Group sizes of 0 and 1 and empty selections are refused in the
    // calls that follow.
    EXPECT_FALSE(CardRules::checkShotCardWithKing(jokers, 5, false, rules, shot));
    EXPECT_FALSE(CardRules::checkShotCardWithKing(jokers, 2, false, rules, shot));
    EXPECT_FALSE(CardRules::checkShotCardWithEqual(pair, 0, false, rules, shot));
    EXPECT_FALSE(CardRules::checkShotCardWithEqual(none, 0, false, rules, shot));
    EXPECT_FALSE(CardRules::checkShotCardWithComboStraight(pair, 1, false, rules, shot));
    EXPECT_FALSE(CardRules::checkShotCardWithComboStraight(none, 2, false, rules, shot));
    EXPECT_FALSE(CardRules::checkShotCardWithSingleStraight(none, false, rules, shot));
    EXPECT_FALSE(CardRules::checkShotCardWithBombStraight2(none, false, rules, shot));
    EXPECT_FALSE(CardRules::checkShotCardWithThreePairAttach(none, false, rules, shot));
    // follow = true without a play to beat.
    EXPECT_FALSE(CardRules::checkShotCardWithEqual(pair, 2, true, rules, shot));
    EXPECT_FALSE(CardRules::isCanFollowWithCard(pair, rules, shot));
    // One play is passed through all the calls above, so this shows that none of the refusals left
    // cards in it.
    EXPECT_TRUE(shot.cards.empty());
}

// The check looks at as many cards from the top as the count says. With 3 it sees SJ SJ BJ and
// accepts despite the 3 below them; with 4 it reaches that 3 and refuses. Matching the count to
// the size of the selection is up to the caller.
TEST(DirectChecksTest, KingNeedsOnlyTheHighestCardsToBeJokers) {
    TestCards factory;
    std::vector<DDZCard*> cards = factory.make("3 SJ SJ BJ");
    ShotCards shot;
    EXPECT_TRUE(
        CardRules::checkShotCardWithKing(cards, 3, false, RuleContext::forMode(PlayMode::HuoPin), shot));
    EXPECT_EQ(shot.type, CardComboType::King3);
    EXPECT_FALSE(
        CardRules::checkShotCardWithKing(cards, 4, false, RuleContext::forMode(PlayMode::HuoPin), shot));
}

TEST(RuleContextTest, RoomsSetWildJokers) {
    struct Row {
        PlayMode mode;
        bool wild;
        // The lowest score that counts as wild. In QianBian it is the small joker's, so both kinds
        // qualify; in HuoPin and JingBao it is the big joker's.
        int lowestWild;
    };
    for (const Row& row : {Row{M::Normal, false, BJ}, Row{M::HuoPin, true, BJ}, Row{M::QianBian, true, SJ},
                           Row{M::JingBao, true, BJ}}) {
        const RuleContext rules = RuleContext::forMode(row.mode);
        // Normal reports the big joker's score as well, so the score alone does not tell whether a
        // room has wild cards; this flag does.
        EXPECT_EQ(rules.hasWildCard, row.wild);
        EXPECT_EQ(rules.wildCardScore, row.lowestWild);
        EXPECT_EQ(rules.playMode, row.mode);
        // Without a second argument there is no play to beat, and the context serves for leads
        // only.
        EXPECT_EQ(rules.lastShot, nullptr);
    }
}

TEST(CardComboTypeTest, NamesAndBombOrder) {
    EXPECT_STREQ(comboTypeName(CardComboType::DoubleStraight), "DoubleStraight");
    EXPECT_STREQ(comboTypeName(CardComboType::Pass), "Pass");
    // A number outside the named types gets a fallback text, so a damaged value can still be
    // printed.
    EXPECT_STREQ(comboTypeName(static_cast<CardComboType>(42)), "Unknown");
    // Joker bombs compare at or above plain bombs, so the order of the enum values carries meaning
    // and must survive any insertion.
    EXPECT_TRUE(CardComboType::King3 >= CardComboType::Bomb);
    EXPECT_TRUE(isBombType(CardComboType::BombStraight));
    EXPECT_FALSE(isBombType(CardComboType::Pass));
    EXPECT_FALSE(isBombType(CardComboType::ThreeStraightAttachPair));
    // Pins the number behind the type, so adding a type before it would show up here.
    EXPECT_EQ(toInt(CardComboType::King4), 16);
}

}  // namespace
