// The computer seat's answers: when it lets its partner's play stand, how it beats each kind of
// play from its analysis (reshaping the lists when it breaks a combination), and when it spends
// bombs and jokers.
#include <algorithm>
#include <utility>

#include "match/DDZCardMutual.h"
#include "match/DDZPlayerMgr.h"
#include "match/GradeManager.h"
#include "players/DDZAIPlayer.h"
#include "players/HandSort.h"
#include "rules/CardList.h"
#include "rules/CardScore.h"

namespace {
using Cards = DDZAIPlayer::Cards;

constexpr int kAttachTriple = 1;
constexpr int kAttachTripleStraight = 2;
// The value is 17: the triple bit plus the with-pairs bit. The triple straight bit stays clear, so
// this answers a single triple and not a run of them.
constexpr int kTripleWithPair = 1 | 16;
// A partner's play of a queen or lower is worth covering; above it the partner is let through.
constexpr int kCoverLimit = 12;
// Straights at most this high may cover a partner's straight.
constexpr int kStraightCoverLimit = 11;
constexpr int kTwoRank = CardScore::kTwo;

// Both lists end up holding the same card pointers, so a caller must drop or release the source
// record afterwards. The two arguments must be different vectors, because inserting a vector's own
// range into itself is undefined.
void appendCards(Cards& to, const Cards& from) {
    to.insert(to.end(), from.begin(), from.end());
}
}  // namespace

// Expects the card to be out of its analysis list already. The play is described with the card's
// own score, not the replace score a wild joker has inside a straight.
void DDZAIPlayer::setSingleAnswer(Cards& cards, DDZCard* card) {
    cards.push_back(card);
    setCardAssistant(CardComboType::Single, card->getScore(), card->getScore(), 1);
}

// The order of the checks matters: a partner for whom the check holds ends it with false before
// the previous seat is looked at. When the result is true, the searches start at the last entry of
// a list, so the highest card is spent instead of the lowest that would do.
bool DDZAIPlayer::isSingleDanger() const {
    if (holdsCards(getNextPlayer(), 1)) return true;
    if (holdsCards(getPartnerPlayer(), 1)) return false;
    return holdsCards(getPrePlayer(), 1);
}

bool DDZAIPlayer::isPairDanger() const {
    if (holdsCards(getNextPlayer(), 2)) return true;
    if (holdsCards(getPartnerPlayer(), 2)) return false;
    return holdsCards(getPrePlayer(), 2);
}

// Each joker group counts as one, however many cards it holds. Bomb straights are left out, so
// they do not help to reach the two groups that chooseFollow asks for.
int DDZAIPlayer::countBombGroups() const {
    return static_cast<int>(analysis.bombs.size()) + (analysis.king3Cards.empty() ? 0 : 1) +
           (analysis.king4Cards.empty() ? 0 : 1);
}

// --- followCardOwn --------------------------------------------------------------------------------

bool DDZAIPlayer::followCardOwn(ShotCards& last) {
    const bool played = chooseFollow(last);
    // The call is made for a pass as well. By then the play record and the analysis are final, and
    // without a table the choice still stands.
    if (DDZCardMutual* table = getTable()) table->followCardOwn(this, {});
    return played;
}

