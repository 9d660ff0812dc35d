/*
 * Tests how bombs raise the stakes, first as plain lookups and then through the turn loop's
 * calcGrade. A bomb's strength selects a multiple, a reward for its own team and a charge for the
 * other, and repeated bombs of one size by one seat have a multiple table of their own. A team
 * keeps the highest multiple it has reached, while rewards and charges add up. The fixture puts a
 * play into a seat, names that seat as the last to play and then scores it.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "match/DDZJudge.h"
#include "match/GradeManager.h"

// A plain bomb is as strong as its card count and ignores extra. A run of bombs adds extra to the
// count, so 4 and 2 give 6, while joker bombs have fixed strengths and other plays get 0.
TEST(GradeManagerTest, BombStrength) {
    const struct {
        int count, extra;
        CardComboType type;
        int strength;
    } cases[] = {
        {4, 1, CardComboType::Bomb, 4},           {7, 1, CardComboType::Bomb, 7},
        {10, 1, CardComboType::Bomb, 10},         {4, 2, CardComboType::BombStraight, 6},
        {4, 5, CardComboType::BombStraight, 9},   {0, 0, CardComboType::King3, 6},
        {0, 0, CardComboType::King4, 8},          {3, 1, CardComboType::ThreePair, 0},
        {5, 1, CardComboType::SingleStraight, 0}, {0, 0, CardComboType::Pass, 0},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(GradeManager::calStarsWithBomb(entry.count, entry.extra, entry.type), entry.strength)
            << comboTypeName(entry.type) << " " << entry.count;
    }
}

// Strengths outside the table, such as -1, 9 and 12, fall back to multiple 1 with no reward or
// charge. A very large bomb therefore counts for less than one of eight cards.
TEST(GradeManagerTest, StrengthTable) {
    const struct {
        int strength, multiple, reward, charge;
    } cases[] = {{0, 1, 0, 0},   {3, 1, 0, 0},    {4, 2, 0, 0}, {5, 2, 0, 0},  {6, 4, 18, 6},
                 {7, 8, 36, 12}, {8, 16, 54, 18}, {9, 1, 0, 0}, {12, 1, 0, 0}, {-1, 1, 0, 0}};
    for (const auto& entry : cases) {
        const GradeManager::StrengthRow row = GradeManager::getStrengthRow(entry.strength);
        EXPECT_EQ(row.multiple, entry.multiple) << entry.strength;
        EXPECT_EQ(row.reward, entry.reward) << entry.strength;
        EXPECT_EQ(row.charge, entry.charge) << entry.strength;
    }
}

// The first bomb of a size gets 1 here, since its worth comes from its strength. Past the last
// step the value returns to 1 instead of staying at 16.
TEST(GradeManagerTest, RepeatTable) {
    // Multiples for the 1st..8th bomb of one size by one seat.
    const struct {
        BomobPhase phase;
        std::array<int, 8> multiples;
    } cases[] = {
        {BomobPhase::Four, {1, 1, 2, 4, 8, 16, 1, 1}},
        {BomobPhase::Five, {1, 4, 8, 16, 1, 1, 1, 1}},
        {BomobPhase::Six, {1, 8, 16, 1, 1, 1, 1, 1}},
        {BomobPhase::Seven, {1, 16, 1, 1, 1, 1, 1, 1}},
    };
    for (const auto& entry : cases) {
        // Bombs are numbered from 1 but the array from 0, hence the k - 1 below.
        for (int k = 1; k <= 8; ++k) {
            EXPECT_EQ(GradeManager::getPhaseMultiple(entry.phase, k), entry.multiples[k - 1])
                << "phase " << static_cast<int>(entry.phase) << " bomb " << k;
        }
    }
}

TEST(GradeManagerTest, BaseScoreByRoom) {
    EXPECT_EQ(GradeManager::getBasisScore(PlayMode::Normal), 15);
    EXPECT_EQ(GradeManager::getBasisScore(PlayMode::HuoPin), 72);
    EXPECT_EQ(GradeManager::getBasisScore(PlayMode::QianBian), 480);
    EXPECT_EQ(GradeManager::getBasisScore(PlayMode::JingBao), 1200);
    // A mode without a room of its own gets the fallback score of 10.
    EXPECT_EQ(GradeManager::getBasisScore(static_cast<PlayMode>(9)), 10);

    // The overload without an argument reads the mode from this shared judge. The old mode is put
    // back at the end, so that later tests in the same process do not inherit QianBian.
    DDZJudge* judge = DDZJudge::getInstance();
    const PlayMode before = judge->getPlayMode();
    judge->setPlayMode(PlayMode::QianBian);
    EXPECT_EQ(GradeManager::getBasisScore(), 480);
    judge->setPlayMode(before);
}

// One bomb (or other play) by one seat, scored through the turn loop's calcGrade.
struct Bomb {
    int seat;
    CardComboType type;
    int cards;  // number of cards of the play
    // The score range matters for runs of bombs: 3 to 5 is a distance of 2, which gives strength 4
    // + 2 = 6. Other plays can keep the default.
    int firstScore = 3;
    int lastScore = 3;
};

class CalcGradeTest : public MatchFixture {
protected:
    // calcGrade takes no play as an argument and scores what the last shot player holds in
    // shotCards, so the play must be complete and the player set before the call.
    void score(const Bomb& bomb) {
        DDZPlayer& player = seat(bomb.seat);
        const auto& master = shoe.getMasterCards();
        // The first cards of the shoe serve as fillers whatever their faces are; the fields set
        // below describe the play.
        player.shotCards.cards.assign(master.begin(), master.begin() + bomb.cards);
        player.shotCards.type = bomb.type;
        player.shotCards.cardCount = bomb.cards;
        player.shotCards.firstScore = bomb.firstScore;
        player.shotCards.lastScore = bomb.lastScore;
        seats.setLastShotPlayer(&player);
        seats.calcGrade();
    }
    std::array<int, 4> cbutes() {
        std::array<int, 4> values{};
        for (int index = 0; index < 4; ++index) values[index] = seat(index).getPlayerCbute();
        return values;
    }
};

struct GradeCase {
    const char* name;
    std::vector<Bomb> bombs;
    // The multiple of seats 1 and 3, with that of seats 0 and 2 next. Both start at 1, which is
    // what a team without bombs keeps.
    int ownMultiple;
    int rivalMultiple;
    // Totals over all bombs of the case. Two six-card bombs by seat 3 give its team 2 * 18 = 36
    // and cost the rivals 2 * 6 = 12.
    std::array<int, 4> cbutes;
};

class CalcGradeCaseTest : public CalcGradeTest, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(CalcGradeCaseTest, MultiplesAndRewards) {
    const GradeCase& grade = GetParam();
    // Order matters, as each bomb builds on the tallies left by those before it. A second six has
    // strength multiple 4 and repeat multiple 8, and the team ends with 8, the larger one, not
    // with their product.
    for (const Bomb& bomb : grade.bombs) score(bomb);
    EXPECT_EQ(seats.getOwnMultiple(), grade.ownMultiple);
    EXPECT_EQ(seats.getRivalMultiple(), grade.rivalMultiple);
    EXPECT_EQ(cbutes(), grade.cbutes);
}

namespace {
// Copies one bomb with the default score range, so a case can state only the seat, the size and
// how often it is played.
std::vector<Bomb> repeated(int seat, int cards, int times) {
    return std::vector<Bomb>(times, {seat, CardComboType::Bomb, cards});
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Bombs, CalcGradeCaseTest,
    ::testing::Values(
        GradeCase{"NoBomb",
                  {{3, CardComboType::DoubleStraight, 6}, {0, CardComboType::ThreePair, 3}},
                  1,
                  1,
                  {0, 0, 0, 0}},
        GradeCase{"FourByRival", {{0, CardComboType::Bomb, 4}}, 1, 2, {0, 0, 0, 0}},
        GradeCase{
            "FourByEachTeam", {{0, CardComboType::Bomb, 4}, {3, CardComboType::Bomb, 4}}, 2, 2, {0, 0, 0, 0}},
        GradeCase{"SixByPartner", {{1, CardComboType::Bomb, 6}}, 4, 1, {-6, 18, -6, 18}},
        GradeCase{"SevenByRival", {{2, CardComboType::Bomb, 7}}, 1, 8, {36, -12, 36, -12}},
        GradeCase{"ThirdFour", repeated(3, 4, 3), 2, 1, {0, 0, 0, 0}},
        GradeCase{"FourthFour", repeated(3, 4, 4), 4, 1, {0, 0, 0, 0}},
        GradeCase{"SixthFour", repeated(3, 4, 6), 16, 1, {0, 0, 0, 0}},
        GradeCase{"SeventhFourAddsNothing", repeated(3, 4, 7), 16, 1, {0, 0, 0, 0}},
        // Bombs of four by two partners do not count as one seat's repeats.
        GradeCase{"FoursSplitBetweenPartners",
                  {{1, CardComboType::Bomb, 4}, {3, CardComboType::Bomb, 4}, {1, CardComboType::Bomb, 4}},
                  2,
                  1,
                  {0, 0, 0, 0}},
        GradeCase{"SecondFive", repeated(0, 5, 2), 1, 4, {0, 0, 0, 0}},
        GradeCase{"SecondSix", repeated(3, 6, 2), 8, 1, {-12, 36, -12, 36}},
        GradeCase{"SecondSeven", repeated(1, 7, 2), 16, 1, {-24, 72, -24, 72}},
        GradeCase{"EightCards", {{1, CardComboType::Bomb, 8}}, 16, 1, {-18, 54, -18, 54}},
        GradeCase{"NineCards", {{1, CardComboType::Bomb, 9}}, 1, 1, {0, 0, 0, 0}},
        GradeCase{"TenCards", {{0, CardComboType::Bomb, 10}}, 1, 1, {0, 0, 0, 0}},
        GradeCase{"RunOfThreeBombs", {{0, CardComboType::BombStraight, 12, 3, 5}}, 1, 4, {18, -6, 18, -6}},
        GradeCase{"RunOfFiveBombs", {{3, CardComboType::BombStraight, 20, 3, 7}}, 16, 1, {-18, 54, -18, 54}},
        GradeCase{"RunOfSixBombs", {{3, CardComboType::BombStraight, 24, 3, 8}}, 1, 1, {0, 0, 0, 0}},
        GradeCase{"ThreeJokers", {{2, CardComboType::King3, 3, 65534, 65535}}, 1, 4, {18, -6, 18, -6}},
        GradeCase{"FourJokers", {{3, CardComboType::King4, 4, 65534, 65535}}, 16, 1, {-18, 54, -18, 54}},
        // A team's multiple never falls.
        GradeCase{"MultipleNeverFalls",
                  {{3, CardComboType::King4, 4, 65534, 65535}, {3, CardComboType::Bomb, 4}},
                  16,
                  1,
                  {-18, 54, -18, 54}}),
    [](const ::testing::TestParamInfo<GradeCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(CalcGradeTest, EveryBombIsShownAndOtherPlaysAreNot) {
    score({3, CardComboType::Single, 1});
    score({0, CardComboType::Bomb, 4});
    score({0, CardComboType::Bomb, 9});  // changes nothing, still shown
    score({1, CardComboType::Bomb, 6});
    // Four plays give three entries because the single leaves none. The nine-card bomb repeats the
    // figures before it, and the six-card bomb lifts the own multiple to 4 and leaves the rivals
    // at 2.
    const std::vector<std::string> expected = {"grade 1 2 0", "grade 1 2 0", "grade 4 2 18"};
    EXPECT_EQ(table.getCalls(), expected);
}

TEST_F(CalcGradeTest, BombCountsTrackEachSizeUpToSeven) {
    score({2, CardComboType::Bomb, 4});
    score({2, CardComboType::Bomb, 7});
    score({2, CardComboType::Bomb, 7});
    // An eight-card bomb belongs to no counted size, so the tally for seven must stay at 2.
    score({2, CardComboType::Bomb, 8});
    EXPECT_EQ(seat(2).getBombCount(BomobPhase::Four), 1);
    EXPECT_EQ(seat(2).getBombCount(BomobPhase::Five), 0);
    EXPECT_EQ(seat(2).getBombCount(BomobPhase::Seven), 2);
    // Seat 0 is the partner of seat 2 but keeps its own tally, which is why partners' bombs do not
    // add up to repeats.
    EXPECT_EQ(seat(0).getBombCount(BomobPhase::Seven), 0);
}

// A stop must hold back all effects of scoring together: the multiple, the rewards, the tally and
// the call to the table.
TEST_F(CalcGradeTest, AStoppedDealScoresNothing) {
    seats.clean();
    DDZPlayer& player = seat(1);
    player.shotCards.cards.assign(shoe.getMasterCards().begin(), shoe.getMasterCards().begin() + 6);
    player.shotCards.type = CardComboType::Bomb;
    seats.setLastShotPlayer(&player);
    // The token is fetched after clean(), so it already reports the stop when calcGrade receives
    // it.
    seats.calcGrade(seats.getStopToken());
    EXPECT_EQ(seats.getOwnMultiple(), 1);
    EXPECT_EQ(player.getPlayerCbute(), 0);
    EXPECT_EQ(player.getBombCount(BomobPhase::Six), 0);
    EXPECT_TRUE(table.getCalls().empty());
}
