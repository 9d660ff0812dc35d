/*
 * Deals seeded random hands to a computer seat in each of the four play modes and checks what its
 * analysis made of them. A checker walks the lists of the analysis and keeps the first broken rule
 * as text, which the tests expect to stay empty. Cards are compared as pointers, so the copies of
 * one rank count as different cards. The mode is set on the seat before a hand is dealt, because
 * the split depends on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestHand.h"
#include "players/DDZAIPlayer.h"
#include "players/PlayerDiagnostics.h"
#include "rules/CardScore.h"
#include "rules/DDZCardMgr.h"
#include "rules/GameRandom.h"

namespace {
using Cards = std::vector<DDZCard*>;

// Gives 40 when the variable is exactly 1, and 400 when it is unset or holds anything else.
int dealsPerMode() {
    const char* sanitized = std::getenv("QUILLMOOR_SANITIZED");
    return sanitized && std::string(sanitized) == "1" ? 40 : 400;
}

// The first broken promise of the analysis, or an empty string.
class AnalysisChecker {
public:
    AnalysisChecker(const DDZAIPlayer& checkedSeat, const Cards& dealtCards)
        : seat(checkedSeat), analysis(checkedSeat.getAnalysis()), dealt(dealtCards) {}

    // Runs on after a failure, so a later check may meet lists that an earlier one found broken.
    // The card count comes first, so a lost card is reported ahead of a wrong shape.
    std::string check() {
        checkEveryCardOnce();
        checkJokerGroups();
        checkGroups(analysis.bombs, 4, 8, "bomb");
        checkGroups(analysis.threePairs, 3, 3, "triple");
        checkGroups(analysis.doublePairs, 2, 2, "pair");
        checkGroupStraights();
        checkSingleStraights();
        checkRestAndHand();
        return problem;
    }

private:
    void fail(const std::string& what) {
        if (problem.empty()) problem = what + " in hand " + TestHand::describe(dealt);
    }

    // Sorts copies by pointer and compares them, which ignores order but not repetition. If one 5
    // is placed twice and another 5 is lost, the lengths and ranks still agree, yet the lists
    // differ here.
    void checkEveryCardOnce() {
        Cards placed = AnalysisText::allCards(analysis);
        Cards expected = dealt;
        std::sort(placed.begin(), placed.end());
        std::sort(expected.begin(), expected.end());
        if (placed != expected) fail("cards placed do not match the cards dealt");
        Cards hand = seat.handCards;
        std::sort(hand.begin(), hand.end());
        if (hand != expected) fail("the hand lost or gained cards");
    }

    // An empty joker group is legal. A filled one needs its exact size and jokers alone, and the
    // group of three is refused in Normal mode.
    void checkJokerGroups() {
        if (!analysis.king4Cards.empty() &&
            (analysis.king4Cards.size() != 4 ||
             !std::all_of(analysis.king4Cards.begin(), analysis.king4Cards.end(), isJoker))) {
            fail("king4 is not four jokers");
        }
        if (!analysis.king3Cards.empty()) {
            if (analysis.king3Cards.size() != 3 ||
                !std::all_of(analysis.king3Cards.begin(), analysis.king3Cards.end(), isJoker))
                fail("king3 is not three jokers");
            if (seat.getPlayMode() == PlayMode::Normal) fail("king3 in the normal room");
        }
    }

    // The card's own score is compared, so a joker standing in for another rank does not pass
    // here. Two groups of equal rank do pass, since the order test refuses a drop but not a tie.
    template <class List>
    void checkGroups(const List& list, std::size_t least, std::size_t most, const char* what) {
        int previous = 0;
        for (const auto& group : list) {
            if (group->cards.size() < least || group->cards.size() > most)
                fail(std::string(what) + " of wrong size");
            for (const DDZCard* card : group->cards) {
                if (card->getScore() != group->score) fail(std::string(what) + " mixes ranks");
            }
            if (group->score < previous) fail(std::string(what) + "s out of order");
            previous = group->score;
        }
    }

    // Serves bomb, triple and pair straights alike. Triples of 7, 8 and 9 pass with firstScore 7
    // and lastScore 9; 7, 8 and 10 fail at the last step, and so does a run that climbs past the
    // ace.
    template <class Straight, class Groups>
    void checkRun(const Straight& straight, const Groups& groups, std::size_t leastRun, const char* what) {
        if (groups.size() < leastRun) fail(std::string(what) + " too short");
        // fail() just records, so an empty run has to leave here before front() and back() are
        // used.
        if (groups.empty()) return;
        if (straight.firstScore != groups.front()->score || straight.lastScore != groups.back()->score)
            fail(std::string(what) + " scores do not match its groups");
        for (std::size_t i = 1; i < groups.size(); ++i) {
            if (groups[i]->score != groups[i - 1]->score + 1 || groups[i]->score > CardScore::kAce)
                fail(std::string(what) + " not consecutive below 2");
        }
    }

    void checkGroupStraights() {
        const PlayMode mode = seat.getPlayMode();
        if (mode == PlayMode::Normal && !analysis.bombStraights.empty())
            fail("bomb straight in the normal room");
        for (const auto& straight : analysis.bombStraights) {
            checkRun(*straight, straight->bombList, 3, "bomb straight");
            for (const auto& bomb : straight->bombList) {
                if (bomb->cards.size() < 4) fail("bomb straight holds a short bomb");
                if (mode != PlayMode::QianBian &&
                    bomb->cards.size() != straight->bombList.front()->cards.size())
                    fail("bomb straight of unequal bombs");
            }
        }
        // JingBao accepts two neighbouring triples as a straight; the other modes need three.
        const std::size_t leastTriples = mode == PlayMode::JingBao ? 2 : 3;
        for (const auto& straight : analysis.threeStraights) {
            checkRun(*straight, straight->threes, leastTriples, "triple straight");
            for (const auto& three : straight->threes) {
                if (three->cards.size() != 3) fail("triple straight holds a wrong triple");
            }
        }
        for (const auto& straight : analysis.doubleStraights) {
            checkRun(*straight, straight->pairs, 3, "pair straight");
            for (const auto& pair : straight->pairs) {
                if (pair->cards.size() != 2) fail("pair straight holds a wrong pair");
                for (const DDZCard* card : pair->cards) {
                    // Reads the rank a card stands for, so a 5 and a joker standing for 5 form a
                    // pair of score 5. The own-score test for plain pairs would refuse it.
                    if (seat.getStraightScore(card) != pair->score) fail("pair straight pair mixes ranks");
                }
            }
        }
        for (std::size_t i = 1; i < analysis.doubleStraights.size(); ++i) {
            if (analysis.doubleStraights[i]->firstScore < analysis.doubleStraights[i - 1]->firstScore)
                fail("pair straights out of order");
        }
    }

    void checkSingleStraights() {
        int previousFirst = 0;
        for (const auto& straight : analysis.singleStraights) {
            const Cards& cards = straight->cards;
            if (cards.size() < 5) fail("straight shorter than five");
            if (!straight->spareCards.empty()) fail("straight keeps spare cards");
            int wilds = 0;
            for (std::size_t i = 0; i < cards.size(); ++i) {
                // Uses the rank a card stands for: in 3 4 BJ 6 7 the joker reads as 5, so the run
                // holds. A joker at its own rank reads above the ace and fails.
                const int score = seat.getStraightScore(cards[i]);
                if (seat.isWildCard(cards[i])) ++wilds;
                if (score > CardScore::kAce) fail("straight holds a 2 or a joker at its own rank");
                if (i > 0 && score != seat.getStraightScore(cards[i - 1]) + 1)
                    fail("straight not consecutive");
            }
            if (wilds > 1) fail("two wild jokers in one straight");
            if (!cards.empty() && (straight->firstScore != seat.getStraightScore(cards.front()) ||
                                   straight->lastScore != seat.getStraightScore(cards.back()))) {
                fail("straight scores do not match its cards");
            }
            if (straight->firstScore < previousFirst) fail("straights out of order");
            previousFirst = straight->firstScore;
        }
    }

    void checkRestAndHand() {
        if (!std::is_sorted(analysis.restCards.begin(), analysis.restCards.end(),
                            [](const DDZCard* a, const DDZCard* b) { return a->getScore() < b->getScore(); }))
            fail("single cards out of order");
        // A joker that stands in for nothing keeps its own rank.
        Cards inStraights;
        for (const auto& straight : analysis.singleStraights)
            inStraights.insert(inStraights.end(), straight->cards.begin(), straight->cards.end());
        for (const auto& straight : analysis.doubleStraights) straight->appendCardsTo(inStraights);
        for (const DDZCard* card : dealt) {
            if (!isJoker(card)) continue;
            const bool standsIn =
                std::find(inStraights.begin(), inStraights.end(), card) != inStraights.end();
            // A joker among the single cards that still carries a 6 from an earlier straight fails
            // here.
            if (!standsIn && card->getReplaceScore() != card->getScore())
                fail("joker keeps a stale replace score");
        }
    }

    static bool isJoker(const DDZCard* card) { return CardScore::isJoker(card->getScore()); }

    const DDZAIPlayer& seat;
    const HandAnalysis& analysis;
    const Cards& dealt;
    std::string problem;
};

// Puts the previous diagnostics sink back after each test, since the sink is shared by the whole
// process. The shoe is declared before the seat, so the seat that holds its card pointers is
// destroyed first.
class AnalysisInvariantTest : public ::testing::TestWithParam<PlayMode> {
protected:
    void SetUp() override {
        previousSink = PlayerDiagnostics::setSink({});
        shoe.initCardSet();
    }
    void TearDown() override { PlayerDiagnostics::setSink(previousSink); }

    PlayerDiagnostics::Sink previousSink;
    DDZCardMgr shoe;
    DDZAIPlayer seat;
};

TEST_P(AnalysisInvariantTest, EveryDealtCardLandsInExactlyOnePlace) {
    seat.setPlayMode(GetParam());
    GameRandom::shared().seed(7000 + static_cast<int>(GetParam()));
    for (int deal = 0; deal < dealsPerMode(); ++deal) {
        // Four hands of 27 cards use up the 108-card shoe, so it is refilled before each deal.
        shoe.resetCardSet();
        for (int hand = 0; hand < 4; ++hand) {
            const Cards dealt = shoe.getHandCards();
            seat.dealHand(dealt);
            const std::string problem = AnalysisChecker(seat, dealt).check();
            ASSERT_EQ(problem, "") << "deal " << deal << ", hand " << hand;
        }
    }
}

// Hands crowded into a few neighbouring ranks, with the jokers, stress straights and duplicates.
TEST_P(AnalysisInvariantTest, CrowdedHandsKeepEveryCardOnce) {
    seat.setPlayMode(GetParam());
    GameRandom random(4242 + static_cast<int>(GetParam()));
    const Cards& master = shoe.getMasterCards();
    for (int round = 0; round < 4 * dealsPerMode(); ++round) {
        // The window spans four to eight ranks, as high lies 3 to 7 above low: a low of 5 with a
        // second draw of 1 takes the ranks 5 to 9. A joker outside it joins with a chance of one
        // in three.
        const int low = CardScore::kLowest + random.below(10);
        const int high = low + 3 + random.below(5);
        Cards pool;
        for (DDZCard* card : master) {
            const int score = card->getScore();
            if ((score >= low && score <= high) || (CardScore::isJoker(score) && random.below(3) == 0))
                pool.push_back(card);
        }
        Cards dealt;
        // Between 8 and 27 cards, capped by the pool. The cap also means that the pool still holds
        // a card at each pick below.
        const int size = std::min<int>(static_cast<int>(pool.size()), 8 + random.below(20));
        for (int i = 0; i < size; ++i) {
            const int pick = random.below(static_cast<int>(pool.size()));
            dealt.push_back(pool[static_cast<std::size_t>(pick)]);
            pool.erase(pool.begin() + pick);
        }
        seat.dealHand(dealt);
        const std::string problem = AnalysisChecker(seat, dealt).check();
        ASSERT_EQ(problem, "") << "round " << round;
    }
}

// The straight finder on its own, as hints call it on a copy of the hand: what it finds plus what
// it leaves is what it was given, and every straight has the length asked for.
TEST_P(AnalysisInvariantTest, StraightFinderConservesItsList) {
    seat.setPlayMode(GetParam());
    GameRandom random(99 + static_cast<int>(GetParam()));
    const Cards& master = shoe.getMasterCards();
    for (int round = 0; round < 4 * dealsPerMode(); ++round) {
        Cards list;
        for (DDZCard* card : master) {
            if (random.below(5) == 0) list.push_back(card);
        }
        std::stable_sort(list.begin(), list.end(),
                         [](const DDZCard* a, const DDZCard* b) { return a->getScore() < b->getScore(); });
        // The rounds share the shoe's cards, so a joker may still carry the rank it took in an
        // earlier round. Jokers go back to their own score and other cards to 0 before each
        // search.
        for (DDZCard* card : list) {
            card->setReplaceScore(CardScore::isJoker(card->getScore()) ? card->getScore() : 0);
        }
        // About a third of the rounds set no limit. The others draw 4 to 9, which counts the steps
        // from first to last card, so a limit of 4 asks for straights of five cards.
        const int maxLength = random.below(3) == 0 ? DDZAIPlayer::kNoLengthLimit : 4 + random.below(6);
        Cards before = list;
        auto found = seat.getSingleStraight(list, maxLength, false);
        // The finder takes used cards out of the list it is given. What is left plus the cards of
        // the found straights must therefore equal the copy made before the call.
        Cards after = list;
        for (const auto& straight : found) {
            after.insert(after.end(), straight->cards.begin(), straight->cards.end());
            if (maxLength == DDZAIPlayer::kNoLengthLimit) {
                EXPECT_GE(straight->cards.size(), 5u);
            } else {
                EXPECT_EQ(straight->cards.size(), static_cast<std::size_t>(maxLength + 1));
            }
            for (std::size_t i = 1; i < straight->cards.size(); ++i) {
                ASSERT_EQ(seat.getStraightScore(straight->cards[i]),
                          seat.getStraightScore(straight->cards[i - 1]) + 1)
                    << TestHand::describe(before);
            }
        }
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        ASSERT_EQ(after, before) << "round " << round << ": " << TestHand::describe(list);
    }
}

// Records are recycled between analyses: an earlier hand must leave nothing behind.
TEST_P(AnalysisInvariantTest, ReanalysingAHandGivesTheSameSplit) {
    seat.setPlayMode(GetParam());
    GameRandom::shared().seed(31);
    const Cards first = shoe.getHandCards();
    const Cards second = shoe.getHandCards();
    auto describe = [this] {
        return AnalysisText::all(seat.getAnalysis()) + "/" + TestHand::describe(seat.handCards);
    };
    seat.dealHand(first);
    const std::string once = describe();
    // The hand in between fills the recycled records with other cards, so anything left over from
    // it would show in the third analysis.
    seat.dealHand(second);
    seat.dealHand(first);
    EXPECT_EQ(describe(), once);
}

// Indexed by the enum value, so the names must stand in the order of PlayMode and a new mode needs
// its own entry.
std::string roomName(const ::testing::TestParamInfo<PlayMode>& info) {
    static const char* const kNames[] = {"Normal", "HuoPin", "QianBian", "JingBao"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, AnalysisInvariantTest,
                         ::testing::Values(PlayMode::Normal, PlayMode::HuoPin, PlayMode::QianBian,
                                           PlayMode::JingBao),
                         roomName);
}  // namespace
