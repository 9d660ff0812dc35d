/*
 * Checks that a ledger finds each card of the master set exactly once across several piles, and
 * that the set itself is complete. Each test starts from a correct split into two piles and spoils
 * one thing.
 */
#include <gtest/gtest.h>

#include "rules/CardLedger.h"
#include "rules/DDZCardMgr.h"

namespace {

class CardLedgerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mgr.initCardSet();
        const auto& all = mgr.getMasterCards();
        // The two piles hold pointers to the manager's own cards, so together they cover the set
        // with no copies. The manager has to outlive them.
        first.assign(all.begin(), all.begin() + 50);
        second.assign(all.begin() + 50, all.end());
    }
    DDZCardMgr mgr;
    std::vector<DDZCard*> first;
    std::vector<DDZCard*> second;
};

TEST_F(CardLedgerTest, EveryCardOnceIsAccounted) {
    EXPECT_TRUE(CardLedger::checkAccounted(mgr.getMasterCards(), {&first, &second}).ok);
}

TEST_F(CardLedgerTest, ACardInTwoPlacesIsReported) {
    // The card also stays in the second pile. The problem text names piles by their position in
    // the list passed in, hence 0 and 1.
    first.push_back(second.front());
    const auto result = CardLedger::checkAccounted(mgr.getMasterCards(), {&first, &second});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.problem.find("places 0 and 1"), std::string::npos) << result.problem;
}

TEST_F(CardLedgerTest, ACardTwiceInOnePlaceIsReported) {
    second.push_back(second.front());
    EXPECT_FALSE(CardLedger::checkAccounted(mgr.getMasterCards(), {&first, &second}).ok);
}

TEST_F(CardLedgerTest, AMissingCardIsReported) {
    second.pop_back();
    const auto result = CardLedger::checkAccounted(mgr.getMasterCards(), {&first, &second});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.problem.find("nowhere"), std::string::npos);
}

TEST_F(CardLedgerTest, AForeignCardIsReported) {
    // A separate object that is not in the master set.
    DDZCard stranger(CardSuit::Suit0, 5, CardOwner::Shoe);
    second.push_back(&stranger);
    EXPECT_FALSE(CardLedger::checkAccounted(mgr.getMasterCards(), {&first, &second, nullptr}).ok);
}

TEST_F(CardLedgerTest, CompositionNeedsTheFullSet) {
    EXPECT_TRUE(CardLedger::checkComposition(mgr.getMasterCards()).ok);
    EXPECT_FALSE(CardLedger::checkComposition(first).ok);
    std::vector<DDZCard*> doubled = mgr.getMasterCards();
    // The number of cards is unchanged, so counting alone would not notice the repeat.
    doubled[0] = doubled[1];
    EXPECT_FALSE(CardLedger::checkComposition(doubled).ok);
}

}  // namespace