bool DDZAIPlayer::chooseFollow(ShotCards& last) {
    // 1. A fresh play.
    shotCards.cards.clear();
    // A reference into the play record: whatever the routines append here is already the play, and
    // setCardAssistant fills in its description beside it.
    Cards& cards = shotCards.cards;
    DDZPlayer* lastShooter = getLastShooter();
    const bool ownTeam = isOwnTeam(lastShooter);
    // 2. Letting the partner through.
    bool mayAnswer = true;
    if (ownTeam) {
        // Example: a partner's 9 is covered while the partner still needs four plays, but not when
        // it needs two. The type test relies on the enumerators from Bomb upward being the bomb
        // class.
        const bool worthCovering = last.firstScore <= kCoverLimit && lastShooter->getCardShots() >= 3 &&
                                   last.type < CardComboType::Bomb;
        DDZPlayer* next = getNextPlayer();
        const bool nextNearlyOut = next && next->getCardShots() == 1;
        // Two things override the courtesy to the partner: the next seat needing a single play to
        // finish, and this seat being at most two plays from finishing itself. The follow routines
        // still apply their own limits to a partner's play afterwards.
        if (!nextNearlyOut && getCardShots() > 2 && !worthCovering) mayAnswer = false;
    }
    // 3. Same kind.
    if (mayAnswer) answerSameKind(last, cards, lastShooter, ownTeam);
    // 4. Bombing an opponent's play.
    if (mayAnswer && cards.empty() && last.type < CardComboType::Bomb && !ownTeam && lastShooter) {
        // The shooter needing at most four more plays, or this seat needing at most two, is reason
        // enough to spend a bomb.
        const bool closeToOut = lastShooter->getCardShots() < 5 || getCardShots() < 3;
        // Against a shooter on a run a bomb is spent early, provided a second bomb or joker group
        // is there to be kept.
        const bool onARun = lastShooter->getContinuShot() >= 2 && countBombGroups() >= 2;
        // A beat score of 0 tells the bomb routine that the play is no bomb, so its size and score
        // comparisons are skipped.
        if (closeToOut || onARun) followCardOwnWithBomb(last, cards, 0);
    }
    // An empty card list is what marks a pass; the results returned by the follow routines are not
    // looked at. So a routine that gives up must leave the list empty.
    if (cards.empty()) return false;
    // 5. The answer leaves the hand.
    removePlayFromHand();
    return true;
}

// Passes the play to the routine for its kind. The score to beat is the first score, and the
// triple kinds also get a group count from an integer division by three.
void DDZAIPlayer::answerSameKind(ShotCards& last, Cards& cards, DDZPlayer* lastShooter, bool ownTeam) {
    const int first = last.firstScore;
    const int count = static_cast<int>(last.cardCount);
    switch (last.type) {
        case CardComboType::Single:
            followCardOwnWithSingle(last, cards);
            break;
        case CardComboType::SingleStraight:
            followCardOwnWithSingleStraight(last, cards);
            break;
        case CardComboType::DoublePair:
            followCardOwnWithDoublePair(last, cards);
            break;
        case CardComboType::DoubleStraight:
            followCardOwnWithDoubleStraight(last, cards);
            break;
        case CardComboType::ThreePair:
            // Three cards give a group count of 1.
            shotCardOwnWithAttachType(cards, kAttachTriple, count / 3, first);
            break;
        case CardComboType::ThreePairAttachPair:
            // Five cards give 5 / 3 = 1: the division drops the attached pair and leaves one
            // triple, which is also the number of pairs to carry.
            shotCardOwnWithAttachPair(cards, kTripleWithPair, count / 3, first);
            break;
        case CardComboType::ThreeStraight:
            // Here the count is the length of the run: six cards ask for two triples, nine for
            // three.
            shotCardOwnWithAttachType(cards, kAttachTripleStraight, count / 3, first);
            break;
        case CardComboType::Bomb:
            // A bomb is answered under a stricter test than other plays in chooseFollow: the
            // opponent must need at most two plays, or this seat must.
            if (!ownTeam && lastShooter && (lastShooter->getCardShots() < 3 || getCardShots() <= 2)) {
                followCardOwnWithBomb(last, cards, first);
            }
            break;
        default:
            // Bomb straights, joker groups and the kinds no play produces are never answered.
            break;
    }
}

// --- singles --------------------------------------------------------------------------------------

