#pragma once

#include <vector>

#include "rules/DDZCard.h"
#include "rules/RuleContext.h"
#include "rules/ShotCards.h"

// Recognition of a selection and validation of an answer, as pure functions.
//
// Every check takes the selection (sorted ascending by CardList::sortByScore; isCanShotWithCard
// and isCanFollowWithCard sort it themselves), the room's rules and, for follow = true, the play
// to beat in rules.lastShot. A check that accepts records the play into `shot` (cards in validated
// order, type, firstScore, lastScore, cardCount) and returns true. A check that refuses records
// nothing. The only side effects on the selection are its reordering (runs move their wild jokers
// into the gaps they fill, three with a pair puts the triple first) and setReplaceScore on wild
// jokers that stand in for another rank in a run of groups or a bomb run.
//
// The human seat's members forward in one line, building the context from the seat's room rules
// and the last shooter's play, and recording into its own shotCards:
//
//     bool DDZUserPlayer::isCanFollowWithCard(std::vector<DDZCard*>& cards) {
//         return CardRules::isCanFollowWithCard(cards, getRuleContext(), shotCards);
//     }
//     bool DDZUserPlayer::checkShotCardWithBomb(std::vector<DDZCard*>& cards, bool follow) {
//         return CardRules::checkShotCardWithBomb(cards, follow, getRuleContext(), shotCards);
//     }
//
// where getRuleContext() is the seat's RuleContext for its room with lastShot set to
// &lastShotPlayer->shotCards (or null when there is none).
class CardRules {
public:
    using Cards = std::vector<DDZCard*>;

    // A legal lead. An empty selection is refused (and `shot` left untouched); otherwise
    // shot.cards is emptied, the selection sorted and the lead checks tried by its size.
    static bool isCanShotWithCard(Cards& cards, const RuleContext& rules, ShotCards& shot);

    // A legal answer to *rules.lastShot (refused when it is null): same kind and higher, or a
    // bomb strong enough.
    static bool isCanFollowWithCard(Cards& cards, const RuleContext& rules, ShotCards& shot);

    // Exactly one card.
    static bool checkShotCardWithSingle(Cards& cards, bool follow, const RuleContext& rules, ShotCards& shot);
    // Exactly k cards of the lowest card's rank, wild jokers standing in: k = 2 pair, 3 three of a
    // kind, 4 or more a bomb.
    static bool checkShotCardWithEqual(Cards& cards, int k, bool follow, const RuleContext& rules,
                                       ShotCards& shot);
    // At least four cards of one rank: the equal test with k = the selection's size.
    static bool checkShotCardWithBomb(Cards& cards, bool follow, const RuleContext& rules, ShotCards& shot);
    // k = 3 or 4: the k highest cards are jokers (three jokers are no bomb in the normal room).
    static bool checkShotCardWithKing(Cards& cards, int k, bool follow, const RuleContext& rules,
                                      ShotCards& shot);
    // A run of five or more single ranks; wild jokers fill gaps or extend it upward.
    static bool checkShotCardWithSingleStraight(Cards& cards, bool follow, const RuleContext& rules,
                                                ShotCards& shot);
    // A run of groups of k cards of consecutive ranks: k = 2 pairs, 3 triples, 4 or more bombs.
    static bool checkShotCardWithComboStraight(Cards& cards, int k, bool follow, const RuleContext& rules,
                                               ShotCards& shot);
    // Three or more consecutive pairs.
    static bool checkShotCardWithDoubleStraight(Cards& cards, bool follow, const RuleContext& rules,
                                                ShotCards& shot);
    // Three or more consecutive triples (two in the JingBao room).
    static bool checkShotCardWithThreeStraight(Cards& cards, bool follow, const RuleContext& rules,
                                               ShotCards& shot);
    // Three or more consecutive bombs of one size (any sizes in the QianBian room).
    static bool checkShotCardWithBombStraight(Cards& cards, bool follow, const RuleContext& rules,
                                              ShotCards& shot);
    // Three or more consecutive bombs whose sizes may differ.
    static bool checkShotCardWithBombStraight2(Cards& cards, bool follow, const RuleContext& rules,
                                               ShotCards& shot);
    // Three of a kind with a pair (five cards); four cards give three with a single.
    static bool checkShotCardWithThreePairAttach(Cards& cards, bool follow, const RuleContext& rules,
                                                 ShotCards& shot);
};
