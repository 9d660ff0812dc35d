// What the table shows a newcomer over a whole deal: the mark of whose turn it is, the short
// "先出" over the seat that leads the deal, and the finishing places as seats go out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "TableBench.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "match/DealOutcome.h"
#include "rules/GameRandom.h"
#include "table/DDZPortraitSprite.h"
#include "table/TurnMarks.h"

namespace {

constexpr int kBottom = 3;

// The seats whose turn frame shows.
std::vector<int> seatsWithTurnFrame(const TableProbe& probe) {
    std::vector<int> seats;
    for (int seat = 0; seat < 4; ++seat) {
        LayerColor* frame = probe.getTurnMarks().getTurnFrame(seat);
        if (frame && frame->isVisible()) seats.push_back(seat);
    }
    return seats;
}

// The seat that led the deal's first trick, read from what lies on the felt before anyone
// answered it: the human's lead prompt, or the one computer seat with cards out.
int seatOfFirstLead(const TableProbe& probe) {
    if (probe.isHumanTurn() && probe.getPlayState() == PlayState::Lead) return kBottom;
    int found = -1;
    for (int seat = 0; seat < 3; ++seat)
        if (!probe.getPlayedSprites(seat).empty()) found = found < 0 ? seat : -2;
    return found;
}

class TableMarksTest : public ::testing::Test {
protected:
    void SetUp() override { GameRandom::shared().seed(seed); }

    uint64_t seed = 7;
    TableBench bench;
};

}  // namespace

TEST_F(TableMarksTest, TheLeaderIsMarkedAtTheStartAndTheMarkGoesAfterAMoment) {
    bench.start();
    const TableProbe probe = bench.probe();
    EXPECT_EQ(probe.getTurnMarks().getLeaderLabel(), nullptr);
    ASSERT_TRUE(bench.dealHand());
    // The first lead comes at once (no pause in the bench): the label is up with it.
    ASSERT_TRUE(bench.pumpUntil([&probe] { return probe.getTurnMarks().getLeaderLabel() != nullptr; }, 0.0));
    const TurnMarks& marks = probe.getTurnMarks();
    EXPECT_EQ(marks.getLeaderLabel()->getString(), TurnMarks::kLeaderText);
    EXPECT_TRUE(marks.getLeaderLabel()->isVisible());
    EXPECT_EQ(marks.getLeaderSeat(), seatOfFirstLead(probe));
    EXPECT_EQ(marks.getTurnSeat(), marks.getLeaderSeat());
    Node* portrait = probe.getPortrait(marks.getLeaderSeat());
    EXPECT_EQ(marks.getLeaderLabel()->getParent(), portrait);
    // Still there a moment later, gone after it; nothing else brings it back in the deal.
    bench.pump(TurnMarks::kLeaderSeconds - 0.1);
    EXPECT_NE(marks.getLeaderLabel(), nullptr);
    bench.pump(0.2);
    EXPECT_EQ(marks.getLeaderLabel(), nullptr);
    for (const auto& child : portrait->getChildren()) {
        auto* label = dynamic_cast<Label*>(child.get());
        EXPECT_FALSE(label && label->getString() == TurnMarks::kLeaderText);
    }
}

// A whole deal: whenever the human is to move the mark is on the human's seat and only there;
// each seat that runs out of cards gets its place at its portrait in the order they went out,
// and the badges stay while the result is up; no turn mark is left at the end.
TEST_F(TableMarksTest, OverAWholeDealTheTurnMarkFollowsTheTurnAndTheBadgesTheOrderOut) {
    bench.start();
    ASSERT_TRUE(bench.dealHand());
    const TableProbe probe = bench.probe();
    int humanTurns = 0;
    std::vector<int> outSoFar;
    for (int turns = 0; turns < 400; ++turns) {
        ASSERT_TRUE(bench.waitForHumanTurnOrResult());
        if (probe.isResultShown()) break;
        ++humanTurns;
        EXPECT_EQ(probe.getTurnMarks().getTurnSeat(), kBottom);
        EXPECT_EQ(seatsWithTurnFrame(probe), std::vector<int>{kBottom});
        // Badges so far: each seat without cards has one, the others none.
        for (int seat = 0; seat < 4; ++seat) {
            const DDZPlayer* player =
                DDZPlayerMgr::getInstance()->getPlayer(static_cast<PlayerPosition>(seat));
            EXPECT_EQ(probe.getTurnMarks().getPlaceBadge(seat) != nullptr, player->handCards.empty()) << seat;
        }
        bench.playHumanTurn();
    }
    ASSERT_TRUE(probe.isResultShown());
    EXPECT_GT(humanTurns, 0);
    EXPECT_TRUE(seatsWithTurnFrame(probe).empty());
    EXPECT_EQ(probe.getTurnMarks().getTurnSeat(), -1);

    const DealOutcome& outcome = probe.getOutcome();
    ASSERT_GE(outcome.outOrder.size(), 2u);
    bench.pump(DDZGameLayer::kResultDelay + 0.1);
    ASSERT_NE(bench.resultDialog(), nullptr);
    for (int seat = 0; seat < 4; ++seat) {
        const auto place =
            std::find(outcome.outOrder.begin(), outcome.outOrder.end(), static_cast<PlayerPosition>(seat));
        Label* badge = probe.getTurnMarks().getPlaceBadge(seat);
        if (place == outcome.outOrder.end()) {
            EXPECT_EQ(badge, nullptr) << seat;
            continue;
        }
        ASSERT_NE(badge, nullptr) << seat;
        EXPECT_TRUE(badge->isVisible());
        EXPECT_EQ(badge->getParent(), probe.getPortrait(seat));
        EXPECT_EQ(badge->getString(),
                  TurnMarks::placeText(static_cast<int>(place - outcome.outOrder.begin()) + 1));
    }
}

TEST(TurnMarksText, PlacesAreNamedAsTheGameNamesThem) {
    const std::pair<int, std::string> cases[] = {{1, "头游"}, {2, "二游"}, {3, "三游"}, {4, ""}, {0, ""}};
    for (const auto& [place, text] : cases) EXPECT_EQ(TurnMarks::placeText(place), text) << place;
}

// The next deal is led by the seat that went out first (after a single or a standoff), else by a
// seat drawn at random: the table shows the match's choice, whichever it is.
TEST_F(TableMarksTest, TheNextDealsLeaderMarkFollowsTheMatchsChoice) {
    bench.start();
    ASSERT_TRUE(bench.dealHand());
    ASSERT_TRUE(bench.playToResult());
    const DealOutcome outcome = bench.probe().getOutcome();
    bench.pump(DDZGameLayer::kResultDelay + 0.1);
    ASSERT_NE(bench.resultDialog(), nullptr);
    bench.resultDialog()->onMenuItemCancel(nullptr);
    bench.pump(0.3);
    bench.pump(0.3);
    ASSERT_TRUE(bench.dealHand());
    const TableProbe next = bench.probe();
    ASSERT_TRUE(bench.pumpUntil([&next] { return next.getTurnMarks().getLeaderSeat() >= 0; }, 0.0));
    const PlayResult result = DDZJudge::getInstance()->getPlayResult();
    EXPECT_EQ(next.getTurnMarks().getLeaderSeat(), seatOfFirstLead(next));
    if (result == PlayResult::Single || result == PlayResult::Standoff) {
        EXPECT_EQ(next.getTurnMarks().getLeaderSeat(), static_cast<int>(outcome.firstOut));
    }
}
