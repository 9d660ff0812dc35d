#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "rules/GameRandom.h"

namespace {
using Calls = std::vector<std::string>;

const Calls kClearAll = {"clear 3", "clear 0", "clear 1", "clear 2"};

Calls concat(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}
}  // namespace

class TurnLoopTest : public MatchFixture {
protected:
    void play() { seats.playCardOwn(seats.getStopToken(), *pace); }
};

TEST_F(TurnLoopTest, SeatsAreLinkedCounterClockwiseWithPartnersOpposite) {
    const auto& players = seats.getPlayers();
    ASSERT_EQ(players.size(), 4u);
    const PlayerIdentity teams[] = {PlayerIdentity::Team0, PlayerIdentity::Team1, PlayerIdentity::Team0,
                                    PlayerIdentity::Team1};
    const PlayerSex sexes[] = {PlayerSex::Male, PlayerSex::Female, PlayerSex::Female, PlayerSex::Male};
    for (int index = 0; index < 4; ++index) {
        DDZPlayer* player = players[index];
        EXPECT_EQ(player->getPlayerPosition(), static_cast<PlayerPosition>(index));
        EXPECT_EQ(player->getPlayerIdentity(), teams[index]);
        EXPECT_EQ(player->getPlayerSex(), sexes[index]);
        EXPECT_EQ(player->getPlayerHandler(), index == 3 ? PlayerHandler::User : PlayerHandler::AI);
        EXPECT_EQ(player->getNextPlayer(), players[(index + 3) % 4]);
        EXPECT_EQ(player->getPrePlayer(), players[(index + 1) % 4]);
        EXPECT_EQ(player->getPartnerPlayer(), players[(index + 2) % 4]);
        EXPECT_EQ(player->getMutual(), &table);
        EXPECT_EQ(player->getCallLandLordType(), CallLandLordType::None);
    }
    EXPECT_EQ(seats.getUserPlayer(), players[3]);
    // A second init keeps the same seats.
    seats.init();
    EXPECT_EQ(seats.getPlayers()[0], players[0]);
}

// Seat 3 leads, everyone passes and it leads again; it goes out, everyone passes on its last
// play, and its partner (seat 1) takes the lead after the long pause and goes out: Couple, won.
TEST_F(TurnLoopTest, AllPassMakesTheLeaderLeadAgainAndThePartnerTakesOverAfterGoingOut) {
    dealHands({{6}, {4}, {7}, {5, 9}}, 3);
    play();

    const Calls passRound = {"clear 2",       "follow 2 pass", "clear 1",
                             "follow 1 pass", "clear 0",       "follow 0 pass"};
    const Calls expected = concat({{"shot 3"},
                                   passRound,
                                   {"clear 3"},
                                   kClearAll,
                                   {"shot 3"},
                                   passRound,
                                   kClearAll,
                                   {"shot 1", "result won"}});
    EXPECT_EQ(table.getCalls(), expected);
    EXPECT_EQ(seat(3).getContinuShot(), 1);
    EXPECT_EQ(seats.getOutPlayers(), (std::vector<DDZPlayer*>{&seat(3), &seat(1)}));
    EXPECT_EQ(judge.getPlayResult(), PlayResult::Couple);
    EXPECT_EQ(seats.getFirstOutPlayer(), &seat(3));
    EXPECT_EQ(table.getResultPlayers(), 4u);

    // Turn pauses at the default speed, the takeover pause, then the pause before the result.
    const std::vector<int> expectedPauses = {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    EXPECT_EQ(pace->getPauses(), expectedPauses);
}

TEST_F(TurnLoopTest, AFollowResetsThePassCountAndTheLeadGoesToTheLastPlayer) {
    dealHands({{6, 6}, {8, 13}, {7, 7}, {5, 9}}, 3);
    seat(1).setScript({{{8}}});
    play();
    const Calls calls = table.getCalls();
    // After seat 1 follows, seats 0, 3 and 2 pass: seat 1 leads anew (its continuShot counts from
    // the 0 that its follow set).
    const Calls start = {"shot 3",        "clear 2", "follow 2 pass", "clear 1", "follow 1",      "clear 0",
                         "follow 0 pass", "clear 3", "follow 3 pass", "clear 2", "follow 2 pass", "clear 1"};
    ASSERT_GE(calls.size(), start.size() + 5);
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + start.size()), start);
    EXPECT_EQ(Calls(calls.begin() + start.size(), calls.begin() + start.size() + 5),
              concat({kClearAll, {"shot 1"}}));
    EXPECT_EQ(seat(1).getContinuShot(), 1);
    EXPECT_EQ(seat(3).getContinuShot(), 0);
}

