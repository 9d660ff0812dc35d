/*
 * Checks which answers beat a play on the table, room mode by room mode. Most tests are tables of
 * text rows handed to one helper, which first has the rules recognise the earlier play as a lead
 * and then offers the answer against that recorded result. A row therefore depends on lead
 * recognition as well as on the comparison. The last test looks at the recorded order and scores
 * of an accepted answer instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestCards.h"
#include "rules/CardRules.h"

namespace {

using T = CardComboType;
using M = PlayMode;

// One row: the play on the table, the answer, and whether the answer is accepted under the given
// mode. The type is compared for accepted answers only, which is why refused rows leave it at
// Pass.
struct FollowCase {
    PlayMode mode;
    const char* last;
    const char* cards;
    bool accepted;
    CardComboType type = CardComboType::Pass;
};

// The play on the table is recognised as a lead first, as the seat before the human would play it.
void checkFollows(const std::vector<FollowCase>& cases) {
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(std::string(c.cards) + " on " + c.last + " in mode " +
                     std::to_string(static_cast<int>(c.mode)));
        // Both plays of a row come from one factory, and each row gets a new one, so no card or
        // assigned joker value carries over from the row before.
        TestCards factory;
        std::vector<DDZCard*> lastCards = factory.make(c.last);
        ShotCards table;
        // The table play must itself be a legal lead in the same mode. An ASSERT leaves this
        // helper at once, so the first row that fails here hides the remaining rows of its table.
        ASSERT_TRUE(CardRules::isCanShotWithCard(lastCards, RuleContext::forMode(c.mode), table));
        std::vector<DDZCard*> selection = factory.make(c.cards);
        ShotCards shot;
        const bool accepted =
            CardRules::isCanFollowWithCard(selection, RuleContext::forMode(c.mode, &table), shot);
        ASSERT_EQ(accepted, c.accepted) << "recorded as " << comboTypeName(shot.type);
        if (accepted) {
            EXPECT_STREQ(comboTypeName(shot.type), comboTypeName(c.type));
            // Validation reorders the selection in place, so the recorded cards are compared with
            // the selection as it stands after the call, not with the order written in the row.
            EXPECT_EQ(shot.cards, selection);
        } else {
            EXPECT_TRUE(shot.cards.empty());
        }
    }
}

// Jokers rank above the 2, small below big, and an equal rank never suffices in these rows. Bombs
// and runs of three bombs beat a single joker, but a run of pairs does not. Three jokers count as
// a bomb in HuoPin and are refused in Normal, while four jokers are accepted in Normal. A lone big
// joker in HuoPin stays a single and beats the 7.
TEST(FollowValidationTest, SinglesClimbByRank) {
    checkFollows({
        {M::Normal, "2", "SJ", true, T::Single},
        {M::Normal, "2", "2", false},
        {M::Normal, "2", "A", false},
        {M::Normal, "SJ", "BJ", true, T::Single},
        {M::Normal, "SJ", "SJ", false},
        {M::Normal, "SJ", "2", false},
        {M::Normal, "SJ", "3 3 3 3", true, T::Bomb},
        {M::Normal, "SJ", "SJ SJ BJ BJ", true, T::King4},
        {M::Normal, "SJ", "3 3 4 4 5 5", false},
        {M::Normal, "SJ", "3 3 3 3 4 4 4 4 5 5 5 5", true, T::BombStraight},
        {M::HuoPin, "SJ", "SJ SJ BJ", true, T::King3},
        {M::Normal, "BJ", "SJ SJ BJ", false},
        {M::HuoPin, "7", "BJ", true, T::Single},
    });
}

// A pair answers a pair and a triple a triple, so 9 9 9 fails against 8 8 although its rank is
// higher. Six 9s pass because four or more equal cards form a bomb, which needs no matching size.
// In HuoPin a big joker takes the rank of its partners: 9 BJ counts as a pair of 9s and beats 8 8.
TEST(FollowValidationTest, GroupsNeedTheSameSizeAndAHigherRank) {
    checkFollows({
        {M::Normal, "8 8", "9 9", true, T::DoublePair},
        {M::Normal, "8 8", "8 8", false},
        {M::Normal, "8 8", "7 7", false},
        {M::Normal, "8 8", "9 9 9", false},
        {M::Normal, "8 8", "9", false},
        {M::Normal, "8 8", "3 3 3 3", true, T::Bomb},
        {M::Normal, "8 8", "9 9 9 9 9 9", true, T::Bomb},
        {M::HuoPin, "8 8", "9 BJ", true, T::DoublePair},
        {M::HuoPin, "8 8", "BJ BJ", true, T::DoublePair},
        {M::Normal, "8 8 8", "9 9 9", true, T::ThreePair},
        {M::Normal, "8 8 8", "7 7 7", false},
        {M::HuoPin, "8 8 8", "9 9 BJ", true, T::ThreePair},
        {M::HuoPin, "8 8 8", "SJ SJ BJ", true, T::King3},
        {M::Normal, "8 8 8", "SJ SJ BJ", false},
        {M::Normal, "8 8 8", "SJ SJ BJ BJ", true, T::King4},
    });
}

// Length must match exactly, so 6 to J, six cards, fails against the five cards 5 to 9 despite its
// higher start. A wild joker may fill a hole: 6 7 9 10 BJ becomes 6 to 10. A bomb ignores the
// length rule. JingBao also has runs of two triples, and these too are answered only at equal
// length here.
TEST(FollowValidationTest, RunsNeedTheSameLengthAndAHigherStart) {
    checkFollows({
        {M::Normal, "5 6 7 8 9", "6 7 8 9 10", true, T::SingleStraight},
        {M::Normal, "5 6 7 8 9", "6 7 8 9 10 J", false},
        {M::Normal, "5 6 7 8 9", "4 5 6 7 8", false},
        {M::Normal, "5 6 7 8 9", "5 6 7 8 9", false},
        {M::Normal, "5 6 7 8 9", "6 7", false},
        {M::HuoPin, "5 6 7 8 9", "6 7 9 10 BJ", true, T::SingleStraight},
        {M::Normal, "3 3 4 4 5 5", "4 4 5 5 6 6", true, T::DoubleStraight},
        {M::Normal, "3 3 4 4 5 5", "4 4 5 5 6 6 7 7", false},
        {M::Normal, "3 3 4 4 5 5", "9 9 9 9", true, T::Bomb},
        {M::HuoPin, "3 3 4 4 5 5", "4 4 5 BJ 6 6", true, T::DoubleStraight},
        {M::Normal, "3 3 3 4 4 4 5 5 5", "4 4 4 5 5 5 6 6 6", true, T::ThreeStraight},
        {M::Normal, "3 3 3 4 4 4 5 5 5", "3 3 3 4 4 4 5 5 5", false},
        {M::JingBao, "3 3 3 4 4 4", "4 4 4 5 5 5", true, T::ThreeStraight},
        {M::JingBao, "3 3 3 4 4 4", "4 4 4 5 5 5 6 6 6", false},
    });
}

// The pair has no say: 4 4 4 9 9 loses to 5 5 5 7 7 because 4 is below 5, even though its pair is
// higher. With 8 8 BJ 3 3 the joker has to join the 8s, since a triple of 3s would not beat the
// 5s. A bare triple is no answer, but a bomb is.
TEST(FollowValidationTest, ThreeWithAPairAnswersOnItsTripleRank) {
    checkFollows({
        {M::JingBao, "5 5 5 7 7", "8 8 8 3 3", true, T::ThreePairAttachPair},
        {M::JingBao, "5 5 5 7 7", "3 3 8 8 8", true, T::ThreePairAttachPair},
        {M::JingBao, "5 5 5 7 7", "4 4 4 9 9", false},
        {M::JingBao, "5 5 5 7 7", "5 5 5 9 9", false},
        {M::JingBao, "5 5 5 7 7", "8 8 8 3 4", false},
        {M::JingBao, "5 5 5 7 7", "8 8 BJ 3 3", true, T::ThreePairAttachPair},
        {M::JingBao, "5 5 5 7 7", "8 8 8", false},
        {M::JingBao, "5 5 5 7 7", "6 6 6 6", true, T::Bomb},
    });
}

// Between plain bombs size comes before rank: five 3s beat four 5s, and four 2s fail against five
// 3s. In HuoPin three jokers beat a bomb of five but not one of six. Four jokers beat nine cards,
// here seven 9s and two big jokers, but not ten. A run of three bombs of four has strength 4 + 3 =
// 7, which beats five 6s but only ties with seven 7s and is refused; three bombs of five reach 5 +
// 3 = 8 and pass.
TEST(FollowValidationTest, BombsAgainstBombs) {
    checkFollows({
        {M::Normal, "5 5 5 5", "6 6 6 6", true, T::Bomb},
        {M::Normal, "5 5 5 5", "4 4 4 4", false},
        {M::Normal, "5 5 5 5", "5 5 5 5", false},
        {M::Normal, "5 5 5 5", "3 3 3 3 3", true, T::Bomb},
        {M::HuoPin, "5 5 5 5", "6 6 6 BJ", true, T::Bomb},
        {M::Normal, "3 3 3 3 3", "4 4 4 4 4", true, T::Bomb},
        {M::Normal, "3 3 3 3 3", "3 3 3 3 3 3", true, T::Bomb},
        {M::Normal, "3 3 3 3 3", "2 2 2 2", false},
        {M::HuoPin, "3 3 3 3 3", "SJ SJ BJ", true, T::King3},
        {M::Normal, "3 3 3 3 3", "SJ SJ BJ", false},
        {M::Normal, "6 6 6 6 6", "3 3 3 3 4 4 4 4 5 5 5 5", true, T::BombStraight},
        {M::HuoPin, "6 6 6 6 6 6", "SJ SJ BJ", false},
        {M::Normal, "7 7 7 7 7 7 7", "SJ SJ BJ BJ", true, T::King4},
        {M::HuoPin, "7 7 7 7 7 7 7", "SJ SJ BJ", false},
        {M::Normal, "7 7 7 7 7 7 7", "3 3 3 3 4 4 4 4 5 5 5 5", false},
        {M::Normal, "7 7 7 7 7 7 7", "3 3 3 3 3 4 4 4 4 4 5 5 5 5 5", true, T::BombStraight},
        {M::Normal, "7 7 7 7 7 7 7", "8 8 8 8 8 8 8", true, T::Bomb},
        {M::Normal, "7 7 7 7 7 7 7", "8 8 8 8 8 8", false},
        {M::Normal, "7 7 7 7 7 7 7", "3 3 3 3 3 3 3 3", true, T::Bomb},
        {M::HuoPin, "9 9 9 9 9 9 9 9 BJ BJ", "SJ SJ BJ BJ", false},
        {M::HuoPin, "9 9 9 9 9 9 9 BJ BJ", "SJ SJ BJ BJ", true, T::King4},
    });
}

// With jokers on the table the size of a plain bomb does not help: eight 8s are refused against
// three jokers and against four. Runs of three bombs of four are refused in the same way.
TEST(FollowValidationTest, JokerBombsAreBeatenOnlyByFourJokers) {
    checkFollows({
        {M::HuoPin, "SJ SJ BJ", "SJ SJ BJ BJ", true, T::King4},
        {M::HuoPin, "SJ SJ BJ", "SJ SJ BJ", false},
        {M::HuoPin, "SJ SJ BJ", "8 8 8 8 8 8 8 8", false},
        {M::HuoPin, "SJ SJ BJ", "3 3 3 3 4 4 4 4 5 5 5 5", false},
        {M::Normal, "SJ SJ BJ BJ", "8 8 8 8 8 8 8 8", false},
        {M::Normal, "SJ SJ BJ BJ", "3 3 3 3 4 4 4 4 5 5 5 5", false},
    });
}

// Strength is the cards per bomb plus the number of bombs. Three bombs of four have 7, and both
// three bombs of five and four bombs of four have 8, so either beats them. At equal strength and
// equal card count the higher start decides. A plain bomb of eight does not answer a run here.
TEST(FollowValidationTest, EqualSizedBombRunsByStrength) {
    checkFollows({
        {M::Normal, "3 3 3 3 4 4 4 4 5 5 5 5", "4 4 4 4 5 5 5 5 6 6 6 6", true, T::BombStraight},
        {M::Normal, "4 4 4 4 5 5 5 5 6 6 6 6", "3 3 3 3 4 4 4 4 5 5 5 5", false},
        {M::Normal, "3 3 3 3 4 4 4 4 5 5 5 5", "3 3 3 3 3 4 4 4 4 4 5 5 5 5 5", true, T::BombStraight},
        {M::Normal, "3 3 3 3 4 4 4 4 5 5 5 5", "3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6", true, T::BombStraight},
        {M::Normal, "3 3 3 3 4 4 4 4 5 5 5 5", "SJ SJ BJ BJ", true, T::King4},
        {M::Normal, "3 3 3 3 4 4 4 4 5 5 5 5", "8 8 8 8 8 8 8 8", false},
        // Equal strength 8: the run with fewer cards wins.
        {M::Normal, "3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6", "4 4 4 4 4 5 5 5 5 5 6 6 6 6 6", true,
         T::BombStraight},
        {M::Normal, "4 4 4 4 4 5 5 5 5 5 6 6 6 6 6", "3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6", false},
        // 24 cards are read as three bombs of eight, never as six bombs of four.
        {M::Normal, "3 3 3 3 3 3 3 3 4 4 4 4 4 4 4 4 5 5 5 5 5 5 5 5", "SJ SJ BJ BJ", true, T::King4},
    });
}

// Five bombs of four 6-10: strength 4 + 5 = 9, rated 8 against joker bombs.
TEST(FollowValidationTest, RunOfFiveBombsOfFourAnswersAndIsAnswered) {
    const char* const fiveOfFour = "6 6 6 6 7 7 7 7 8 8 8 8 9 9 9 9 10 10 10 10";
    // The rows hold alike in the three rooms whose bomb runs need bombs of equal size. Strength 9
    // beats 7 and the bomb of eight; the same shape one rank up, 7 to J, beats it on its start,
    // and the strength 8 of three bombs of five falls short.
    for (const M mode : {M::Normal, M::HuoPin, M::JingBao}) {
        checkFollows({
            {mode, "3 3 3 3 4 4 4 4 5 5 5 5", fiveOfFour, true, T::BombStraight},
            {mode, "9 9 9 9 9 9 9 9", fiveOfFour, true, T::BombStraight},
            {mode, "3", fiveOfFour, true, T::BombStraight},
            {mode, fiveOfFour, "7 7 7 7 8 8 8 8 9 9 9 9 10 10 10 10 J J J J", true, T::BombStraight},
            {mode, fiveOfFour, "3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6 7 7 7 7", false},
            {mode, fiveOfFour, "3 3 3 3 3 4 4 4 4 4 5 5 5 5 5", false},
            {mode, fiveOfFour, "SJ SJ BJ BJ", true, T::King4},
            {mode, fiveOfFour, "2 2 2 2 2 2 2 2", false},
        });
    }
}

// Bombs in one run may differ in size here, so the number of bombs is compared instead of a
// strength. Against 3 to 5, the fifteen cards 4x4, 5x5, 6x6 pass with three bombs and a higher
// start, while 4 to 7 fails with four bombs. More cards do not make up for a lower start. A run
// does not beat a single bomb of four, and a small joker may complete a bomb.
TEST(FollowValidationTest, QianBianBombRunsMatchTheNumberOfBombs) {
    checkFollows({
        {M::QianBian, "9 9 9 9", "3 3 3 3 4 4 4 4 5 5 5 5", false},
        {M::QianBian, "9 9 9 9", "3 3 3 3 3", true, T::Bomb},
        {M::QianBian, "3 3 3 3 4 4 4 4 5 5 5 5", "4 4 4 4 5 5 5 5 6 6 6 6", true, T::BombStraight},
        {M::QianBian, "3 3 3 3 4 4 4 4 5 5 5 5", "4 4 4 4 5 5 5 5 5 6 6 6 6 6 6", true, T::BombStraight},
        {M::QianBian, "3 3 3 3 4 4 4 4 5 5 5 5", "4 4 4 4 5 5 5 5 6 6 6 6 7 7 7 7", false},
        {M::QianBian, "4 4 4 4 5 5 5 5 6 6 6 6", "3 3 3 3 3 4 4 4 4 4 5 5 5 5 5", false},
        {M::QianBian, "3 3 3 3 4 4 4 4 5 5 5 5", "2 2 2 2 2 2 2 2", false},
        {M::QianBian, "3 3 3 3 4 4 4 4 5 5 5 5", "SJ SJ BJ BJ", true, T::King4},
        {M::QianBian, "3 3 3 3 4 4 4 4 5 5 5 5", "4 4 4 5 5 5 5 6 6 6 6 SJ", true, T::BombStraight},
        // Four jokers beat runs of up to six bombs.
        {M::QianBian, "3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6 7 7 7 7 8 8 8 8", "SJ SJ BJ BJ", true, T::King4},
        {M::QianBian, "3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6 7 7 7 7 8 8 8 8 9 9 9 9", "SJ SJ BJ BJ", false},
    });
}

TEST(FollowValidationTest, AnswerIsRecordedInValidatedOrder) {
    TestCards factory;
    std::vector<DDZCard*> lastCards = factory.make("3 3 4 4 5 5");
    ShotCards table;
    ASSERT_TRUE(CardRules::isCanShotWithCard(lastCards, RuleContext::forMode(PlayMode::HuoPin), table));
    std::vector<DDZCard*> answer = factory.make("BJ 6 5 4 4 6");
    ShotCards shot;
    ASSERT_TRUE(CardRules::isCanFollowWithCard(answer, RuleContext::forMode(PlayMode::HuoPin, &table), shot));
    // The answer went in unsorted as BJ 6 5 4 4 6. The joker is moved next to the lone 5 and
    // marked as standing in for it, which gives pairs from 4 to 6 and beats the run starting at 3.
    EXPECT_EQ(TestCards::describe(shot.cards), "4 4 5 BJ=5 6 6");
    EXPECT_EQ(shot.firstScore, 4);
    EXPECT_EQ(shot.lastScore, 6);
    EXPECT_EQ(shot.cardCount, 6u);
}

}  // namespace
