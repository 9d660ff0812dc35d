/*
 * Runs seeded random card selections through CardRules and checks properties that must hold
 * whatever was drawn, instead of expected results for fixed hands. The fixture builds two separate
 * card sets and sorts each into a pool; draw() then picks a selection that is mostly shaped like a
 * play. One test leads with a selection and feeds the accepted order back in. The other lets two
 * legal leads answer each other. Both run once per room, with a seed taken from the room, so a
 * failing round comes up again on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "rules/CardList.h"
#include "rules/CardRules.h"
#include "rules/DDZCardMgr.h"
#include "rules/GameRandom.h"

namespace {

// Properties every recognition must keep, over seeded random selections in every room.
class RulesPropertyTest : public ::testing::TestWithParam<PlayMode> {
protected:
    void SetUp() override {
        left.initCardSet();
        right.initCardSet();
        leftPool = sortedMaster(left);
        rightPool = sortedMaster(right);
    }

    // Sorts a copy of the pointer list, so the manager's own order is left alone.
    static std::vector<DDZCard*> sortedMaster(const DDZCardMgr& mgr) {
        std::vector<DDZCard*> pool = mgr.getMasterCards();
        CardList::sortByScore(pool);
        return pool;
    }

    // Only the presence of the variable counts, not its value; when it is set, each test does a
    // tenth of the rounds.
    static int rounds() { return std::getenv("QUILLMOOR_SANITIZED") != nullptr ? 300 : 3000; }

    // A handful of cards from a narrow band of ranks.
    static std::vector<DDZCard*> drawBand(GameRandom& random, const std::vector<DDZCard*>& pool) {
        // One to 15 cards come out of a window of 36 neighbours in the sorted pool. The pool must
        // hold more than 36 cards, or the range for low would be empty.
        const int size = 1 + random.below(15);
        const int low = random.below(static_cast<int>(pool.size()) - 36);
        std::vector<DDZCard*> band(pool.begin() + low, pool.begin() + low + 36);
        std::vector<DDZCard*> selection;
        for (int i = 0; i < size; ++i) {
            const int index = random.below(static_cast<int>(band.size()));
            selection.push_back(band[static_cast<size_t>(index)]);
            // Removing the picked card keeps the same pointer from being selected twice.
            band.erase(band.begin() + index);
        }
        return selection;
    }

    // Takes up to `count` unused cards of one score from the pool.
    static void takeScore(const std::vector<DDZCard*>& pool, std::vector<bool>& used, int score, int count,
                          std::vector<DDZCard*>& out) {
        // May deliver fewer cards than asked, or none, when the pool runs out of that score.
        // Callers rely on this and do not check.
        for (size_t i = 0; i < pool.size() && count > 0; ++i) {
            if (!used[i] && pool[i]->getScore() == score) {
                used[i] = true;
                out.push_back(pool[i]);
                --count;
            }
        }
    }

    // Mostly shaped like a play (groups, runs, bomb runs, jokers, three with a pair), sometimes with
    // a joker swapped in or added, sometimes plain noise.
    static std::vector<DDZCard*> draw(GameRandom& random, const std::vector<DDZCard*>& pool) {
        // Shared by every takeScore call of this draw, so a card taken for one group cannot turn
        // up again in another or as the added joker.
        std::vector<bool> used(pool.size(), false);
        std::vector<DDZCard*> out;
        const int kind = random.below(9);
        // Gives 5 to 10 groups for runs of singles, 3 to 6 for runs of pairs and 2 to 5 otherwise.
        const int groups = kind == 2   ? 5 + random.below(6)
                           : kind == 3 ? 3 + random.below(4)
                                       : 2 + random.below(4);
        // Keeps the last group at score 15 or below: with 5 groups start is 3 to 11, and 11 + 4 =
        // 15.
        const int start = 3 + random.below(std::max(1, 14 - groups));
        switch (kind) {
            case 0:
                takeScore(pool, used, 3 + random.below(13), 1, out);
                break;
            case 1:
                takeScore(pool, used, 3 + random.below(13), 2 + random.below(7), out);
                break;
            case 2:
            case 3:
            case 4: {
                // Kind 2 gives a run of singles, 3 a run of pairs and 4 a run of threes.
                const int size = kind - 1;
                for (int g = 0; g < groups; ++g) takeScore(pool, used, start + g, size, out);
                break;
            }
            case 5: {
                // Groups of 4 to 6 cards. Half of the time they all share one size; otherwise each
                // group draws its own, so uneven bomb runs are tried too.
                const int size = 4 + random.below(3);
                const bool even = random.below(2) == 0;
                for (int g = 0; g < groups + 1; ++g)
                    takeScore(pool, used, start + g, even ? size : 4 + random.below(3), out);
                break;
            }
            case 6: {
                // Three or four jokers, each picked at random from the two joker scores; a score
                // that has run out adds nothing.
                const int count = 3 + random.below(2);
                for (int j = 0; j < count; ++j) takeScore(pool, used, 65534 + random.below(2), 1, out);
                break;
            }
            case 7:
                takeScore(pool, used, start, 3, out);
                // The pair's score is 1 to 3 above the three, so the two groups never share a
                // rank.
                takeScore(pool, used, start + 1 + random.below(3), 2, out);
                break;
            default:
                // Leaves at once, so the noise selections skip the joker twist below.
                return drawBand(random, pool);
        }
        // 0 leaves the shape alone, 1 swaps a random card for a joker, and 2 or 3 add a joker. The
        // removed card stays marked as used and cannot come back.
        const int twist = random.below(4);
        if (twist == 1 && !out.empty()) {
            out.erase(out.begin() + random.below(static_cast<int>(out.size())));
        }
        if (twist >= 1) takeScore(pool, used, 65534 + random.below(2), 1, out);
        // Guarantees that the rules are not handed an empty selection when the steps above found
        // no card.
        if (out.empty()) takeScore(pool, used, 3, 1, out);
        return out;
    }

    // Takes its argument by value, so two selections can be compared as sets of cards without
    // disturbing their order.
    static std::vector<DDZCard*> sortedPointers(std::vector<DDZCard*> cards) {
        std::sort(cards.begin(), cards.end());
        return cards;
    }

    DDZCardMgr left;
    DDZCardMgr right;
    std::vector<DDZCard*> leftPool;
    std::vector<DDZCard*> rightPool;
};

TEST_P(RulesPropertyTest, LeadsKeepTheirCardsAndRefusalsStaySorted) {
    GameRandom random(static_cast<uint64_t>(GetParam()) + 11);
    const RuleContext rules = RuleContext::forMode(GetParam());
    for (int round = 0; round < rounds(); ++round) {
        std::vector<DDZCard*> selection = draw(random, leftPool);
        // Kept because the check takes the selection by reference and may reorder it.
        const std::vector<DDZCard*> original = selection;
        ShotCards shot;
        // A refusal must leave the result empty and the selection sorted by score, with the same
        // cards still in it.
        if (!CardRules::isCanShotWithCard(selection, rules, shot)) {
            ASSERT_TRUE(shot.cards.empty());
            ASSERT_TRUE(CardList::isSortedByScore(selection));
            ASSERT_EQ(sortedPointers(selection), sortedPointers(original));
            continue;
        }
        // An accepted selection is itself put into the validated order, so it must match the shot
        // card for card.
        ASSERT_EQ(shot.cards, selection);
        ASSERT_EQ(sortedPointers(shot.cards), sortedPointers(original));
        const bool attached = shot.type == CardComboType::ThreePairAttachPair;
        // Three with a pair counts only the three, although the selection holds the pair as well;
        // other plays count all their cards.
        ASSERT_EQ(shot.cardCount, attached ? 3u : selection.size());
        ASSERT_LE(shot.firstScore, shot.lastScore);
        ASSERT_NE(shot.type, CardComboType::Pass);

        // The validated order is recognised again as the same play.
        std::vector<DDZCard*> again = shot.cards;
        ShotCards second;
        ASSERT_TRUE(CardRules::isCanShotWithCard(again, rules, second));
        ASSERT_EQ(second.type, shot.type);
        ASSERT_EQ(second.firstScore, shot.firstScore);
        ASSERT_EQ(second.lastScore, shot.lastScore);
        ASSERT_EQ(second.cardCount, shot.cardCount);
    }
}

TEST_P(RulesPropertyTest, AnswersAreOfTheSameKindOrBombsAndNeverBeatEachOther) {
    // A different offset from the lead test gives this one its own sequence of draws.
    GameRandom random(static_cast<uint64_t>(GetParam()) + 23);
    const RuleContext lead = RuleContext::forMode(GetParam());
    int answered = 0;
    for (int round = 0; round < rounds(); ++round) {
        std::vector<DDZCard*> a = draw(random, leftPool);
        std::vector<DDZCard*> b = draw(random, rightPool);
        ShotCards playA;
        ShotCards playB;
        // Only two legal leads can be set against each other; other rounds are dropped.
        if (!CardRules::isCanShotWithCard(a, lead, playA) || !CardRules::isCanShotWithCard(b, lead, playB))
            continue;

        // Each answer works on a copy, and the play to beat is passed by pointer, so playA and
        // playB must stay alive through both checks.
        std::vector<DDZCard*> answerB = b;
        ShotCards bOnA;
        const bool bBeatsA =
            CardRules::isCanFollowWithCard(answerB, RuleContext::forMode(GetParam(), &playA), bOnA);
        std::vector<DDZCard*> answerA = a;
        ShotCards aOnB;
        const bool aBeatsB =
            CardRules::isCanFollowWithCard(answerA, RuleContext::forMode(GetParam(), &playB), aOnB);
        if (bBeatsA) {
            ++answered;
            // A normal answer must match both type and card count; only a bomb may differ in
            // either.
            const bool sameKind = bOnA.type == playA.type && bOnA.cardCount == playA.cardCount;
            ASSERT_TRUE(sameKind || isBombType(bOnA.type))
                << comboTypeName(bOnA.type) << " on " << comboTypeName(playA.type);
            if (isBombType(playA.type)) {
                ASSERT_TRUE(isBombType(bOnA.type));
            }
        }
        // Two sets of four jokers cannot meet in one shoe; every other pair is ordered one way.
        const bool bothKing4 = playA.type == CardComboType::King4 && playB.type == CardComboType::King4;
        if (!bothKing4) {
            ASSERT_FALSE(aBeatsB && bBeatsA)
                << comboTypeName(playA.type) << " vs " << comboTypeName(playB.type);
        }
        // Any bomb beats any play that is not one.
        if (isBombType(playB.type) && !isBombType(playA.type)) {
            ASSERT_TRUE(bBeatsA);
        }
    }
    // Without this the test could pass while every answer was refused, since the checks on answers
    // would never run.
    EXPECT_GT(answered, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, RulesPropertyTest,
                         ::testing::Values(PlayMode::Normal, PlayMode::HuoPin, PlayMode::QianBian,
                                           PlayMode::JingBao));

}  // namespace
