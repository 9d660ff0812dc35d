// The hint button against the play button, over whole deals in every room: whatever the hint
// raises, after one press or several, is a follow that the play button accepts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableBench.h"
#include "engine/widgets/Menu.h"
#include "rules/DDZCard.h"
#include "rules/GameRandom.h"
#include "rules/PlayMode.h"

namespace {

// Plays whole deals on one bench, once per play mode, and answers each follow through the hint and
// play handlers, while leads go to the bench's own player. The play menu's visibility is the
// signal throughout: still visible after a hint means cards are raised, still visible after a play
// means the play was refused. Each deal must reach its result and close its dialog before the next
// can be dealt.
std::string describe(const std::vector<DDZCardSprite*>& sprites) {
    std::string text;
    for (const DDZCardSprite* sprite : sprites) {
        if (!text.empty()) text += ' ';
        text += std::to_string(sprite->getCard()->getScore());
    }
    return text;
}

class TableHintTest : public ::testing::TestWithParam<PlayMode> {};

TEST_P(TableHintTest, EverySuggestionIsAFollowThePlayButtonAccepts) {
    // Press counts come from their own generator, so drawing them takes nothing from the shared
    // one seeded for each deal.
    GameRandom presses(31 + static_cast<int>(GetParam()));
    TableBench bench;
    bench.start(GetParam());
    int suggestions = 0;
    const int deals = TableBench::scaled(8);
    for (int deal = 0; deal < deals; ++deal) {
        // Deal 0 seeds with 3, deal 1 with 104732, so a failing deal number can be replayed.
        GameRandom::shared().seed(static_cast<uint64_t>(deal) * 104729u + 3u);
        ASSERT_TRUE(bench.dealHand()) << "deal " << deal;
        for (int turns = 0; turns < 400; ++turns) {
            ASSERT_TRUE(bench.waitForHumanTurnOrResult()) << "deal " << deal;
            DDZGameLayer* table = bench.layer();
            const TableProbe probe(*table);
            if (probe.isResultShown()) break;
            if (probe.getPlayState() != PlayState::Follow) {
                bench.playHumanTurn();
                continue;
            }
            // One to three presses: each steps on to the next suggestion.
            for (int n = 1 + presses.below(3); n > 0 && probe.getPlayMenu()->isVisible(); --n)
                table->onShotCardMenuItemPrompt(nullptr);
            // Nothing to suggest: the hint has passed for the player.
            if (!probe.getPlayMenu()->isVisible()) continue;
            // Copied before the play, so the failure message can still list what the hint had
            // raised.
            const std::vector<DDZCardSprite*> raised = probe.getSelectedSprites();
            ASSERT_FALSE(raised.empty()) << "deal " << deal;
            table->onShotCardMenuItemShot(nullptr);
            ++suggestions;
            EXPECT_FALSE(probe.getPlayMenu()->isVisible())
                << "deal " << deal << ": the play button refused the hint " << describe(raised);
            // The check above does not stop the test, so a refused hint is passed here to let the
            // deal go on.
            if (probe.getPlayMenu()->isVisible()) table->onShotCardMenuItemPass(nullptr);
        }
        // Also fails when the 400 turns run out without a result.
        ASSERT_TRUE(bench.probe().isResultShown()) << "deal " << deal;
        ASSERT_TRUE(bench.waitForGameThread()) << "deal " << deal;
        // Long enough for the dialog, which comes about a second after the result.
        bench.pump(1.1);
        ResultDialog* dialog = bench.resultDialog();
        ASSERT_NE(dialog, nullptr) << "deal " << deal;
        // Cancel leaves this table, and the two pumps below carry the change to the next one.
        dialog->onMenuItemCancel(nullptr);
        bench.pump(0.3);
        bench.pump(0.3);
    }
    // Without this, a run that never met a playable hint would pass having checked nothing.
    EXPECT_GT(suggestions, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, TableHintTest,
                         ::testing::Values(PlayMode::Normal, PlayMode::HuoPin, PlayMode::QianBian,
                                           PlayMode::JingBao),
                         [](const auto& paramInfo) {
                             // Test names must be unique within the suite, so a mode added to the
                             // values needs its own case here; default already yields JingBao.
                             switch (paramInfo.param) {
                                 case PlayMode::Normal:
                                     return std::string("Normal");
                                 case PlayMode::HuoPin:
                                     return std::string("HuoPin");
                                 case PlayMode::QianBian:
                                     return std::string("QianBian");
                                 default:
                                     return std::string("JingBao");
                             }
                         });

}  // namespace
