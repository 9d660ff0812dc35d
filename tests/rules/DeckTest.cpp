/*
 * Checks the two-deck card set from building through dealing, refilling and sorting. Each fixture
 * test works on its own manager with a freshly built set, while the random source is shared by the
 * whole process, so the tests that check a deal seed it first. Hands and shoe hold pointers to the
 * cards in the master list, so comparing lists checks the identity of cards and not just their
 * score and suit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "rules/CardLedger.h"
#include "rules/CardList.h"
#include "rules/CardScore.h"
#include "rules/DDZCardMgr.h"
#include "rules/DDZJokerCard.h"
#include "rules/GameRandom.h"

namespace {

// Turns a hand into its sorted positions in the master list. The search compares pointers, so the
// two copies of one card, 54 places apart, stay distinct. A pointer that is not in the list yields
// the list's size, 108 here, which no pinned hand contains.
std::vector<int> masterIndices(const DDZCardMgr& mgr, const std::vector<DDZCard*>& hand) {
    const auto& master = mgr.getMasterCards();
    std::vector<int> indices;
    for (const DDZCard* card : hand) {
        indices.push_back(static_cast<int>(std::find(master.begin(), master.end(), card) - master.begin()));
    }
    std::sort(indices.begin(), indices.end());
    return indices;
}

class DeckTest : public ::testing::Test {
protected:
    // Runs before each TEST_F body on a new fixture object, so a shoe emptied by one test does not
    // reach the next.
    void SetUp() override { mgr.initCardSet(); }
    DDZCardMgr mgr;
};

TEST(CardTest, ConstructorStoresValuesAndZeroReplaceScore) {
    DDZCard card(CardSuit::Suit2, 14, CardOwner::Unassigned);
    EXPECT_EQ(card.getScore(), 14);
    EXPECT_EQ(card.getSuit(), CardSuit::Suit2);
    EXPECT_EQ(card.getOwner(), CardOwner::Unassigned);
    EXPECT_EQ(card.getReplaceScore(), 0);
}

TEST(CardTest, JokersCarryTheirOwnScoreAsReplaceScore) {
    DDZJokerCard big(JokerClassify::Big);
    DDZJokerCard small(JokerClassify::Small);
    EXPECT_EQ(big.getScore(), 65535);
    EXPECT_EQ(big.getReplaceScore(), 65535);
    EXPECT_EQ(big.getSuit(), CardSuit::BigJoker);
    EXPECT_EQ(small.getScore(), 65534);
    EXPECT_EQ(small.getReplaceScore(), 65534);
    EXPECT_EQ(small.getSuit(), CardSuit::SmallJoker);
    EXPECT_EQ(big.getOwner(), CardOwner::Unassigned);
}

TEST_F(DeckTest, BuildsTwoDecksInBuildingOrder) {
    const auto& shoe = mgr.getShoeCards();
    ASSERT_EQ(shoe.size(), 108u);
    EXPECT_EQ(mgr.getMasterCards(), shoe);
    for (int deck = 0; deck < 2; ++deck) {
        const int base = deck * 54;
        for (int score = 3; score <= 15; ++score) {
            for (int suit = 0; suit < 4; ++suit) {
                // Within a deck the cards go by score, then by suit, with the two jokers last. For
                // the second deck, score 15 and suit 3 this gives 54 + 12 * 4 + 3 = 105, just
                // before the jokers at 106 and 107.
                const DDZCard* card = shoe[static_cast<size_t>(base + (score - 3) * 4 + suit)];
                EXPECT_EQ(card->getScore(), score);
                EXPECT_EQ(card->getSuit(), static_cast<CardSuit>(suit));
            }
        }
        EXPECT_EQ(shoe[static_cast<size_t>(base + 52)]->getScore(), CardScore::kSmallJoker);
        EXPECT_EQ(shoe[static_cast<size_t>(base + 53)]->getScore(), CardScore::kBigJoker);
    }
    for (const DDZCard* card : shoe) EXPECT_EQ(card->getOwner(), CardOwner::Shoe);
    EXPECT_TRUE(CardLedger::checkComposition(mgr.getMasterCards()).ok);
}

TEST_F(DeckTest, InitCardSetTwiceCreatesNoSecondSet) {
    // Plain auto makes this a copy. A reference would follow the manager's list and the comparison
    // below could not fail.
    const auto before = mgr.getMasterCards();
    mgr.initCardSet();
    EXPECT_EQ(mgr.getMasterCards(), before);
    EXPECT_EQ(mgr.getShoeCards(), before);
}

TEST_F(DeckTest, FourHandsCoverEveryCardOnceAndTheLastIsTheRemainder) {
    GameRandom::shared().seed(99);
    std::vector<std::vector<DDZCard*>> hands;
    for (int seat = 0; seat < 4; ++seat) hands.push_back(mgr.getHandCards());
    for (const auto& hand : hands) {
        EXPECT_EQ(hand.size(), 27u);
        EXPECT_TRUE(CardList::isSortedByScore(hand));
    }
    // The shoe still lists the 27 cards of the last seat.
    std::vector<DDZCard*> shoe = mgr.getShoeCards();
    // Both lists are sorted by address, because the hand comes back in score order and the shoe
    // does not have to. After that, equality means the same 27 cards.
    std::vector<DDZCard*> last = hands[3];
    std::sort(shoe.begin(), shoe.end());
    std::sort(last.begin(), last.end());
    EXPECT_EQ(shoe, last);
    // Once 27 or fewer remain, every further hand is that same remainder.
    std::vector<DDZCard*> fifth = mgr.getHandCards();
    std::sort(fifth.begin(), fifth.end());
    EXPECT_EQ(fifth, last);
    EXPECT_EQ(mgr.getShoeCards().size(), 27u);
    const auto result =
        CardLedger::checkAccounted(mgr.getMasterCards(), {&hands[0], &hands[1], &hands[2], &hands[3]});
    EXPECT_TRUE(result.ok) << result.problem;
}

TEST_F(DeckTest, CleanRefillsTheShoeWithTheSameCards) {
    GameRandom::shared().seed(5);
    for (int seat = 0; seat < 3; ++seat) mgr.getHandCards();
    EXPECT_EQ(mgr.getShoeCards().size(), 27u);
    mgr.clean();
    EXPECT_EQ(mgr.getShoeCards(), mgr.getMasterCards());
    // Takes one hand out again so that resetCardSet has something to restore. The comparison is
    // ordered, so the building order must come back too.
    mgr.getHandCards();
    mgr.resetCardSet();
    EXPECT_EQ(mgr.getShoeCards(), mgr.getMasterCards());
}

TEST_F(DeckTest, JokersSortAfterOrdinaryCardsSmallBeforeBig) {
    // Starts from the reverse of the building order so that the sort has work to do. The 104
    // ordinary cards then fill 0 to 103, with a two at 103, followed by two small and two big
    // jokers.
    std::vector<DDZCard*> cards = mgr.getMasterCards();
    std::reverse(cards.begin(), cards.end());
    CardList::sortByScore(cards);
    EXPECT_EQ(cards[104]->getScore(), CardScore::kSmallJoker);
    EXPECT_EQ(cards[105]->getScore(), CardScore::kSmallJoker);
    EXPECT_EQ(cards[106]->getScore(), CardScore::kBigJoker);
    EXPECT_EQ(cards[103]->getScore(), CardScore::kTwo);
}

// The dealt order is part of the game's behaviour: a seed must always give the same four hands.
TEST_F(DeckTest, SeedsPinTheWholeDeal) {
    // Each number is a position in the master list, in seat order. In the first deal the last seat
    // ends with 104, 105 and 106: two twos of the second deck (54 + 50 and 54 + 51) and its small
    // joker (54 + 52).
    struct Pinned {
        uint64_t seed;
        std::vector<std::vector<int>> hands;
    };
    const std::vector<Pinned> pinned = {
        {1,
         {{3,  4,  5,  8,  12, 15, 17, 19, 23, 25, 29, 45,  51, 52,
           60, 63, 64, 66, 71, 73, 77, 79, 82, 86, 98, 100, 102},
          {6,  9,  21, 28, 30, 31, 34, 36, 37, 39, 41,  42,  54, 56,
           59, 68, 69, 70, 76, 80, 81, 92, 96, 99, 101, 103, 107},
          {1,  2,  7,  10, 11, 14, 18, 20, 22, 26, 35, 38, 40, 43,
           46, 47, 49, 53, 55, 57, 61, 65, 67, 87, 89, 90, 94},
          {0,  13, 16, 24, 27, 32, 33, 44, 48, 50, 58,  62,  72, 74,
           75, 78, 83, 84, 85, 88, 91, 93, 95, 97, 104, 105, 106}}},
        {20261223,
         {{10, 12, 14, 17, 21, 22, 34, 35, 43, 45, 48, 49, 52, 54,
           55, 61, 71, 73, 74, 77, 79, 80, 88, 92, 96, 99, 100},
          {0,  2,  5,  7,  9,  13, 18, 19, 27, 30, 32,  44,  47, 50,
           53, 56, 57, 58, 59, 65, 78, 95, 97, 98, 103, 105, 106},
          {3,  11, 15, 23, 25, 26, 29, 31, 33, 38, 39, 40, 51, 62,
           63, 67, 69, 70, 75, 76, 81, 83, 84, 85, 91, 93, 94},
          {1,  4,  6,  8,  16, 20, 24, 28, 36, 37,  41,  42,  46, 60,
           64, 66, 68, 72, 82, 86, 87, 89, 90, 101, 102, 104, 107}}},
    };
    for (const Pinned& pin : pinned) {
        SCOPED_TRACE(pin.seed);
        // Four hands leave 27 cards in the shoe, so the next seed needs a full shoe in building
        // order before it can reproduce its pinned deal.
        mgr.resetCardSet();
        GameRandom::shared().seed(pin.seed);
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(masterIndices(mgr, mgr.getHandCards()), pin.hands[static_cast<size_t>(seat)])
                << "seat " << seat;
        }
    }
}

TEST(DeckSingletonTest, GetInstanceIsOneManager) {
    DDZCardMgr* mgr = DDZCardMgr::getInstance();
    EXPECT_EQ(mgr, DDZCardMgr::getInstance());
    // The instance outlives this test. The count stays 108 even if it was set up before, because a
    // repeated initCardSet adds no cards.
    mgr->initCardSet();
    EXPECT_EQ(mgr->getMasterCards().size(), 108u);
}

}  // namespace