bool DDZAIPlayer::followCardOwnWithSingle(ShotCards& last, Cards& cards) {
    const int beat = last.firstScore;
    const bool danger = isSingleDanger();
    const bool ownTeam = isOwnTeam(getLastShooter());
    // 1. A single of its own.
    if (!analysis.restCards.empty()) {
        // With danger the loop sees just the last card, the highest of the ascending list. That
        // changes which card is played, not whether one is found: if the highest does not beat, no
        // lower one does. The subtraction needs the emptiness test above, since the size is
        // unsigned.
        const std::size_t begin = danger ? analysis.restCards.size() - 1 : 0;
        for (std::size_t i = begin; i < analysis.restCards.size(); ++i) {
            DDZCard* card = analysis.restCards[i];
            if (card->getScore() <= beat) continue;
            // The list ascends, so once this card is above a queen the later ones are no cheaper
            // and the search ends in a pass. Example: on a partner's 10, a spare king is kept
            // while three or more plays remain, but played with two left. Nothing has been taken
            // out yet.
            if (ownTeam && getCardShots() >= 3 && card->getScore() > kCoverLimit) return false;
            analysis.restCards.erase(analysis.restCards.begin() + static_cast<std::ptrdiff_t>(i));
            setSingleAnswer(cards, card);
            return true;
        }
    }
    // 2. The partner's single is answered from spare singles only.
    if (ownTeam) return false;
    // 3. The pair of 2s is broken first: it is the pair least useful as a pair.
    if (!analysis.doublePairs.empty() && analysis.doublePairs.back()->score == kTwoRank && kTwoRank > beat) {
        // This comes before the danger rule and the search for a cheaper pair. A 2 goes out and
        // its twin returns to the singles.
        return answerSingleFromPair(cards, analysis.doublePairs.size() - 1);
    }
    // 4. Another pair.
    if (!analysis.doublePairs.empty()) {
        const std::size_t begin = danger ? analysis.doublePairs.size() - 1 : 0;
        for (std::size_t i = begin; i < analysis.doublePairs.size(); ++i) {
            // Example: against a 9 with pairs of 6, 10 and jack, one 10 is played and the other
            // becomes a single. With danger the search starts at the jacks, so a jack goes.
            if (analysis.doublePairs[i]->score > beat) return answerSingleFromPair(cards, i);
        }
    }
    // 5. The top card of a long straight.
    for (auto& straight : analysis.singleStraights) {
        // Six cards is the least that still leaves a five-card straight. Example: against an 8,
        // the straight 5 to 10 gives up its 10 and stays playable as 5 to 9.
        if (straight->cards.size() < 6 || straight->lastScore <= beat) continue;
        DDZCard* card = straight->cards.back();
        straight->cards.pop_back();
        // The new end may be a wild joker, which counts here with the rank it stands for. Later
        // choices compare against lastScore, so it must follow the card that was removed.
        straight->lastScore = getStraightScore(straight->cards.back());
        setSingleAnswer(cards, card);
        return true;
    }
    // 6. A card of a triple; the other two stay as a pair.
    if (std::unique_ptr<CardThreePair> triple = takeTripleAbove(beat, danger)) {
        std::unique_ptr<CardDoublePair> pair = analysis.acquire<CardDoublePair>();
        // assign replaces whatever the pooled record held. The cards are copied before the triple
        // is released, because its own list is not to be relied on after that.
        pair->cards.assign(triple->cards.begin() + 1, triple->cards.end());
        pair->score = triple->score;
        setSingleAnswer(cards, triple->cards.front());
        insertDoublePair(std::move(pair));
        analysis.release(std::move(triple));
        return true;
    }
    return false;
}

// Ownership passes to the caller, who must place all three cards in the play or back in the lists
// and then release the record.
std::unique_ptr<CardThreePair> DDZAIPlayer::takeTripleAbove(int beat, bool danger) {
    RecordList<CardThreePair>& triples = analysis.threePairs;
    if (triples.empty()) return nullptr;
    // Starting at the last triple under danger cannot miss an answer, because the list is
    // ascending: if the highest does not beat, none does.
    for (std::size_t i = danger ? triples.size() - 1 : 0; i < triples.size(); ++i) {
        if (triples[i]->score <= beat) continue;
        std::unique_ptr<CardThreePair> triple = std::move(triples[i]);
        triples.erase(triples.begin() + static_cast<std::ptrdiff_t>(i));
        return triple;
    }
    return nullptr;
}

// The index must be valid. The record leaves the list first, then one card goes to the play and
// one to the singles, so neither card is listed twice. The result is true in every case, which
// lets callers return it directly.
bool DDZAIPlayer::answerSingleFromPair(Cards& cards, std::size_t index) {
    std::unique_ptr<CardDoublePair> pair = std::move(analysis.doublePairs[index]);
    analysis.doublePairs.erase(analysis.doublePairs.begin() + static_cast<std::ptrdiff_t>(index));
    setSingleAnswer(cards, pair->cards.front());
    insertRestCard(pair->cards.back());
    analysis.release(std::move(pair));
    return true;
}

// --- pairs ----------------------------------------------------------------------------------------

