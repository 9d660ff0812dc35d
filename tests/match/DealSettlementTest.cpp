/*
 * Tests the arithmetic that turns a deal's figures into money. The stake, base times multiple, is
 * positive for a winner and negative for a loser; the seat's cbute is added, and the sum is
 * divided by a divisor that depends on the result. settleDeal then applies this amount to the
 * human's balance within its limits, while seatSettlementAmount gives the bare amount for a seat.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "match/DealSettlement.h"

// None divides by 1, so a deal without a result still has a usable divisor.
TEST(DealSettlementTest, DivisorByResult) {
    EXPECT_EQ(settlementDivisor(PlayResult::Couple), 1);
    EXPECT_EQ(settlementDivisor(PlayResult::Single), 2);
    EXPECT_EQ(settlementDivisor(PlayResult::Standoff), 3);
    EXPECT_EQ(settlementDivisor(PlayResult::None), 1);
}

TEST(DealSettlementTest, SettlesTheHumansBalance) {
    const struct {
        const char* name;
        int balance;
        bool won;
        int cbute, base, multiple;
        PlayResult result;
        // The amount before the balance is limited. A loss of 19200 from a balance of 100 is still
        // reported as -19200, though the balance only drops to 0.
        int signedAmount;
        int newBalance;
        // True needs both a win and an amount above zero. A win whose charges eat up the stake, 15
        // - 15 = 0, is headed as a loss, and a loss that rewards turn into +15 stays one.
        bool headingWon;
    } cases[] = {
        {"couple won, no bombs", 1000, true, 0, 15, 1, PlayResult::Couple, 15, 1015, true},
        {"single won truncates", 1000, true, 0, 15, 1, PlayResult::Single, 7, 1007, true},
        {"standoff won truncates", 1000, true, 0, 15, 1, PlayResult::Standoff, 5, 1005, true},
        {"couple lost", 1000, false, 0, 15, 1, PlayResult::Couple, -15, 985, false},
        {"both teams bombed", 1000, true, 0, 15, 4, PlayResult::Couple, 60, 1060, true},
        {"reward adds before dividing", 1000, true, 18, 72, 4, PlayResult::Single, 153, 1153, true},
        {"a charge deepens a loss, truncated toward zero", 1000, false, -6, 15, 1, PlayResult::Standoff, -7,
         993, false},
        {"the team's own bombs soften a loss", 1000, false, 18, 15, 8, PlayResult::Couple, -102, 898, false},
        {"won with nothing left heads as a loss", 1000, true, -15, 15, 1, PlayResult::Couple, 0, 1000, false},
        {"charges larger than the stake lower a win", 1000, true, -18, 15, 1, PlayResult::Single, -1, 999,
         false},
        {"charges on a loss never raise the balance", 1000, false, -18, 15, 1, PlayResult::Couple, -33, 967,
         false},
        {"rewards larger than the stake raise a loss", 1000, false, 30, 15, 1, PlayResult::Couple, 15, 1015,
         false},
        {"loss never goes below zero", 100, false, 0, 1200, 16, PlayResult::Couple, -19200, 0, false},
        {"loss to exactly zero", 15, false, 0, 15, 1, PlayResult::Couple, -15, 0, false},
        {"a damaged negative balance is lifted to zero", -50, true, 0, 15, 1, PlayResult::Couple, 15, 0,
         true},
        {"no overflow near the top", INT_MAX - 5, true, 0, 1200, 256, PlayResult::Couple, 307200, INT_MAX,
         true},
    };
    // The new balance is held between 0 and INT_MAX. Adding 307200 to INT_MAX - 5 would overflow
    // an int, so the sum has to be limited without wrapping.
    for (const auto& entry : cases) {
        const DealSettlement settled =
            settleDeal(entry.balance, entry.won, entry.cbute, entry.base, entry.multiple, entry.result);
        EXPECT_EQ(settled.signedAmount, entry.signedAmount) << entry.name;
        EXPECT_EQ(settled.amount, std::abs(entry.signedAmount)) << entry.name;
        EXPECT_EQ(settled.balance, entry.newBalance) << entry.name;
        EXPECT_EQ(settled.headingWon, entry.headingWon) << entry.name;
    }
}

// The charge is added before the division, and the quotient drops its fraction toward zero: (60 -
// 6) / 2 = 27, and (15 - 100) / 3 gives -28, not -29.
TEST(DealSettlementTest, OtherSeatsUseTheSameFormula) {
    EXPECT_EQ(seatSettlementAmount(true, -6, 15, 4, PlayResult::Single), 27);
    EXPECT_EQ(seatSettlementAmount(false, -6, 15, 4, PlayResult::Single), -33);
    EXPECT_EQ(seatSettlementAmount(true, 18, 15, 4, PlayResult::Standoff), 26);
    EXPECT_EQ(seatSettlementAmount(false, 18, 15, 4, PlayResult::Standoff), -14);
    EXPECT_EQ(seatSettlementAmount(true, -100, 15, 1, PlayResult::Standoff), -28);
}
