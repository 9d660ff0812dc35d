// A table resized in the middle of a deal: what the player sees matches a table built at that
// size with the same deal, and the deal itself notices nothing.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "TableBench.h"
#include "engine/widgets/Menu.h"
#include "match/PlayerPosition.h"
#include "rules/GameRandom.h"
#include "table/DDZPortraitSprite.h"

namespace {

constexpr std::uint64_t kSeed = 11;

struct PlacedNode {
    std::string kind;
    Rect box;
};

// The visible nodes with their screen boxes, in drawing order; nodes that move on their own
// (an animation under way) and what hangs from them are left out.
void collect(Node& node, std::vector<PlacedNode>& placed) {
    if (!node.isVisible() || node.getNumberOfRunningActions() > 0) return;
    const Size size = node.getContentSize();
    const Vec2 low = node.convertToWorldSpace(Vec2(0.0f, 0.0f));
    const Vec2 high = node.convertToWorldSpace(Vec2(size.width, size.height));
    placed.push_back({typeid(node).name(), Rect(low, Size(high.x - low.x, high.y - low.y))});
    for (const auto& child : node.getChildren()) collect(*child, placed);
}

std::vector<PlacedNode> placedNodes(TableBench& bench) {
    std::vector<PlacedNode> placed;
    collect(*bench.scene(), placed);
    return placed;
}

// A seeded deal up to the human's first turn in a window of size `window`: given to the window
// before the table is built, or once the hand is dealt and the deal under way.
std::vector<PlacedNode> playToFirstTurn(Size window, bool resizeDuringTheDeal) {
    GameRandom::shared().seed(kSeed);
    TableBench bench;
    if (!resizeDuringTheDeal) {
        // Built at that size: the window has it before the table exists.
        bench.backend().injectResize(static_cast<int>(window.width), static_cast<int>(window.height));
        bench.pump();
    }
    bench.start();
    EXPECT_TRUE(bench.dealHand());
    if (resizeDuringTheDeal)
        bench.backend().injectResize(static_cast<int>(window.width), static_cast<int>(window.height));
    EXPECT_TRUE(bench.waitForHumanTurnOrResult());
    bench.pump(3.0);
    return placedNodes(bench);
}

Vec2 topPortraitPlace(const TableProbe& probe) {
    const Node* portrait = probe.getPortrait(static_cast<int>(PlayerPosition::Top));
    return portrait->getPosition();
}

class TableRelayoutTest : public ::testing::TestWithParam<Size> {};

TEST_P(TableRelayoutTest, AResizedDealLooksLikeOneDealtAtThatSize) {
    const std::vector<PlacedNode> resized = playToFirstTurn(GetParam(), true);
    const std::vector<PlacedNode> fresh = playToFirstTurn(GetParam(), false);
    ASSERT_EQ(resized.size(), fresh.size());
    EXPECT_GT(fresh.size(), 40u);
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(resized[i].kind, fresh[i].kind) << "node " << i;
        EXPECT_NEAR(resized[i].box.origin.x, fresh[i].box.origin.x, 0.5f)
            << "node " << i << " " << fresh[i].kind;
        EXPECT_NEAR(resized[i].box.origin.y, fresh[i].box.origin.y, 0.5f)
            << "node " << i << " " << fresh[i].kind;
        EXPECT_NEAR(resized[i].box.size.width, fresh[i].box.size.width, 0.5f) << "node " << i;
        EXPECT_NEAR(resized[i].box.size.height, fresh[i].box.size.height, 0.5f) << "node " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TableRelayoutTest,
                         ::testing::Values(Size(1600, 1200), Size(1900, 600), Size(720, 1280)));

// The hand, a raised card, the plays on the felt and the buttons stay as they were; the deal
// then plays to its end as any other.
TEST(TableRelayoutStateTest, TheDealGoesOnWithItsStateThroughResizes) {
    GameRandom::shared().seed(kSeed);
    TableBench bench;
    bench.start();
    ASSERT_TRUE(bench.dealHand());
    ASSERT_TRUE(bench.waitForHumanTurnOrResult());
    ASSERT_TRUE(bench.isHumanTurn());
    TableProbe probe = bench.probe();
    const std::size_t handSize = probe.getHandSprites().size();
    DDZCardSprite* raised = probe.getHandSprites().front();
    bench.layer()->selectHandCard(raised);
    bench.pump();
    ASSERT_EQ(probe.getSelectedSprites().size(), 1u);
    const float raisedY = raised->getPositionY();
    const Vec2 topPortraitBefore = topPortraitPlace(probe);

    bench.backend().injectResize(720, 1280);
    bench.pump();
    bench.backend().injectResize(1600, 1200);
    bench.pump();

    EXPECT_EQ(probe.getHandSprites().size(), handSize);
    ASSERT_EQ(probe.getSelectedSprites().size(), 1u);
    EXPECT_EQ(probe.getSelectedSprites().front(), raised);
    EXPECT_FLOAT_EQ(raised->getPositionY(), raisedY) << "the hand hangs from the bottom edge";
    EXPECT_TRUE(bench.isHumanTurn());
    EXPECT_TRUE(probe.getPlayMenu()->isVisible());
    // The top seat follows the top edge: 640.5 - 480 higher than in the 854 x 480 window.
    const Vec2 topPortraitAfter = topPortraitPlace(probe);
    EXPECT_NEAR(topPortraitAfter.y - topPortraitBefore.y, 640.5f - 480.0f, 0.01f);
    EXPECT_NEAR(probe.getPlayAnchor(static_cast<int>(PlayerPosition::Top)).y,
                bench.engine().getDirector().getVisibleSize().height - 15.0f - 5.0f -
                    probe.getPortrait(static_cast<int>(PlayerPosition::Top))->getContentSize().height * 0.5f,
                0.01f);
    // Whatever a seat has on the felt sits at its anchor.
    for (int seat = 0; seat < 3; ++seat) {
        const auto& played = probe.getPlayedSprites(seat);
        if (played.empty()) continue;
        EXPECT_NEAR(played.front()->getPositionY(), probe.getPlayAnchor(seat).y, 0.01f) << "seat " << seat;
    }
    ASSERT_TRUE(bench.playToResult());
    EXPECT_TRUE(probe.isResultShown());

    // The result dialog open: its dim covers the new visible area, and what sat in the middle
    // of the screen (the panel, its light) sits in the middle of the new one.
    bench.pump(3.0);
    ResultDialog* dialog = bench.resultDialog();
    ASSERT_NE(dialog, nullptr);
    const Size before = bench.engine().getDirector().getVisibleSize();
    std::vector<Node*> centred;
    for (const auto& child : dialog->getChildren())
        if (child->getPosition() == Vec2(before.width / 2, before.height / 2)) centred.push_back(child.get());
    ASSERT_FALSE(centred.empty());
    bench.backend().injectResize(720, 1280);
    bench.pump();
    const Size after = bench.engine().getDirector().getVisibleSize();
    EXPECT_EQ(dialog->getContentSize(), after);
    for (Node* node : centred) EXPECT_EQ(node->getPosition(), Vec2(after.width / 2, after.height / 2));
}

}  // namespace