bool DDZAIPlayer::followCardOwnWithDoublePair(ShotCards& last, Cards& cards) {
    const int beat = last.firstScore;
    const bool danger = isPairDanger();
    const bool ownTeam = isOwnTeam(getLastShooter());
    // 1. A pair of its own.
    if (!analysis.doublePairs.empty()) {
        const std::size_t begin = danger ? analysis.doublePairs.size() - 1 : 0;
        for (std::size_t i = begin; i < analysis.doublePairs.size(); ++i) {
            if (analysis.doublePairs[i]->score <= beat) continue;
            // Checked before the pair is moved, so a pass leaves the analysis as it was. Later
            // pairs are higher still and would fail the same test.
            if (ownTeam && getCardShots() > 2 && analysis.doublePairs[i]->score > kCoverLimit) return false;
            std::unique_ptr<CardDoublePair> pair = std::move(analysis.doublePairs[i]);
            analysis.doublePairs.erase(analysis.doublePairs.begin() + static_cast<std::ptrdiff_t>(i));
            appendCards(cards, pair->cards);
            setCardAssistant(CardComboType::DoublePair, pair->score, pair->score, 2);
            analysis.release(std::move(pair));
            return true;
        }
    }
    // 2. The partner's pair is answered from spare pairs only.
    if (ownTeam) return false;
    // 3. A single matched by an end card of a long straight.
    if (answerPairWithStraightEnd(beat, cards)) return true;
    // 4. The top pair of a long pair straight.
    for (auto& straight : analysis.doubleStraights) {
        // Four pairs is the least that leaves a run of three. Example: against a pair of 7s, the
        // run 5 to 8 gives up its 8s and stays as 5 to 7.
        if (straight->pairs.size() < 4 || straight->lastScore <= beat) continue;
        std::unique_ptr<CardDoublePair> pair = std::move(straight->pairs.back());
        straight->pairs.pop_back();
        straight->lastScore = straight->pairs.back()->score;
        appendCards(cards, pair->cards);
        setCardAssistant(CardComboType::DoublePair, pair->score, pair->score, 2);
        analysis.release(std::move(pair));
        return true;
    }
    // 5. Two cards of a triple.
    if (std::unique_ptr<CardThreePair> triple = takeTripleAbove(beat, danger)) {
        cards.push_back(triple->cards[0]);
        cards.push_back(triple->cards[1]);
        setCardAssistant(CardComboType::DoublePair, triple->score, triple->score, 2);
        // The third card goes back to the singles; otherwise it would still be in the hand but in
        // no list, and no later choice could find it.
        insertRestCard(triple->cards[2]);
        analysis.release(std::move(triple));
        return true;
    }
    // 6. Two cards of the top triple of a triple straight.
    if (!analysis.threeStraights.empty()) {
        const std::size_t begin = danger ? analysis.threeStraights.size() - 1 : 0;
        for (std::size_t i = begin; i < analysis.threeStraights.size(); ++i) {
            // lastScore is the score of the top triple, the one that gets split. Example: against
            // a pair of 6s, the run 5-6-7 plays two 7s, returns the third to the singles and
            // leaves 5-6 to be reshaped.
            if (analysis.threeStraights[i]->lastScore <= beat) continue;
            auto& threes = analysis.threeStraights[i]->threes;
            std::unique_ptr<CardThreePair> triple = std::move(threes.back());
            threes.pop_back();
            cards.push_back(triple->cards[0]);
            cards.push_back(triple->cards[1]);
            setCardAssistant(CardComboType::DoublePair, triple->score, triple->score, 2);
            insertRestCard(triple->cards[2]);
            analysis.release(std::move(triple));
            // Until this runs, the record still describes the triple just removed. It may dissolve
            // the run and change the list, so neither the loop nor the reference to its triples
            // may be used afterwards.
            reshapeThreeStraight(i);
            return true;
        }
    }
    return false;
}

