/*
 * Checks how the gold balance is read, changed and settled after a deal. Amounts go in through the
 * profile service, and results are compared both with what it returns and with the raw number in
 * the store. Starting balances are often put straight into the store, which allows values the
 * service would not write itself. Reopening the file in between shows that a result was saved and
 * not just held in memory.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "ProfileFileTest.h"
#include "match/DealOutcome.h"
#include "match/DealSettlement.h"
#include "profile/StoredKeys.h"

namespace {

using P = PlayerPosition;

class GoldTest : public ProfileFileTest {
protected:
    // Reads past the service, so its clamping of negative balances can't hide a wrong stored
    // value. The -1 marks a missing key, as the service stores no negative balance.
    int storedGold() const { return store->getInt(StoredKeys::kTotalScore, -1); }
};

// Each reader's default stands in for a balance never written; a stored 0 is a balance, not a
// missing one (the home screen refills exactly that).
TEST_F(GoldTest, EachReadersDefaultAppliesOnlyWhileNoBalanceIsStored) {
    const int defaults[] = {
        StoredKeys::kTotalScoreDefaultHomeInit,      StoredKeys::kTotalScoreDefaultHomeLabel,
        StoredKeys::kTotalScoreDefaultRoomEntry,     StoredKeys::kTotalScoreDefaultSignIn,
        StoredKeys::kTotalScoreDefaultTablePortrait, StoredKeys::kTotalScoreDefaultSettlement};
    // The defaults differ, so this also shows that reading doesn't store the fallback: a first
    // read that saved its 0 would make the sign-in read return 0 instead of 5000.
    for (int fallback : defaults) EXPECT_EQ(profile->getGold(fallback), fallback);
    profile->setGold(0);
    for (int fallback : defaults) EXPECT_EQ(profile->getGold(fallback), 0) << "default " << fallback;
}

TEST_F(GoldTest, ANegativeBalanceIsStoredAsZero) {
    profile->setGold(-5);
    EXPECT_EQ(storedGold(), 0);
}

TEST_F(GoldTest, AddingSaturatesAtZeroAndAtTheLargestBalance) {
    // Sums must be worked out wider than int: INT_MAX - 10 + 100 would overflow. The amount must
    // not be narrowed first either, since the low 32 bits of 2^40 are all zero and 50 would stay
    // 50. A negative start is raised to 0 before adding, so -70 and 20 give 20, not 0.
    const struct {
        const char* name;
        int before;
        std::int64_t amount;
        int after;
    } cases[] = {
        {"a reward", 1000, 500, 1500},
        {"a charge", 1000, -400, 600},
        {"a charge to exactly zero", 400, -400, 0},
        {"a charge larger than the balance", 300, -1000, 0},
        {"nothing taken from nothing", 0, -1, 0},
        {"a reward past the top", INT_MAX - 10, 100, INT_MAX},
        {"a reward at the top", INT_MAX, 1, INT_MAX},
        {"amounts wider than a balance", 50, std::int64_t{1} << 40, INT_MAX},
        {"charges wider than a balance", 50, -(std::int64_t{1} << 40), 0},
        {"a damaged negative balance counts as zero", -70, 20, 20},
        {"a damaged negative balance charged stays at zero", -70, -20, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set through the store because setGold() would turn -70 into 0 before the case began.
        store->setInt(StoredKeys::kTotalScore, c.before);
        EXPECT_EQ(profile->addGold(c.amount, -1), c.after);
        EXPECT_EQ(storedGold(), c.after);
    }
}

TEST_F(GoldTest, AddingToABalanceNeverWrittenStartsFromTheGivenDefault) {
    // The sign-in default is 5000, so 5000 + 1200 gives 6200.
    EXPECT_EQ(profile->addGold(1200, StoredKeys::kTotalScoreDefaultSignIn), 6200);
    reopen();
    EXPECT_EQ(storedGold(), 6200);
}

struct SettleCase {
    const char* name;
    int before;
    DealOutcome outcome;
    int after;
};

TEST_F(GoldTest, ASettledDealMovesTheBalanceByTheHumansAmountAndNeverBelowZero) {
    // The third and fourth figures multiply the fifth, and the result sets the divisor: 1 for
    // Couple, 2 for Single, 3 for Standoff. The side that went out first wins, so Bottom also
    // gains when Top leads the list. For the single, 15 x 2 x 2 / 2 = 30 is lost and 1000 becomes
    // 970.
    const SettleCase cases[] = {
        // (15 x 2 + 6) / 1
        {"won as a couple with a bomb reward", 1000,
         DealOutcome::fromFigures(PlayResult::Couple, {P::Bottom, P::Top}, 2, 1, 15, {0, 0, 0, 6}), 1036},
        // -(15 x 4) / 2
        {"lost as a single", 1000,
         DealOutcome::fromFigures(PlayResult::Single, {P::Left, P::Bottom, P::Right}, 2, 2, 15, {}), 970},
        // -(1200 x 16) / 1 from 20
        {"lost past zero", 20,
         DealOutcome::fromFigures(PlayResult::Couple, {P::Right, P::Left}, 4, 4, 1200, {}), 0},
        // (15 + 0) / 3, won by the partner
        {"won as a standoff by the partner", 1000,
         DealOutcome::fromFigures(PlayResult::Standoff, {P::Top, P::Left, P::Right}, 1, 1, 15, {}), 1005},
    };
    for (const SettleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Stops here on an undecided outcome, which would settle nothing and make the later checks
        // misleading.
        ASSERT_TRUE(c.outcome.decided);
        store->setInt(StoredKeys::kTotalScore, c.before);
        const DealSettlement settled = profile->settleDeal(c.outcome);
        // The signed amount is not cut to what the player had: "lost past zero" reports -19200
        // while the balance drops only from 20 to 0.
        EXPECT_EQ(settled.signedAmount, c.outcome.amountOf(P::Bottom));
        EXPECT_EQ(settled.balance, c.after);
        reopen();
        EXPECT_EQ(storedGold(), c.after) << "after reopening the file";
    }
}

TEST_F(GoldTest, ASettlementOnABalanceNeverWrittenStartsFromTheSettlementDefault) {
    const DealOutcome won = DealOutcome::fromFigures(PlayResult::Couple, {P::Bottom, P::Top}, 1, 1, 15, {});
    EXPECT_EQ(profile->settleDeal(won).balance, StoredKeys::kTotalScoreDefaultSettlement + 15);
    EXPECT_EQ(storedGold(), StoredKeys::kTotalScoreDefaultSettlement + 15);
}

// A deal stopped before anyone went out is worth nothing and leaves the file as it was.
TEST_F(GoldTest, AnUndecidedDealSettlesNothing) {
    // Undecided in three ways: nothing filled in, a result of None, and a Couple with nobody out.
    // The last two carry high figures, so a settlement by mistake would show clearly.
    const DealOutcome undecided[] = {
        DealOutcome{},
        DealOutcome::fromFigures(PlayResult::None, {P::Bottom}, 4, 4, 1200, {}),
        DealOutcome::fromFigures(PlayResult::Couple, {}, 4, 4, 1200, {}),
    };
    for (const DealOutcome& outcome : undecided) {
        const DealSettlement settled = profile->settleDeal(outcome);
        EXPECT_EQ(settled.signedAmount, 0);
        // The default is reported as the balance but not saved, as the missing key below confirms.
        EXPECT_EQ(settled.balance, StoredKeys::kTotalScoreDefaultSettlement);
        EXPECT_FALSE(store->hasKey(StoredKeys::kTotalScore));
    }
    store->setInt(StoredKeys::kTotalScore, 3000);
    EXPECT_EQ(profile->settleDeal(DealOutcome{}).balance, 3000);
    EXPECT_EQ(storedGold(), 3000);
}

}  // namespace