TEST_F(TurnLoopTest, ASeatThatWentOutIsSkippedAndNeverAskedAgain) {
    // Seat 2 goes out by beating seat 3's lead; then seat 1 follows and the trick runs on.
    dealHands({{3, 3, 3}, {4, 10, 11}, {6}, {5, 12}}, 3);
    seat(2).setScript({{{6}}});
    seat(1).setScript({{{10}}});
    play();
    int askedSeat2 = 0;
    for (const std::string& call : table.getCalls()) {
        if (call.rfind("follow 2", 0) == 0 || call == "shot 2") ++askedSeat2;
    }
    EXPECT_EQ(askedSeat2, 1);
    EXPECT_EQ(seat(2).followedPlays.size(), 1u);
    // 2 went out; 1 beat the next lead and later went out on its own lead; all passed on that,
    // so 1's partner (3) took over: 2, 1, 3 is a standoff that the other team started.
    std::vector<DDZPlayer*> expectedOut = {&seat(2), &seat(1), &seat(3)};
    EXPECT_EQ(seats.getOutPlayers(), expectedOut);
    EXPECT_EQ(judge.getPlayResult(), PlayResult::Standoff);
    EXPECT_EQ(table.getCalls().back(), "result lost");
}

struct EndingCase {
    const char* name;
    std::vector<std::vector<int>> hands;
    std::vector<std::deque<ScriptedMove>> scripts;
    std::vector<int> outOrder;
    PlayResult result;
    bool won;
};