// Builds a pair from a spare single and an equal end card of a straight, which costs neither a
// triple nor a pair straight. Example: against a pair of 7s, a spare 8 joins the 8 of the straight
// 3 to 8, leaving 3 to 7.
bool DDZAIPlayer::answerPairWithStraightEnd(int beat, Cards& cards) {
    for (std::size_t r = 0; r < analysis.restCards.size(); ++r) {
        DDZCard* single = analysis.restCards[r];
        const int score = single->getScore();
        if (score <= beat) continue;
        CardSingleStraight* fromFront = nullptr;
        CardSingleStraight* fromBack = nullptr;
        for (auto& straight : analysis.singleStraights) {
            // A shorter straight would fall below five cards once an end is taken.
            if (straight->cards.size() < 6) continue;
            if (!fromFront && straight->firstScore == score) fromFront = straight.get();
        }
        // A match at the low end of one straight wins over a match at the high end of another; the
        // second search runs when the first found nothing.
        if (!fromFront) {
            for (auto& straight : analysis.singleStraights) {
                if (straight->cards.size() >= 6 && straight->lastScore == score) {
                    fromBack = straight.get();
                    break;
                }
            }
        }
        if (!fromFront && !fromBack) continue;
        DDZCard* partner = nullptr;
        if (fromFront) {
            partner = fromFront->cards.front();
            fromFront->cards.erase(fromFront->cards.begin());
            fromFront->firstScore = getStraightScore(fromFront->cards.front());
        } else {
            partner = fromBack->cards.back();
            fromBack->cards.pop_back();
            fromBack->lastScore = getStraightScore(fromBack->cards.back());
        }
        // The index is still valid, since the singles have not been touched up to here, and the
        // card itself was saved before the erase.
        analysis.restCards.erase(analysis.restCards.begin() + static_cast<std::ptrdiff_t>(r));
        cards.push_back(single);
        cards.push_back(partner);
        setCardAssistant(CardComboType::DoublePair, score, score, 2);
        // Taking an end card moved a first or last score, so the record may no longer be in its
        // place in the list.
        sortSingleStraights();
        return true;
    }
    return false;
}

// --- straights ------------------------------------------------------------------------------------

