/*
 * Deals hands written as rank tokens to a computer seat and compares how the seat split them into
 * combinations with text written out in tables. Rows for jokers, for groups of equal rank and for
 * straights feed one parameterised test body, which sets the mode, deals, and then reads the
 * analysis list by list through the AnalysisText helpers. The fixture owns both the cards and the
 * seat, and replaces the shared diagnostics sink for the length of a test. A closing check
 * compares card pointers instead of text, so a lost or doubled card fails too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestHand.h"
#include "players/DDZAIPlayer.h"
#include "players/PlayerDiagnostics.h"

namespace {
constexpr PlayMode kAllModes[] = {PlayMode::Normal, PlayMode::HuoPin, PlayMode::QianBian, PlayMode::JingBao};

// The result goes into failure messages and into the generated test names, so it must stay plain
// letters and differ between modes. A new mode needs its own case here: two rows of one case in
// unnamed modes would both end in the fallback text, and their test names would clash.
const char* modeName(PlayMode mode) {
    switch (mode) {
        case PlayMode::Normal:
            return "Normal";
        case PlayMode::HuoPin:
            return "HuoPin";
        case PlayMode::QianBian:
            return "QianBian";
        case PlayMode::JingBao:
            return "JingBao";
    }
    return "?";
}

// What each analysis list should hold; lists left out are expected empty.
struct Expected {
    // The tables fill these members with designated initialisers, which C++ accepts only in
    // declaration order: a row writes threePairs before threeStraights, and doublePairs before
    // rest. Moving a member here breaks rows that name it. The empty braces let a row leave a list
    // out.
    std::string king4{}, king3{}, bombs{}, bombStraights{}, threePairs{}, threeStraights{}, singleStraights{},
        doublePairs{}, doubleStraights{}, rest{};
};

// The same name may stand in several rows of a table as long as the mode differs, because caseName
// joins the two: UnequalBombRun appears once for each of the four modes with the same hand and
// shows how the split changes from room to room.
struct AnalysisCase {
    const char* name;
    PlayMode mode;
    const char* hand;
    Expected expected;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of AnalysisCase. Without it a failing parameter would be shown as raw bytes.
void PrintTo(const AnalysisCase& c, std::ostream* out) {
    *out << c.name << " (" << modeName(c.mode) << ")";
}

class HandAnalysisTest : public ::testing::TestWithParam<AnalysisCase> {
protected:
    // The sink is static state shared by the whole test program, not by one seat. setSink hands
    // back the sink it replaces; that one is kept here so that TearDown can put it back and the
    // next test finds things as they were.
    void SetUp() override { previousSink = PlayerDiagnostics::setSink({}); }
    void TearDown() override { PlayerDiagnostics::setSink(previousSink); }

    PlayerDiagnostics::Sink previousSink;
    // Declared before the seat on purpose of lifetime: members are destroyed in reverse order, so
    // the seat goes first and its pointers to these cards do not dangle while it is torn down.
    TestHand cards;
    DDZAIPlayer seat;
};

// The mode is set before the deal because the split made by dealHand depends on it: 7 7 7 8 8 8
// becomes one triple straight in JingBao but two separate triples in Normal. The comparisons are
// EXPECT, not ASSERT, so one wrong row reports every list that differs, which usually shows where
// a misplaced card went.
TEST_P(HandAnalysisTest, SplitsTheHandAsExpected) {
    const AnalysisCase& c = GetParam();
    seat.setPlayMode(c.mode);
    const std::vector<DDZCard*> hand = cards.make(c.hand);
    seat.dealHand(hand);

    // The match is exact text, so it also fixes the order of the records in a list and of the
    // cards within a record, not just which cards are there.
    EXPECT_EQ(AnalysisText::king4(seat.getAnalysis()), c.expected.king4);
    EXPECT_EQ(AnalysisText::king3(seat.getAnalysis()), c.expected.king3);
    EXPECT_EQ(AnalysisText::bombs(seat.getAnalysis()), c.expected.bombs);
    EXPECT_EQ(AnalysisText::bombStraights(seat.getAnalysis()), c.expected.bombStraights);
    EXPECT_EQ(AnalysisText::threePairs(seat.getAnalysis()), c.expected.threePairs);
    EXPECT_EQ(AnalysisText::threeStraights(seat.getAnalysis()), c.expected.threeStraights);
    EXPECT_EQ(AnalysisText::singleStraights(seat.getAnalysis()), c.expected.singleStraights);
    EXPECT_EQ(AnalysisText::doublePairs(seat.getAnalysis()), c.expected.doublePairs);
    EXPECT_EQ(AnalysisText::doubleStraights(seat.getAnalysis()), c.expected.doubleStraights);
    EXPECT_EQ(AnalysisText::rest(seat.getAnalysis()), c.expected.rest);

    // Whatever the split, every dealt card sits in exactly one place.
    std::vector<DDZCard*> placed = AnalysisText::allCards(seat.getAnalysis());
    // Both sides are sorted by address because allCards gives the cards in list order and not in
    // dealt order. Comparing pointers tells two cards of the same rank apart: if one 5 were listed
    // twice and its twin dropped, the rank text could still agree, but this comparison would fail.
    std::vector<DDZCard*> dealt = hand;
    std::sort(placed.begin(), placed.end());
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(placed, dealt);
}

// clang-format off
const AnalysisCase kJokerCases[] = {
    {"FourJokers", PlayMode::Normal, "3 5 SJ SJ BJ BJ", {.king4 = "SJ SJ BJ BJ", .rest = "3 5"}},
    {"FourJokers", PlayMode::HuoPin, "3 5 SJ SJ BJ BJ", {.king4 = "SJ SJ BJ BJ", .rest = "3 5"}},
    {"FourJokers", PlayMode::QianBian, "3 5 SJ SJ BJ BJ", {.king4 = "SJ SJ BJ BJ", .rest = "3 5"}},
    {"FourJokers", PlayMode::JingBao, "3 5 SJ SJ BJ BJ", {.king4 = "SJ SJ BJ BJ", .rest = "3 5"}},
    // Four jokers never fill a straight's gap, even in the wild rooms.
    {"FourJokersBesideAGap", PlayMode::QianBian, "3 4 5 7 8 SJ SJ BJ BJ",
     {.king4 = "SJ SJ BJ BJ", .rest = "3 4 5 7 8"}},
    {"ThreeJokersNormal", PlayMode::Normal, "4 SJ BJ BJ", {.doublePairs = "BJ BJ", .rest = "4 SJ"}},
    {"ThreeJokersNormalSmallPair", PlayMode::Normal, "4 SJ SJ BJ", {.doublePairs = "SJ SJ", .rest = "4 BJ"}},
    {"ThreeJokers", PlayMode::HuoPin, "4 SJ BJ BJ", {.king3 = "SJ BJ BJ", .rest = "4"}},
    {"ThreeJokers", PlayMode::QianBian, "4 SJ SJ BJ", {.king3 = "SJ SJ BJ", .rest = "4"}},
    {"ThreeJokers", PlayMode::JingBao, "4 SJ BJ BJ", {.king3 = "SJ BJ BJ", .rest = "4"}},
    {"TwoJokersArePlainCards", PlayMode::HuoPin, "4 9 SJ BJ", {.rest = "4 9 SJ BJ"}},
    {"TwoBigJokersPair", PlayMode::JingBao, "4 9 BJ BJ", {.doublePairs = "BJ BJ", .rest = "4 9"}},
};

// The number of cards of a rank decides the list: two make a pair, three a triple, four or more a
// bomb, and a lone card goes to rest. Neighbouring groups may then join into a run, which prints
// without a bar: 5555 6666 7777 is one record "5 5 5 5 6 6 6 6 7 7 7 7" in HuoPin but "5 5 5 5 | 6
// 6 6 6 | 7 7 7 7" in Normal. Pair and bomb runs need three ranks, so 55 66 stays two pairs while
// 55 66 77 is a pair straight.
const AnalysisCase kGroupCases[] = {
    {"EightOfAKind", PlayMode::Normal, "6 6 6 6 6 6 6 6 9", {.bombs = "6 6 6 6 6 6 6 6", .rest = "9"}},
    {"EightOfAKind", PlayMode::QianBian, "6 6 6 6 6 6 6 6 9", {.bombs = "6 6 6 6 6 6 6 6", .rest = "9"}},
    {"FiveOfAKindIsOneBomb", PlayMode::HuoPin, "3 3 3 3 3 K", {.bombs = "3 3 3 3 3", .rest = "K"}},
    // Bomb runs: never in the normal room; of one size except in QianBian; no 2s.
    {"UnequalBombRun", PlayMode::QianBian, "5 5 5 5 6 6 6 6 6 7 7 7 7 7 7",
     {.bombStraights = "5 5 5 5 6 6 6 6 6 7 7 7 7 7 7"}},
    {"UnequalBombRun", PlayMode::HuoPin, "5 5 5 5 6 6 6 6 6 7 7 7 7 7 7",
     {.bombs = "5 5 5 5 | 6 6 6 6 6 | 7 7 7 7 7 7"}},
    {"UnequalBombRun", PlayMode::JingBao, "5 5 5 5 6 6 6 6 6 7 7 7 7 7 7",
     {.bombs = "5 5 5 5 | 6 6 6 6 6 | 7 7 7 7 7 7"}},
    {"UnequalBombRun", PlayMode::Normal, "5 5 5 5 6 6 6 6 6 7 7 7 7 7 7",
     {.bombs = "5 5 5 5 | 6 6 6 6 6 | 7 7 7 7 7 7"}},
    {"EqualBombRun", PlayMode::HuoPin, "5 5 5 5 6 6 6 6 7 7 7 7 9", {.bombStraights = "5 5 5 5 6 6 6 6 7 7 7 7", .rest = "9"}},
    {"EqualBombRun", PlayMode::JingBao, "5 5 5 5 6 6 6 6 7 7 7 7 9", {.bombStraights = "5 5 5 5 6 6 6 6 7 7 7 7", .rest = "9"}},
    {"EqualBombRun", PlayMode::QianBian, "5 5 5 5 6 6 6 6 7 7 7 7 9", {.bombStraights = "5 5 5 5 6 6 6 6 7 7 7 7", .rest = "9"}},
    {"EqualBombRun", PlayMode::Normal, "5 5 5 5 6 6 6 6 7 7 7 7 9", {.bombs = "5 5 5 5 | 6 6 6 6 | 7 7 7 7", .rest = "9"}},
    {"TwoBombsAreNoRun", PlayMode::HuoPin, "5 5 5 5 6 6 6 6", {.bombs = "5 5 5 5 | 6 6 6 6"}},
    {"BombRunStopsBeforeTwos", PlayMode::HuoPin, "K K K K A A A A 2 2 2 2", {.bombs = "K K K K | A A A A | 2 2 2 2"}},
    {"FourBombRun", PlayMode::JingBao, "J J J J Q Q Q Q K K K K A A A A",
     {.bombStraights = "J J J J Q Q Q Q K K K K A A A A"}},
    // A size change splits the walk: 5555 then 66666 7777 8888 leaves a run of two only.
    {"SizeChangeSplitsRun", PlayMode::HuoPin, "5 5 5 5 6 6 6 6 6 7 7 7 7 8 8 8 8",
     {.bombs = "5 5 5 5 | 6 6 6 6 6 | 7 7 7 7 | 8 8 8 8"}},
    // Triple straights: two triples only in JingBao, three everywhere, never with 2s.
    {"TwoTriples", PlayMode::JingBao, "7 7 7 8 8 8", {.threeStraights = "7 7 7 8 8 8"}},
    {"TwoTriples", PlayMode::Normal, "7 7 7 8 8 8", {.threePairs = "7 7 7 | 8 8 8"}},
    {"TwoTriples", PlayMode::HuoPin, "7 7 7 8 8 8", {.threePairs = "7 7 7 | 8 8 8"}},
    {"TwoTriples", PlayMode::QianBian, "7 7 7 8 8 8", {.threePairs = "7 7 7 | 8 8 8"}},
    {"ThreeTriples", PlayMode::Normal, "7 7 7 8 8 8 9 9 9", {.threeStraights = "7 7 7 8 8 8 9 9 9"}},
    {"ThreeTriples", PlayMode::HuoPin, "7 7 7 8 8 8 9 9 9", {.threeStraights = "7 7 7 8 8 8 9 9 9"}},
    {"ThreeTriples", PlayMode::QianBian, "7 7 7 8 8 8 9 9 9", {.threeStraights = "7 7 7 8 8 8 9 9 9"}},
    {"ThreeTriples", PlayMode::JingBao, "7 7 7 8 8 8 9 9 9", {.threeStraights = "7 7 7 8 8 8 9 9 9"}},
    {"TriplesOfTwosStayApart", PlayMode::JingBao, "K K K A A A 2 2 2",
     {.threePairs = "2 2 2", .threeStraights = "K K K A A A"}},
    {"TriplesOfTwosStayApart", PlayMode::Normal, "K K K A A A 2 2 2", {.threePairs = "K K K | A A A | 2 2 2"}},
    {"PairStraight", PlayMode::HuoPin, "3 3 5 5 6 6 7 7 9", {.doublePairs = "3 3", .doubleStraights = "5 5 6 6 7 7", .rest = "9"}},
    {"TwoPairsAreNoStraight", PlayMode::Normal, "5 5 6 6 9", {.doublePairs = "5 5 | 6 6", .rest = "9"}},
    {"PairsOfTwosNeverRun", PlayMode::Normal, "K K A A 2 2", {.doublePairs = "K K | A A | 2 2"}},
};

// A straight needs five ranks and ends at the ace. In WildFillsGap the cards 3 4 5 7 8 BJ give 3 4
// 5, the joker as 6, then 7; that makes five, so the 8 is left in rest. In
// TripleAndStraightRebuilt the hand holds 3 to 7, 8 8 8, 9 and 10: one 8 leaves its triple to link
// the straight up to 10, and the other two become a pair. HuoPin keeps the same triple whole and
// leaves 9 and 10 over.
const AnalysisCase kStraightCases[] = {
    {"TwinStraightsBesideSingles", PlayMode::Normal, "3 3 4 4 5 5 6 6 7 7 9 BJ",
     {.doubleStraights = "3 3 4 4 5 5 6 6 7 7", .rest = "9 BJ"}},
    // Normal lengthens a five-card straight; the wild rooms keep five cards.
    {"Lengthened", PlayMode::Normal, "3 4 5 6 7 8 9", {.singleStraights = "3 4 5 6 7 8 9"}},
    {"NotLengthened", PlayMode::HuoPin, "3 4 5 6 7 8 9", {.singleStraights = "3 4 5 6 7", .rest = "8 9"}},
    {"Joined", PlayMode::Normal, "3 4 5 6 7 8 9 10 J Q", {.singleStraights = "3 4 5 6 7 8 9 10 J Q"}},
    {"NotJoined", PlayMode::JingBao, "3 4 5 6 7 8 9 10 J Q", {.singleStraights = "3 4 5 6 7 | 8 9 10 J Q"}},
    // The longer straight may take the other copy of a rank; one 5 stays single.
    {"LengthenedOverADuplicate", PlayMode::Normal, "3 4 5 5 6 7 8", {.singleStraights = "3 4 5 6 7 8", .rest = "5"}},
    {"TwinStraightsArePairs", PlayMode::Normal, "3 3 4 4 5 5 6 6 7 7", {.doubleStraights = "3 3 4 4 5 5 6 6 7 7"}},
    {"TwinStraightsArePairs", PlayMode::QianBian, "3 3 4 4 5 5 6 6 7 7", {.doubleStraights = "3 3 4 4 5 5 6 6 7 7"}},
    {"TopAtAce", PlayMode::Normal, "10 J Q K A 2", {.singleStraights = "10 J Q K A", .rest = "2"}},
    {"NoStraightThroughTwo", PlayMode::HuoPin, "J Q K A 2 BJ", {.rest = "J Q K A 2 BJ"}},
    {"JokerCannotExtendPastAce", PlayMode::HuoPin, "J Q K A 2 BJ 3", {.rest = "3 J Q K A 2 BJ"}},
    // Wild jokers fill one gap.
    {"WildFillsGap", PlayMode::HuoPin, "3 4 5 7 8 BJ", {.singleStraights = "3 4 5 BJ=6 7", .rest = "8"}},
    {"WildFillsGap", PlayMode::JingBao, "3 4 5 7 8 BJ", {.singleStraights = "3 4 5 BJ=6 7", .rest = "8"}},
    {"SmallWildFillsGap", PlayMode::QianBian, "3 4 5 7 8 SJ", {.singleStraights = "3 4 5 SJ=6 7", .rest = "8"}},
    {"SmallJokerNotWild", PlayMode::HuoPin, "3 4 5 7 8 SJ", {.rest = "3 4 5 7 8 SJ"}},
    {"NoWildInNormal", PlayMode::Normal, "3 4 5 7 8 BJ", {.rest = "3 4 5 7 8 BJ"}},
    {"GapTooWide", PlayMode::HuoPin, "3 4 5 8 BJ", {.rest = "3 4 5 8 BJ"}},
    {"WildExtendsUpward", PlayMode::HuoPin, "3 4 5 6 BJ", {.singleStraights = "3 4 5 6 BJ=7"}},
    // A failed attempt gives the joker back for a later straight...
    {"WildRetriedLater", PlayMode::HuoPin, "3 4 7 8 9 10 BJ", {.singleStraights = "7 8 9 10 BJ=J", .rest = "3 4"}},
    // ...but the scan never goes back: 3 4 BJ 6 fails at 8, and the 6 is not tried again.
    {"ScanDoesNotGoBack", PlayMode::HuoPin, "3 4 6 8 9 10 BJ", {.rest = "3 4 6 8 9 10 BJ"}},
    // Breaking triples into straights.
    {"TripleBroken", PlayMode::Normal, "3 4 5 5 5 6 7", {.singleStraights = "3 4 5 6 7", .doublePairs = "5 5"}},
    {"TripleBroken", PlayMode::JingBao, "3 4 5 5 5 6 7", {.singleStraights = "3 4 5 6 7", .doublePairs = "5 5"}},
    {"TripleBrokenForSecondStraight", PlayMode::Normal, "3 4 5 6 7 9 9 9 10 J Q K",
     {.singleStraights = "3 4 5 6 7 | 9 10 J Q K", .doublePairs = "9 9"}},
    {"TripleAndStraightRebuilt", PlayMode::Normal, "3 4 5 6 7 8 8 8 9 10",
     {.singleStraights = "3 4 5 6 7 8 9 10", .doublePairs = "8 8"}},
    {"TripleAndStraightKeptApart", PlayMode::HuoPin, "3 4 5 6 7 8 8 8 9 10",
     {.threePairs = "8 8 8", .singleStraights = "3 4 5 6 7", .rest = "9 10"}},
    {"TripleOfTwosNotBroken", PlayMode::Normal, "J Q K A 2 2 2 3 4", {.threePairs = "2 2 2", .rest = "3 4 J Q K A"}},
};
// clang-format on

std::string caseName(const ::testing::TestParamInfo<AnalysisCase>& info) {
    // Gives names such as WildFillsGap_HuoPin. GoogleTest accepts only letters, digits and
    // underscores here, and wants each name once per instantiation, so a row that repeats both the
    // name and the mode of another row in its table is refused.
    return std::string(info.param.name) + "_" + modeName(info.param.mode);
}

// The prefix keeps the tables apart: a full name reads
// Jokers/HandAnalysisTest.SplitsTheHandAsExpected/FourJokers_Normal. Two tables may therefore use
// the same case name, and a filter on the prefix runs one table alone.
INSTANTIATE_TEST_SUITE_P(Jokers, HandAnalysisTest, ::testing::ValuesIn(kJokerCases), caseName);
INSTANTIATE_TEST_SUITE_P(Groups, HandAnalysisTest, ::testing::ValuesIn(kGroupCases), caseName);
INSTANTIATE_TEST_SUITE_P(Straights, HandAnalysisTest, ::testing::ValuesIn(kStraightCases), caseName);

}  // namespace