class TurnLoopEndingTest : public TurnLoopTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(TurnLoopEndingTest, TheOrderOfGoingOutDecidesTheDeal) {
    const EndingCase& ending = GetParam();
    dealHands(ending.hands, 3);
    for (int index = 0; index < 4; ++index) seat(index).setScript(ending.scripts.at(index));
    play();
    std::vector<int> out;
    for (DDZPlayer* player : seats.getOutPlayers())
        out.push_back(static_cast<int>(player->getPlayerPosition()));
    EXPECT_EQ(out, ending.outOrder);
    EXPECT_EQ(judge.getPlayResult(), ending.result);
    EXPECT_EQ(table.getCalls().back(), ending.won ? "result won" : "result lost");
    EXPECT_EQ(seats.getFirstOutPlayer(), &seat(ending.outOrder.front()));
    EXPECT_EQ(pace->getPauses().back(), 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TurnLoopEndingTest,
    ::testing::Values(
        // Seat 3 out, everyone passes, its partner takes over and goes out.
        EndingCase{
            "CoupleByHumanTeam", {{6}, {4}, {7}, {5}}, {{}, {}, {}, {}}, {3, 1}, PlayResult::Couple, true},
        // Seat 3 leads its 5 (keeps a 14), seat 2 beats it and goes out, seat 0 takes over and goes out.
        EndingCase{"CoupleByOtherTeam",
                   {{8}, {4, 4}, {7}, {5, 14}},
                   {{}, {}, {{{7}}}, {}},
                   {2, 0},
                   PlayResult::Couple,
                   false},
        // 3 out, 2 out by beating it, 1 out by beating that: first and third are partners.
        EndingCase{"Single",
                   {{8, 8}, {7}, {6}, {5}},
                   {{}, {{{7}}}, {{{6}}}, {}},
                   {3, 2, 1},
                   PlayResult::Single,
                   true},
        // 3 out, 2 out, then everyone passes and seat 0 takes over and goes out.
        EndingCase{"Standoff",
                   {{8}, {4, 4}, {6}, {5}},
                   {{}, {}, {{{6}}}, {}},
                   {3, 2, 0},
                   PlayResult::Standoff,
                   true}),
    [](const ::testing::TestParamInfo<EndingCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(TurnLoopTest, TheNextDealsFirstLeadFollowsThePreviousResult) {
    DDZPlayer* firstOut = &seat(2);
    seats.setFirstOutPlayer(firstOut);
    for (PlayResult result : {PlayResult::Single, PlayResult::Standoff}) {
        judge.setPlayResult(result);
        EXPECT_EQ(seats.getFirstShotPlayer(), firstOut);
    }
    for (PlayResult result : {PlayResult::None, PlayResult::Couple}) {
        judge.setPlayResult(result);
        for (uint64_t seed : {1u, 7u, 99u, 12345u}) {
            GameRandom::shared().seed(seed);
            GameRandom expected(seed);
            EXPECT_EQ(seats.getFirstShotPlayer(), seats.getPlayers()[expected.below(4)]) << "seed " << seed;
        }
    }
}

TEST_F(TurnLoopTest, TheTurnPauseFollowsThePlaySpeed) {
    const struct {
        float speed;
        int pauseMs;
    } cases[] = {{0.0f, 1500}, {0.5f, 1000}, {1.0f, 500}, {0.25f, 1250}, {2.0f, 0}, {1.6f, 0}};
    for (const auto& entry : cases) {
        seats.setShotCardSpeed(entry.speed);
        EXPECT_EQ(seats.getTurnPause().count(), entry.pauseMs) << "speed " << entry.speed;
    }
    seats.setShotCardSpeed(1.0f);
    dealHands({{6}, {4}, {7}, {5}}, 3);
    play();
    const std::vector<int> pauses = pace->getPauses();
    ASSERT_FALSE(pauses.empty());
    EXPECT_EQ(pauses.front(), 500);
}

TEST_F(TurnLoopTest, CleanResetsTheMatchStateButKeepsHandsAndPlays) {
    dealHands({{6}, {4}, {7}, {5, 9}}, 3);
    seats.setOwnMultiple(4);
    seats.setRivalMultiple(8);
    seat(0).setPlayerCbute(18);
    seat(1).setContinuShot(2);
    seat(2).addBombCount(BomobPhase::Five);
    seats.clean();
    EXPECT_TRUE(seats.isStopped());
    EXPECT_EQ(seats.getOwnMultiple(), 1);
    EXPECT_EQ(seats.getRivalMultiple(), 1);
    EXPECT_EQ(seat(0).getPlayerCbute(), 0);
    EXPECT_EQ(seat(1).getContinuShot(), 0);
    EXPECT_EQ(seat(2).getBombCount(BomobPhase::Five), 0);
    EXPECT_EQ(seat(3).handCards.size(), 2u);
    // A stopped manager starts no turn.
    play();
    EXPECT_TRUE(table.getCalls().empty());
    seats.init();
    EXPECT_FALSE(seats.isStopped());
}

TEST_F(TurnLoopTest, ASeatThatLeadsNothingEndsTheDealInsteadOfSpinning) {
    dealHands({{6}, {4}, {7}, {5}}, 3);
    seat(3).setScript({{{42}}});  // a score the seat does not hold
    play();
    EXPECT_EQ(table.getCalls(), (Calls{"shot 3"}));
    EXPECT_TRUE(seats.getOutPlayers().empty());
}

TEST_F(TurnLoopTest, ABombIsScoredAndShownRightAfterItIsPlayed) {
    dealHands({{6}, {4}, {7}, {5, 5, 5, 5, 9}}, 3);
    seat(3).setScript({{{5, 5, 5, 5}, CardComboType::Bomb}});
    play();
    const Calls calls = table.getCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "shot 3");
    EXPECT_EQ(calls[1], "grade 2 1 0");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "grade 2 1 0"), 1);
    // The multiples are those of the deal that just ended; the next deal starts from 1 again.
    EXPECT_EQ(seats.getOwnMultiple(), 2);
    EXPECT_EQ(seat(3).getBombCount(BomobPhase::Four), 1);
    table.takeCalls();
    dealHands({{6}, {4}, {7}, {8}}, 3);
    play();
    EXPECT_EQ(seats.getOwnMultiple(), 1);
    EXPECT_EQ(seat(3).getBombCount(BomobPhase::Four), 0);
}