bool DDZAIPlayer::followCardOwnWithSingleStraight(ShotCards& last, Cards& cards) {
    const int first = last.firstScore;
    const std::size_t length = last.cardCount;
    const bool ownTeam = isOwnTeam(getLastShooter());
    // 1. An exact length above it, else a longer straight that reaches high enough.
    std::size_t chosen = analysis.singleStraights.size();
    for (std::size_t i = 0; i < analysis.singleStraights.size(); ++i) {
        // An exact length is preferred because it is used up whole and breaks nothing.
        if (analysis.singleStraights[i]->cards.size() == length &&
            analysis.singleStraights[i]->firstScore > first) {
            chosen = i;
            break;
        }
    }
    if (chosen == analysis.singleStraights.size()) {
        for (std::size_t i = 0; i < analysis.singleStraights.size(); ++i) {
            // The top cards of the right length start at lastScore - length + 1, which must exceed
            // the first score to beat. Example: against 3 to 7 the limit is 3 + 5 = 8, so 4 to 9
            // qualifies and plays 5 to 9.
            if (analysis.singleStraights[i]->cards.size() > length &&
                analysis.singleStraights[i]->lastScore >= first + static_cast<int>(length)) {
                chosen = i;
                break;
            }
        }
    }
    // 2. The top cards of the chosen straight.
    if (chosen < analysis.singleStraights.size() && length > 0) {
        CardSingleStraight& straight = *analysis.singleStraights[chosen];
        // Tested before any card moves: with three or more plays left, a straight ending above a
        // jack is not spent on the partner.
        if (ownTeam && getCardShots() >= 3 && straight.lastScore > kStraightCoverLimit) return false;
        // The number of low cards left behind. It cannot go negative, because both searches accept
        // straights of at least the wanted length.
        const std::size_t keep = straight.cards.size() - length;
        cards.assign(straight.cards.begin() + static_cast<std::ptrdiff_t>(keep), straight.cards.end());
        setCardAssistant(CardComboType::SingleStraight, getStraightScore(cards.front()),
                         getStraightScore(cards.back()), length);
        straight.cards.resize(keep);
        // Fewer than five cards are no straight, so they become singles and the record goes.
        // Example: 3 to 9 answering five cards keeps two, the 3 and 4. With an exact length
        // nothing is appended and just the record is removed.
        if (keep < 5) {
            appendCards(analysis.restCards, straight.cards);
            // The low cards were appended at the end, while the searches expect ascending singles
            // with the highest last.
            HandSort::sortCards(analysis.restCards);
            std::unique_ptr<CardSingleStraight> record = std::move(analysis.singleStraights[chosen]);
            analysis.singleStraights.erase(analysis.singleStraights.begin() +
                                           static_cast<std::ptrdiff_t>(chosen));
            analysis.release(std::move(record));
        } else {
            // Example: 3 to queen answering with 8 to queen keeps 3 to 7, so the last score drops
            // from 12 to 7.
            straight.firstScore = getStraightScore(straight.cards.front());
            straight.lastScore = getStraightScore(straight.cards.back());
            sortSingleStraights();
        }
        return true;
    }
    // 3. The partner's straight is never answered from a pair straight.
    if (ownTeam) return false;
    for (std::size_t i = 0; i < analysis.doubleStraights.size(); ++i) {
        CardDoubleStraight& pairs = *analysis.doubleStraights[i];
        // One card of each pair is played, so the run needs as many pairs as the straight has
        // cards. Example: pairs 5 to 9 answer 3 to 7 with 5 to 9, and the second 5 to 9 stays as a
        // straight.
        if (pairs.pairs.size() != length || pairs.firstScore <= first) continue;
        std::unique_ptr<CardSingleStraight> rest = analysis.acquire<CardSingleStraight>();
        for (const auto& pair : pairs.pairs) {
            cards.push_back(pair->cards.front());
            // Appending relies on the pooled record arriving with no cards in it.
            rest->cards.push_back(pair->cards.back());
        }
        rest->firstScore = pairs.firstScore;
        rest->lastScore = pairs.lastScore;
        setCardAssistant(CardComboType::SingleStraight, pairs.firstScore, pairs.lastScore, length);
        std::size_t at = 0;
        // Finds the place behind straights with the same or a lower first score, which keeps the
        // list ascending.
        while (at < analysis.singleStraights.size() &&
               analysis.singleStraights[at]->firstScore <= rest->firstScore)
            ++at;
        analysis.singleStraights.insert(analysis.singleStraights.begin() + static_cast<std::ptrdiff_t>(at),
                                        std::move(rest));
        std::unique_ptr<CardDoubleStraight> record = std::move(analysis.doubleStraights[i]);
        analysis.doubleStraights.erase(analysis.doubleStraights.begin() + static_cast<std::ptrdiff_t>(i));
        analysis.release(std::move(record));
        return true;
    }
    return false;
}

bool DDZAIPlayer::followCardOwnWithDoubleStraight(ShotCards& last, Cards& cards) {
    const int first = last.firstScore;
    const std::size_t pairs = last.cardCount / 2;
    // Without pairs there is nothing to match, and the searches below would accept straights for
    // an empty answer.
    if (pairs == 0) return false;
    // 1. The first pair straight of the same length that beats it.
    std::size_t chosen = analysis.doubleStraights.size();
    for (std::size_t i = 0; i < analysis.doubleStraights.size(); ++i) {
        if (analysis.doubleStraights[i]->pairs.size() == pairs &&
            analysis.doubleStraights[i]->firstScore > first) {
            chosen = i;
            break;
        }
    }
    if (chosen == analysis.doubleStraights.size()) {
        for (std::size_t i = 0; i < analysis.doubleStraights.size(); ++i) {
            // Example: against pairs 4-5-6, a run from 3 to 7 qualifies since 7 - 4 = 3. The pairs
            // of 3 and 4 are then skipped and 5-6-7 is played.
            if (analysis.doubleStraights[i]->pairs.size() > pairs &&
                analysis.doubleStraights[i]->lastScore - first >= static_cast<int>(pairs)) {
                chosen = i;
                break;
            }
        }
    }
    if (chosen == analysis.doubleStraights.size()) return false;
    // 2. Skip the pairs that do not beat, take the next ones.
    auto& list = analysis.doubleStraights[chosen]->pairs;
    std::size_t skip = 0;
    while (skip < list.size() && list[skip]->score <= first) ++skip;
    // Nothing has been moved so far, so giving up here leaves the run whole.
    if (list.size() - skip < pairs) return false;
    // Read now, because the loop gives the pair records away and leaves null entries until the
    // erase.
    const int firstScore = list[skip]->score;
    for (std::size_t i = skip; i < skip + pairs; ++i) {
        appendCards(cards, list[i]->cards);
        analysis.release(std::move(list[i]));
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(skip),
               list.begin() + static_cast<std::ptrdiff_t>(skip + pairs));
    // The scores of a run are consecutive, so the last one follows from the first: three pairs
    // from 5 end at 5 + 3 - 1 = 7.
    setCardAssistant(CardComboType::DoubleStraight, firstScore, firstScore + static_cast<int>(pairs) - 1,
                     2 * pairs);
    // 3. What is left stays playable.
    reshapeDoubleStraight(chosen);
    return true;
}

