/*
 * Checks the one-line report of a settled deal against its literal text. Each row's figures build
 * a DealOutcome, from which SettledDeal takes the amount of the Bottom seat, while the deal number
 * and the stored balance are passed in beside it. The whole line is compared, so a changed space
 * or word fails too.
 */
#include "app/SettledDeal.h"

#include <gtest/gtest.h>

#include <string>

#include "match/DealOutcome.h"

// The autoplay's deal line is read by scripts (the end-to-end check recomputes every amount from
// it), so its figures come from the match's outcome and its wording never drifts.
namespace {

struct LineCase {
    // Becomes the last part of the generated test's name, so GoogleTest needs it unique and free
    // of spaces and punctuation.
    const char* name;
    PlayResult result;
    std::vector<PlayerPosition> outOrder;
    int ownMultiple;
    int rivalMultiple;
    int humanCbute;
    // Printed as TotalScore just as it is given; the line does not work it out from the amount.
    int storedBalance;
    const char* line;
};

class SettledDealLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(SettledDealLineTest, TheLineCarriesTheOutcomesFiguresForTheHumanSeat) {
    const LineCase& c = GetParam();
    // The last of the four cbute entries is the one the line prints. In these rows its multiple is
    // the product of both sides' multiples: 1 and 4 give 4.
    const DealOutcome outcome = DealOutcome::fromFigures(c.result, c.outOrder, c.ownMultiple, c.rivalMultiple,
                                                         15, {0, 0, 0, c.humanCbute});
    const SettledDeal deal = SettledDeal::fromOutcome(3, c.storedBalance, outcome);
    EXPECT_EQ(deal.signedAmount, outcome.amountOf(PlayerPosition::Bottom));
    EXPECT_EQ(deal.formatLine(), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    EveryResult, SettledDealLineTest,
    testing::Values(
        LineCase{"CoupleWon",
                 PlayResult::Couple,
                 {PlayerPosition::Bottom, PlayerPosition::Top},
                 2,
                 1,
                 18,
                 10048,
                 "deal 3 settled: amount 48, TotalScore 10048 (won, couple, base 15, multiple 2, cbute 18)"},
        LineCase{"SingleLost",
                 PlayResult::Single,
                 {PlayerPosition::Left, PlayerPosition::Bottom, PlayerPosition::Right},
                 1,
                 4,
                 0,
                 9970,
                 "deal 3 settled: amount -30, TotalScore 9970 (lost, single, base 15, multiple 4, cbute 0)"},
        LineCase{
            "StandoffLostWithABombReward",
            PlayResult::Standoff,
            {PlayerPosition::Right, PlayerPosition::Bottom, PlayerPosition::Top},
            2,
            2,
            20,
            9986,
            "deal 3 settled: amount -13, TotalScore 9986 (lost, standoff, base 15, multiple 4, cbute 20)"}),
    [](const testing::TestParamInfo<LineCase>& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