// --- bombs ----------------------------------------------------------------------------------------

bool DDZAIPlayer::followCardOwnWithBomb(ShotCards& last, Cards& cards, int beatScore) {
    const int n = static_cast<int>(last.cardCount);
    const int stars = GradeManager::calStarsWithBomb(n, 1, CardComboType::Bomb);
    // 1. Never on the own team.
    if (isOwnTeam(getLastShooter())) return false;
    // 2. A plain bomb.
    for (std::size_t i = 0; i < analysis.bombs.size(); ++i) {
        const int size = static_cast<int>(analysis.bombs[i]->cards.size());
        // More cards beat fewer, whatever the score; equal sizes are decided by score. Example:
        // against four 9s, five 5s and four jacks qualify, four 7s do not. The first match in list
        // order is taken.
        if (beatScore != 0 && !(size > n || (size == n && analysis.bombs[i]->score > beatScore))) continue;
        std::unique_ptr<CardBomb> bomb = std::move(analysis.bombs[i]);
        analysis.bombs.erase(analysis.bombs.begin() + static_cast<std::ptrdiff_t>(i));
        appendCards(cards, bomb->cards);
        setCardAssistant(CardComboType::Bomb, bomb->score, bomb->score, bomb->cards.size());
        analysis.release(std::move(bomb));
        return true;
    }
    // 3. A triple and a wild joker.
    if (rules.hasWildCard && (beatScore == 0 || n < 5) && !analysis.threePairs.empty() &&
        analysis.threePairs.back()->score > beatScore && !analysis.restCards.empty() &&
        isWildCard(analysis.restCards.back())) {
        // The search cannot come up empty, since the last triple was just tested against the same
        // score. That is why the result is used without a check.
        auto found = std::find_if(analysis.threePairs.begin(), analysis.threePairs.end(),
                                  [beatScore](const auto& triple) { return triple->score > beatScore; });
        std::unique_ptr<CardThreePair> triple = std::move(*found);
        analysis.threePairs.erase(found);
        DDZCard* joker = analysis.restCards.back();
        analysis.restCards.pop_back();
        appendCards(cards, triple->cards);
        cards.push_back(joker);
        // The bomb is described with the triple's score, not the joker's, and as four cards, which
        // is why the condition rules out bombs of five or more.
        setCardAssistant(CardComboType::Bomb, triple->score, triple->score, 4);
        analysis.release(std::move(triple));
        return true;
    }
    // 4. A bomb straight, on a play that is no bomb.
    if (beatScore == 0 && shotCardOwnWithBombStraight(cards)) return true;
    // 5.-6. The jokers: three against small bombs outside the normal room, else four.
    if (rules.playMode != PlayMode::Normal && (beatScore == 0 || stars < 6) && !analysis.king3Cards.empty()) {
        appendCards(cards, analysis.king3Cards);
        // The scores are read from the group, so this must come before the clear below. An emptied
        // group then no longer counts as a bomb group.
        setCardAssistant(CardComboType::King3, analysis.king3Cards.front()->getScore(),
                         analysis.king3Cards.back()->getScore(), 3);
        analysis.king3Cards.clear();
        return true;
    }
    // The last resort, with no condition on the room or on the bomb to beat.
    if (!analysis.king4Cards.empty()) {
        appendCards(cards, analysis.king4Cards);
        setCardAssistant(CardComboType::King4, analysis.king4Cards.front()->getScore(),
                         analysis.king4Cards.back()->getScore(), 4);
        analysis.king4Cards.clear();
        return true;
    }
    return false;
}
