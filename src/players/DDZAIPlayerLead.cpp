// The computer seat's lead: the danger check, the key card, and the extraction routines that
// take one combination out of the analysis and describe it in the seat's play record. Following
// (DDZAIPlayerFollow.cpp) reuses the extraction routines with a score to beat.
#include <algorithm>
#include <utility>

#include "match/DDZCardMutual.h"
#include "match/DDZPlayerMgr.h"
#include "match/DealContext.h"
#include "players/DDZAIPlayer.h"
#include "players/HandSort.h"
#include "players/PlayerDiagnostics.h"
#include "rules/CardList.h"
#include "rules/CardScore.h"

namespace {
using Cards = DDZAIPlayer::Cards;

// The attachment kinds are bits, so a caller combines what to take (triple, triple straight, bomb)
// with what rides along (singles, pairs) in one mask. A new kind needs an unused bit, or it would
// switch on another kind as well.
constexpr int kAttachTriple = 1;
constexpr int kAttachTripleStraight = 2;
constexpr int kAttachBomb = 4;
constexpr int kAttachSingles = 8;
constexpr int kAttachPairs = 16;
// The lowest triple with the lowest pair.
constexpr int kTripleWithPair = kAttachTriple | kAttachPairs;
// Pairs above this rank are held back from attachments while the hand is still long; see
// shotCardOwnWithAttachPair.
constexpr int kHighestOrdinaryRank = CardScore::kAce;

// Singles win when both rider bits are set, and a mask with neither gives 0, which leaves the base
// type unchanged.
int attachmentCode(int attachType) {
    if (attachType & kAttachSingles) return 1;
    if (attachType & kAttachPairs) return 2;
    return 0;
}

// Relies on CardComboType listing, right after a base type, its form with singles and then its
// form with pairs. The mask 1 | 16 gives code 2, so ThreePair becomes the value two places further
// on. Inserting or reordering enumerators there changes what is recorded for a play.
CardComboType withAttachment(CardComboType base, int attachType) {
    return static_cast<CardComboType>(static_cast<int>(base) + attachmentCode(attachType));
}

// Appends the card pointers, not the cards. The two lists must be different containers, because
// inserting a vector's own range into itself is undefined.
void appendCards(Cards& to, const Cards& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// A class of the analysis as the key-card match sees it: its lowest and highest value.
struct ClassRange {
    // An empty class keeps 0 at both ends. That is no proof of emptiness, so leadByKeyCard tests
    // the list itself before it compares a score.
    int low = 0;
    int high = 0;
    int pick(bool highEnd) const { return highEnd ? high : low; }
};

// Reads just the first and the last record, so the result is the true range only while the list is
// kept in ascending order. Two accessors are passed because a straight has a different score at
// its low end and its high end.
template <class List, class First, class Last>
ClassRange rangeOf(const List& list, First first, Last last) {
    ClassRange range;
    if (list.empty()) return range;
    range.low = first(*list.front());
    range.high = last(*list.back());
    return range;
}
}  // namespace

// --- shared helpers -------------------------------------------------------------------------------

DDZCardMutual* DDZAIPlayer::getTable() const {
    // The result can be null, and shotCardOwn checks it before use.
    return DealContext::tableFor(getMutual());
}

DDZPlayer* DDZAIPlayer::getLastShooter() const {
    return getPlayerMgr()->getLastShotPlayer();
}

// Compares identities, so this seat counts as its own team too. A null player, such as no last
// shooter yet, belongs to no team.
bool DDZAIPlayer::isOwnTeam(const DDZPlayer* player) const {
    return player && player->getPlayerIdentity() == getPlayerIdentity();
}

// A missing player gives false, so an empty neighbouring place never raises the danger check in
// chooseLead.
bool DDZAIPlayer::holdsCards(const DDZPlayer* player, std::size_t count) {
    return player && player->handCards.size() == count;
}

// Decides whether a remainder stays a straight in reshapeThreeStraight: triples 7 and 8 remain
// together in JingBao and become two loose triples in the other modes.
int DDZAIPlayer::getLeastThreeStraight() const {
    return rules.playMode == PlayMode::JingBao ? 2 : 3;
}

// The extraction routines take cards out of the analysis only. This brings the hand back in step,
// so it has to run once the play is complete, and it does nothing for an empty play.
void DDZAIPlayer::removePlayFromHand() {
    for (const DDZCard* card : shotCards.cards) CardList::removeCard(handCards, card);
}

// Goes through the sorted insert because the lead treats the front of the single cards as the
// lowest and the back as the highest.
void DDZAIPlayer::insertRestCard(DDZCard* card) {
    HandSort::insertCard(analysis.restCards, card);
}

// Takes ownership of the pair. The list must already be ascending, as the scan stops at the first
// higher score. Equal scores keep their arrival order: a new 5 put into 3, 5, 5, 8 lands at index
// 3, just before the 8.
void DDZAIPlayer::insertDoublePair(std::unique_ptr<CardDoublePair> pair) {
    std::size_t at = 0;
    while (at < analysis.doublePairs.size() && analysis.doublePairs[at]->score <= pair->score) ++at;
    analysis.doublePairs.insert(analysis.doublePairs.begin() + static_cast<std::ptrdiff_t>(at),
                                std::move(pair));
}

// Needed after triples are pushed to the end of the list: takeTriple takes the first one that
// beats the score and counts on that being the lowest.
void DDZAIPlayer::sortThreePairs() {
    HandSort::sortRecords(analysis.threePairs, [](const CardThreePair& triple) { return triple.score; });
}

void DDZAIPlayer::sortDoublePairs() {
    HandSort::sortRecords(analysis.doublePairs, [](const CardDoublePair& pair) { return pair.score; });
}

void DDZAIPlayer::sortSingleStraights() {
    HandSort::sortRecords(analysis.singleStraights,
                          [](const CardSingleStraight& straight) { return straight.firstScore; });
}

// What is left of a triple straight after triples were taken from it may be two groups that are
// no longer consecutive, or a group too short to be a triple straight. Every consecutive group
// long enough stays a straight; every shorter one goes back to the triples, so each remainder is
// still a legal play.
void DDZAIPlayer::reshapeThreeStraight(std::size_t index) {
    // The record is moved out before its slot is erased, so the reference to its triples below
    // stays valid: it points into the record, not into the list being changed.
    std::unique_ptr<CardThreeStraight> straight = std::move(analysis.threeStraights[index]);
    analysis.threeStraights.erase(analysis.threeStraights.begin() + static_cast<std::ptrdiff_t>(index));
    auto& threes = straight->threes;
    // Starts at the old slot and moves up by one for every part inserted, so the parts stand where
    // the whole straight stood, in ascending order.
    std::size_t insertAt = index;
    std::size_t begin = 0;
    bool returnedTriples = false;
    // With a minimum of three, 3 4 6 7 8 splits at the gap: 3 and 4 go back to the triples, and 6
    // 7 8 becomes a new straight with first score 6 and last score 8. A straight with no triples
    // left skips the loop and simply disappears.
    while (begin < threes.size()) {
        std::size_t end = begin + 1;
        while (end < threes.size() && threes[end]->score == threes[end - 1]->score + 1) ++end;
        if (static_cast<int>(end - begin) >= getLeastThreeStraight()) {
            std::unique_ptr<CardThreeStraight> part = analysis.acquire<CardThreeStraight>();
            // Moving leaves null slots behind, but the scan never looks back at them, since the
            // next group begins at end.
            for (std::size_t i = begin; i < end; ++i) part->threes.push_back(std::move(threes[i]));
            // The ends are read from the part's own triples, because those of the old record
            // describe the straight before anything was taken.
            part->firstScore = part->threes.front()->score;
            part->lastScore = part->threes.back()->score;
            analysis.threeStraights.insert(
                analysis.threeStraights.begin() + static_cast<std::ptrdiff_t>(insertAt++), std::move(part));
        } else {
            for (std::size_t i = begin; i < end; ++i) analysis.threePairs.push_back(std::move(threes[i]));
            returnedTriples = true;
        }
        begin = end;
    }
    // Drops the null slots so that the record goes back to the analysis empty.
    threes.clear();
    analysis.release(std::move(straight));
    // One sort after the loop is enough, however many groups came back.
    if (returnedTriples) sortThreePairs();
}

// The same for a pair straight: consecutive groups of three or more pairs stay straights, shorter
// groups go back to the pairs.
void DDZAIPlayer::reshapeDoubleStraight(std::size_t index) {
    // Works in the same steps as reshapeThreeStraight, including moving the record out before its
    // slot is erased.
    std::unique_ptr<CardDoubleStraight> straight = std::move(analysis.doubleStraights[index]);
    analysis.doubleStraights.erase(analysis.doubleStraights.begin() + static_cast<std::ptrdiff_t>(index));
    auto& pairs = straight->pairs;
    std::size_t insertAt = index;
    std::size_t begin = 0;
    bool returnedPairs = false;
    while (begin < pairs.size()) {
        std::size_t end = begin + 1;
        while (end < pairs.size() && pairs[end]->score == pairs[end - 1]->score + 1) ++end;
        // The minimum is three pairs in every play mode, unlike the triples. From 3 4 5 7 the
        // group 3 4 5 stays a straight and the 7 returns to the pairs.
        if (end - begin >= 3) {
            std::unique_ptr<CardDoubleStraight> part = analysis.acquire<CardDoubleStraight>();
            for (std::size_t i = begin; i < end; ++i) part->pairs.push_back(std::move(pairs[i]));
            part->firstScore = part->pairs.front()->score;
            part->lastScore = part->pairs.back()->score;
            analysis.doubleStraights.insert(
                analysis.doubleStraights.begin() + static_cast<std::ptrdiff_t>(insertAt++), std::move(part));
        } else {
            // Inserting at the front reverses the group, so the list is out of order until the
            // sort at the end.
            for (std::size_t i = begin; i < end; ++i)
                analysis.doublePairs.insert(analysis.doublePairs.begin(), std::move(pairs[i]));
            returnedPairs = true;
        }
        begin = end;
    }
    pairs.clear();
    analysis.release(std::move(straight));
    if (returnedPairs) sortDoublePairs();
}

// --- the extraction routines ----------------------------------------------------------------------

bool DDZAIPlayer::shotCardOwnWithSingleCard(Cards& cards, bool high) {
    // A refusal leaves both the cards and the analysis untouched, which lets a caller go on to the
    // next routine.
    if (analysis.restCards.empty()) return false;
    DDZCard* card = analysis.restCards.front();
    // Only the high end looks for the wild joker, as it is expected at the back of the sorted
    // singles. The two special cases finish the hand in one play instead of two.
    if (high) {
        card = analysis.restCards.back();
        if (isWildCard(card)) {
            // 1. One ordinary single and the wild joker are the whole hand: a pair.
            if (handCards.size() == 2 && analysis.restCards.size() == 2 &&
                !CardScore::isJoker(analysis.restCards.front()->getScore())) {
                // The pair takes the ordinary card's score, so a 9 with the joker is recorded as a
                // pair of 9. Both cards leave the singles together, which empties that list.
                DDZCard* other = analysis.restCards.front();
                cards.push_back(other);
                cards.push_back(card);
                setCardAssistant(CardComboType::DoublePair, other->getScore(), other->getScore(), 2);
                analysis.restCards.clear();
                return true;
            }
            // 2. A pair and the wild joker are the whole hand: a triple.
            if (handCards.size() == 3 && !analysis.doublePairs.empty() &&
                analysis.doublePairs.front()->score < CardScore::kSmallJoker) {
                // Three cards in hand, one of them the joker and two of them this pair, leave no
                // room for anything else. The reference points into a record of the analysis, so
                // the cards and the score must be read before the pairs are released.
                const auto& pair = *analysis.doublePairs.front();
                appendCards(cards, pair.cards);
                cards.push_back(card);
                setCardAssistant(CardComboType::ThreePair, pair.score, pair.score, 3);
                analysis.releaseAll(analysis.doublePairs);
                analysis.restCards.clear();
                return true;
            }
        }
    }
    takeSingle(cards, card);
    return true;
}

// Takes the card out of the analysis but not out of the hand; callers follow up with
// removePlayFromHand. The card may come from either end of the singles.
void DDZAIPlayer::takeSingle(Cards& cards, DDZCard* card) {
    cards.push_back(card);
    setCardAssistant(CardComboType::Single, card->getScore(), card->getScore(), 1);
    CardList::removeCard(analysis.restCards, card);
}

bool DDZAIPlayer::shotCardOwnWithDoublePair(Cards& cards) {
    if (analysis.doublePairs.empty()) return false;
    // A pair rides with a triple when there are fewer than two pairs more than triples. Three
    // pairs and two triples give 1 < 2, so it is attached; four pairs and two triples give 2 < 2,
    // so a pair goes alone. The sizes are cast first because one pair minus two would wrap around
    // as an unsigned number. If the attachment is refused, a plain pair follows.
    if (rules.playMode == PlayMode::JingBao && !analysis.threePairs.empty() &&
        static_cast<int>(analysis.doublePairs.size()) - 2 < static_cast<int>(analysis.threePairs.size()) &&
        shotCardOwnWithAttachPair(cards, kTripleWithPair, 1, 0)) {
        return true;
    }
    std::unique_ptr<CardDoublePair> pair = std::move(analysis.doublePairs.front());
    analysis.doublePairs.erase(analysis.doublePairs.begin());
    appendCards(cards, pair->cards);
    setCardAssistant(CardComboType::DoublePair, pair->score, pair->score, 2);
    analysis.release(std::move(pair));
    return true;
}

bool DDZAIPlayer::shotCardOwnWithSingleStraight(Cards& cards) {
    if (analysis.singleStraights.empty()) return false;
    // The record is moved into a local before its slot is erased, so its cards and scores can
    // still be read; it is released last. The other extraction routines keep this order too.
    std::unique_ptr<CardSingleStraight> straight = std::move(analysis.singleStraights.front());
    analysis.singleStraights.erase(analysis.singleStraights.begin());
    appendCards(cards, straight->cards);
    setCardAssistant(CardComboType::SingleStraight, straight->firstScore, straight->lastScore,
                     straight->cards.size());
    analysis.release(std::move(straight));
    return true;
}

bool DDZAIPlayer::shotCardOwnWithDoubleStraight(Cards& cards) {
    if (analysis.doubleStraights.empty()) return false;
    std::unique_ptr<CardDoubleStraight> straight = std::move(analysis.doubleStraights.front());
    analysis.doubleStraights.erase(analysis.doubleStraights.begin());
    straight->appendCardsTo(cards);
    // The count is in cards, not pairs: a straight of four pairs records 8.
    setCardAssistant(CardComboType::DoubleStraight, straight->firstScore, straight->lastScore,
                     2 * straight->pairs.size());
    analysis.release(std::move(straight));
    return true;
}

// The second argument is ignored: the first triple straight is played whole and without riders,
// whatever mask is passed.
bool DDZAIPlayer::shotCardOwnWithThreePair(Cards& cards, int) {
    if (analysis.threeStraights.empty()) return false;
    std::unique_ptr<CardThreeStraight> straight = std::move(analysis.threeStraights.front());
    analysis.threeStraights.erase(analysis.threeStraights.begin());
    for (const auto& triple : straight->threes) appendCards(cards, triple->cards);
    setCardAssistant(CardComboType::ThreeStraight, straight->firstScore, straight->lastScore,
                     3 * straight->threes.size());
    analysis.release(std::move(straight));
    return true;
}

bool DDZAIPlayer::shotCardOwnWithBombStraight(Cards& cards) {
    if (analysis.bombStraights.empty()) return false;
    std::unique_ptr<CardBombStraight> straight = std::move(analysis.bombStraights.front());
    analysis.bombStraights.erase(analysis.bombStraights.begin());
    std::size_t count = 0;
    // The count is added up bomb by bomb, since it cannot be derived from the number of bombs
    // unless all are the same size.
    for (const auto& bomb : straight->bombList) {
        appendCards(cards, bomb->cards);
        count += bomb->cards.size();
    }
    setCardAssistant(CardComboType::BombStraight, straight->firstScore, straight->lastScore, count);
    analysis.release(std::move(straight));
    return true;
}

bool DDZAIPlayer::shotCardOwnWithKing(Cards& cards) {
    // The three-card group goes first when both are present; the four-card group then stays in the
    // analysis for a later play.
    Cards* group = !analysis.king3Cards.empty()
                       ? &analysis.king3Cards
                       : (!analysis.king4Cards.empty() ? &analysis.king4Cards : nullptr);
    if (!group) return false;
    // The type depends on which list the pointer refers to. The scores are read from the group
    // before it is cleared.
    const CardComboType type = group == &analysis.king3Cards ? CardComboType::King3 : CardComboType::King4;
    appendCards(cards, *group);
    setCardAssistant(type, group->front()->getScore(), group->back()->getScore(), group->size());
    group->clear();
    return true;
}

// The tests run in the order triple straight, triple, bomb. A mask with both triple bits falls
// back to a single triple when there is no triple straight. A bomb is taken from the front without
// looking at groupCount or beatScore.
bool DDZAIPlayer::shotCardOwnWithAttachType(Cards& cards, int attachType, int groupCount, int beatScore) {
    if ((attachType & kAttachTripleStraight) && !analysis.threeStraights.empty()) {
        return takeFromThreeStraight(cards, attachType, groupCount, beatScore);
    }
    if (attachType & kAttachTriple) return takeTriple(cards, attachType, beatScore);
    if ((attachType & kAttachBomb) && !analysis.bombs.empty()) {
        std::unique_ptr<CardBomb> bomb = std::move(analysis.bombs.front());
        analysis.bombs.erase(analysis.bombs.begin());
        appendCards(cards, bomb->cards);
        setCardAssistant(CardComboType::Bomb, bomb->score, bomb->score, bomb->cards.size());
        analysis.release(std::move(bomb));
        return true;
    }
    return false;
}

bool DDZAIPlayer::takeFromThreeStraight(Cards& cards, int attachType, int groupCount, int beatScore) {
    // 1. An exact length above the score to beat wins at once; else the first longer straight
    //    that reaches high enough.
    std::size_t chosen = analysis.threeStraights.size();
    // The longer straight is merely remembered, so an exact match found later still replaces it.
    // To beat 5 with two triples, 5 6 7 qualifies because 7 - 5 is 2, which leaves room for 6 and
    // 7.
    for (std::size_t i = 0; i < analysis.threeStraights.size(); ++i) {
        const auto& straight = *analysis.threeStraights[i];
        const int size = static_cast<int>(straight.threes.size());
        if (groupCount != 0 && size == groupCount && straight.firstScore > beatScore) {
            chosen = i;
            break;
        }
        if (chosen == analysis.threeStraights.size() && size > groupCount &&
            straight.lastScore - beatScore >= groupCount) {
            chosen = i;
        }
    }
    if (chosen == analysis.threeStraights.size()) return false;
    auto& threes = analysis.threeStraights[chosen]->threes;
    // 2. Skip the triples that do not beat, take groupCount from there (all when 0).
    std::size_t skip = 0;
    while (skip < threes.size() && threes[skip]->score <= beatScore) ++skip;
    const std::size_t available = threes.size() - skip;
    // For 5 6 7 against 5, one triple is skipped and two are available, so a groupCount of 2 takes
    // 6 and 7.
    const std::size_t take =
        groupCount == 0 ? available : std::min<std::size_t>(available, static_cast<std::size_t>(groupCount));
    // Reached with groupCount 0 when the straight ends exactly on the score to beat, so that every
    // triple is skipped. Nothing has been taken yet.
    if (take == 0) return false;
    // Kept now because the loop below gives the record away.
    const int firstScore = threes[skip]->score;
    for (std::size_t i = skip; i < skip + take; ++i) {
        appendCards(cards, threes[i]->cards);
        analysis.release(std::move(threes[i]));
    }
    // The released slots are null and must be gone before reshapeThreeStraight reads the scores of
    // what is left.
    threes.erase(threes.begin() + static_cast<std::ptrdiff_t>(skip),
                 threes.begin() + static_cast<std::ptrdiff_t>(skip + take));
    // The last score follows from the triples being consecutive: two triples from 6 end at 6 + 2 -
    // 1 = 7. The count covers the triples alone, not the cards that ride along.
    setCardAssistant(withAttachment(CardComboType::ThreeStraight, attachType), firstScore,
                     firstScore + static_cast<int>(take) - 1, 3 * take);
    // The rest may be empty, lie on one side of the gap or on both, and all three are handled
    // there. The record behind threes is released by this call, so the reference must not be used
    // afterwards.
    reshapeThreeStraight(chosen);
    return true;
}

bool DDZAIPlayer::takeTriple(Cards& cards, int attachType, int beatScore) {
    const CardComboType type = withAttachment(CardComboType::ThreePair, attachType);
    // A score of 0 stands for a lead, so any triple above 0 will do and the sources after the
    // plain triples are not tried.
    const bool following = beatScore != 0;
    auto found = std::find_if(analysis.threePairs.begin(), analysis.threePairs.end(),
                              [beatScore](const auto& triple) { return triple->score > beatScore; });
    if (found != analysis.threePairs.end()) {
        // A partner's play is not covered with a high triple while this seat is far from out.
        if (following && isOwnTeam(getLastShooter()) && getCardShots() >= 3 && (*found)->score > 12) {
            // Gives up at once instead of trying the joker or a triple straight, which would cost
            // more than the triple just refused.
            return false;
        }
        std::unique_ptr<CardThreePair> triple = std::move(*found);
        analysis.threePairs.erase(found);
        appendCards(cards, triple->cards);
        setCardAssistant(type, triple->score, triple->score, 3);
        analysis.release(std::move(triple));
        return true;
    }
    // A lead without a plain triple ends here, and so does a play over the seat's own team:
    // neither spends the joker nor breaks up a straight.
    if (!following || isOwnTeam(getLastShooter())) return false;

    // A pair and a wild joker make the triple.
    // The pairs an attachment still needs are not spent on the triple itself.
    if (rules.hasWildCard && getCardShots() <= 3 && !analysis.restCards.empty() &&
        isWildCard(analysis.restCards.back()) && analysis.doublePairs.size() > reservedPairs &&
        analysis.doublePairs.back()->score > beatScore) {
        // Always finds a pair, since the last one was just seen to beat the score. With one pair
        // reserved at least two must be there, so an only pair stays free to ride along.
        auto pairAt = std::find_if(analysis.doublePairs.begin(), analysis.doublePairs.end(),
                                   [beatScore](const auto& pair) { return pair->score > beatScore; });
        std::unique_ptr<CardDoublePair> pair = std::move(*pairAt);
        analysis.doublePairs.erase(pairAt);
        DDZCard* joker = analysis.restCards.back();
        analysis.restCards.pop_back();
        appendCards(cards, pair->cards);
        cards.push_back(joker);
        // The joker adds no score of its own: a pair of 9 with the joker is recorded as a triple
        // of 9.
        setCardAssistant(type, pair->score, pair->score, 3);
        analysis.release(std::move(pair));
        return true;
    }

    // The top triple of a triple straight.
    for (std::size_t i = 0; i < analysis.threeStraights.size(); ++i) {
        if (analysis.threeStraights[i]->lastScore <= beatScore) continue;
        auto& threes = analysis.threeStraights[i]->threes;
        // Taking the top end keeps the remaining triples consecutive, so no gap appears inside the
        // straight. It also needs no search, because the last triple is known to beat the score.
        std::unique_ptr<CardThreePair> triple = std::move(threes.back());
        threes.pop_back();
        appendCards(cards, triple->cards);
        setCardAssistant(type, triple->score, triple->score, 3);
        analysis.release(std::move(triple));
        // This may remove the straight or move others in the list, so the loop index is no longer
        // reliable and the routine returns right away. With a minimum of three, 5 6 7 without its
        // 7 leaves two loose triples.
        reshapeThreeStraight(i);
        return true;
    }
    return false;
}

bool DDZAIPlayer::shotCardOwnWithAttachPair(Cards& cards, int attachType, int groupCount, int beatScore) {
    // A negative groupCount counts as no riders, where a direct cast would give a huge number.
    const std::size_t wanted = static_cast<std::size_t>(std::max(groupCount, 0));
    // 1. High pairs are not given away while both this seat and the last shooter are far from out.
    DDZPlayer* lastShooter = getLastShooter();
    if (lastShooter && getCardShots() > 2 && lastShooter->getCardShots() > 2) {
        // Looks at just the pairs at the front, the ones that would ride along. The check does not
        // apply when there is no last shooter.
        for (std::size_t i = 0; i < wanted && i < analysis.doublePairs.size(); ++i) {
            if (analysis.doublePairs[i]->score > kHighestOrdinaryRank) {
                PlayerDiagnostics::writeLine("double don't attach >= 15");
                return false;
            }
        }
    }
    // 2. Too few pairs: borrow the low pairs of pair straights longer than three pairs.
    if (analysis.doublePairs.size() < wanted &&
        !borrowPairsFromStraights(wanted - analysis.doublePairs.size()))
        return false;
    // 3. The triples (or triple straight) themselves.
    reservedPairs = wanted;
    const bool tookTriples = shotCardOwnWithAttachType(cards, attachType, groupCount, beatScore);
    reservedPairs = 0;
    if (!tookTriples) return false;
    // 4. The pairs ride along.
    for (std::size_t i = 0; i < wanted && !analysis.doublePairs.empty(); ++i) {
        // The pairs follow the triples in the play, and the record already written is not changed
        // for them: its type names the attachment, while scores and count describe the triples.
        std::unique_ptr<CardDoublePair> pair = std::move(analysis.doublePairs.front());
        analysis.doublePairs.erase(analysis.doublePairs.begin());
        appendCards(cards, pair->cards);
        analysis.release(std::move(pair));
    }
    return true;
}

bool DDZAIPlayer::borrowPairsFromStraights(std::size_t missing) {
    // The spare pairs are counted before any is moved, so a refusal changes nothing. Straights of
    // five and four pairs can spare 2 + 1 = 3, so a request for four fails.
    std::size_t spare = 0;
    for (const auto& straight : analysis.doubleStraights) {
        if (straight->pairs.size() > 3) spare += straight->pairs.size() - 3;
    }
    if (spare < missing) return false;
    for (auto& straight : analysis.doubleStraights) {
        while (missing > 0 && straight->pairs.size() > 3) {
            // Giving up the lowest pair leaves the others consecutive, and a straight of at least
            // three needs no reshaping. Its first score must go up with every pair taken, or the
            // lead would match a rank it no longer holds.
            std::unique_ptr<CardDoublePair> pair = std::move(straight->pairs.front());
            straight->pairs.erase(straight->pairs.begin());
            // Borrowed pairs go to the front, where the attachment takes its riders from.
            analysis.doublePairs.insert(analysis.doublePairs.begin(), std::move(pair));
            ++straight->firstScore;
            --missing;
        }
    }
    return true;
}

// --- the lead ---------------------------------------------------------------------------------------

void DDZAIPlayer::shotCardOwn() {
    // The play is settled and out of the hand before the table hears of it. Without a table the
    // seat's own state still changes.
    chooseLead();
    if (DDZCardMutual* table = getTable()) table->shotCardOwn(this, {});
}

// Returns whether anything was chosen. The extraction routines change the analysis on the way, so
// calling it again does not give the same lead.
bool DDZAIPlayer::chooseLead() {
    // 1. A fresh play.
    shotCards.cards.clear();
    // A reference to the play record itself, so whatever the routines append is what
    // removePlayFromHand later takes out.
    Cards& cards = shotCards.cards;
    // 2. Danger check: an opponent one card from going out makes the lead unsafe; a partner one
    //    card from going out gets the lowest single.
    bool unsafe = false;
    // The next player is tested first, so its last card outweighs a partner's: with both at one
    // card the lead is treated as unsafe. The previous player is looked at when neither of them is
    // at one card.
    if (holdsCards(getNextPlayer(), 1)) {
        unsafe = true;
    } else if (holdsCards(getPartnerPlayer(), 1)) {
        if (!analysis.restCards.empty()) {
            takeSingle(cards, analysis.restCards.front());
            removePlayFromHand();
            return true;
        }
        unsafe = true;
    } else {
        unsafe = holdsCards(getPrePlayer(), 1);
    }
    // 3.-5. The lead chosen from the key card.
    const bool fewPlaysLeft = getCardShots() <= 2;
    // With few plays left the choice turns from the low end of the hand to the high end.
    leadByKeyCard(cards, unsafe, fewPlaysLeft);
    // 6. No key-card lead: the fallback.
    if (cards.empty()) leadFallback(cards, fewPlaysLeft);
    // 7. The chosen cards leave the hand.
    removePlayFromHand();
    return !cards.empty();
}

// Goes by rank, not by card, so a card lying elsewhere in the analysis counts too if a bomb has
// its rank. A bomb straight from 5 to 7 covers 5, 6 and 7.
bool DDZAIPlayer::isBombRank(int score) const {
    for (const auto& bomb : analysis.bombs) {
        if (bomb->score == score) return true;
    }
    for (const auto& straight : analysis.bombStraights) {
        if (score >= straight->firstScore && score <= straight->lastScore) return true;
    }
    return false;
}

DDZCard* DDZAIPlayer::findKeyCard(bool unsafe, bool fewPlaysLeft) const {
    // With few plays left and an opponent at one card, a lone bomb goes before the last single.
    const bool keepBombs = fewPlaysLeft && unsafe && analysis.restCards.size() == 1 &&
                           (analysis.bombs.size() == 1 || analysis.bombStraights.size() == 1);
    // Bomb ranks are normally passed over, and singles are passed over when the lead is unsafe.
    // With keepBombs, a bomb of 6 and a single 9 yield a 6 as the key; it matches no class in
    // leadByKeyCard, so leadFallback plays the bomb. Without keepBombs there would be no key, and
    // the 9 would go first.
    auto skip = [&](const DDZCard* card) {
        if (!keepBombs && isBombRank(card->getScore())) return true;
        // Compares pointers, so another card of the same score that belongs to a pair or a
        // straight is not passed over.
        return unsafe && std::find(analysis.restCards.begin(), analysis.restCards.end(), card) !=
                             analysis.restCards.end();
    };
    if (fewPlaysLeft) {
        // The end searched must agree with highEnd in leadByKeyCard: the back of the hand goes
        // with the highest value of a class, the front with the lowest.
        for (auto it = handCards.rbegin(); it != handCards.rend(); ++it) {
            if (!skip(*it)) return *it;
        }
    } else {
        for (DDZCard* card : handCards) {
            if (!skip(card)) return card;
        }
    }
    // Reached when every card was passed over, and also for an empty hand.
    return nullptr;
}

void DDZAIPlayer::leadByKeyCard(Cards& cards, bool unsafe, bool fewPlaysLeft) {
    // 3. The lowest and highest value of every class.
    const ClassRange singles = rangeOf(
        analysis.restCards, [](const DDZCard& c) { return c.getScore(); },
        [](const DDZCard& c) { return c.getScore(); });
    const ClassRange pairs = rangeOf(
        analysis.doublePairs, [](const CardDoublePair& p) { return p.score; },
        [](const CardDoublePair& p) { return p.score; });
    const ClassRange pairStraights = rangeOf(
        analysis.doubleStraights, [](const CardDoubleStraight& s) { return s.firstScore; },
        [](const CardDoubleStraight& s) { return s.lastScore; });
    const ClassRange straights = rangeOf(
        analysis.singleStraights, [](const CardSingleStraight& s) { return s.firstScore; },
        [](const CardSingleStraight& s) { return s.lastScore; });
    const ClassRange tripleStraights = rangeOf(
        analysis.threeStraights, [](const CardThreeStraight& s) { return s.firstScore; },
        [](const CardThreeStraight& s) { return s.lastScore; });
    const ClassRange triples = rangeOf(
        analysis.threePairs, [](const CardThreePair& t) { return t.score; },
        [](const CardThreePair& t) { return t.score; });

    // 4. The key card.
    const DDZCard* key = findKeyCard(unsafe, fewPlaysLeft);
    // When unsafe, the highest single is the one an opponent's last card is least likely to beat.
    // Otherwise nothing is taken here and the fallback decides.
    if (!key) {
        if (unsafe && !analysis.restCards.empty()) takeSingle(cards, analysis.restCards.back());
        return;
    }
    const int score = fewPlaysLeft && isWildCard(key) ? key->getReplaceScore() : key->getScore();
    const bool highEnd = fewPlaysLeft;

    // 5. The first class whose end value is the key card's score.
    if (!analysis.threePairs.empty() && score == triples.pick(highEnd)) {
        leadTriple(cards);
    } else if (!analysis.threeStraights.empty() && score == tripleStraights.pick(highEnd)) {
        shotCardOwnWithThreePair(cards, kAttachTripleStraight);
    } else if (!analysis.singleStraights.empty() && score == straights.pick(highEnd)) {
        shotCardOwnWithSingleStraight(cards);
    } else if (!analysis.doubleStraights.empty() && score == pairStraights.pick(highEnd)) {
        shotCardOwnWithDoubleStraight(cards);
    } else if (!analysis.doublePairs.empty() && score == pairs.pick(highEnd)) {
        shotCardOwnWithDoublePair(cards);
    } else if (!analysis.restCards.empty() && score == singles.pick(highEnd)) {
        shotCardOwnWithSingleCard(cards, fewPlaysLeft);
    }
}

bool DDZAIPlayer::leadTriple(Cards& cards) {
    if (analysis.threePairs.empty()) return false;
    // Passing 1 asks for one pair as the rider. The attempt fails when no pair can be found or
    // borrowed, or when the pair is too high to give away; the triple then goes alone.
    if (rules.playMode == PlayMode::JingBao && shotCardOwnWithAttachPair(cards, kTripleWithPair, 1, 0))
        return true;
    cards.clear();
    return shotCardOwnWithAttachType(cards, kAttachTriple, 0, 0);
}

// Runs when the key card chose nothing. A routine that returns false has added no cards, so the
// next one starts from an empty play. Bombs, bomb straights and kings come first because
// leadByKeyCard has no branch for them.
void DDZAIPlayer::leadFallback(Cards& cards, bool fewPlaysLeft) {
    if (shotCardOwnWithAttachType(cards, kAttachBomb, 0, 0)) return;
    if (shotCardOwnWithBombStraight(cards)) return;
    if (shotCardOwnWithKing(cards)) return;
    if (shotCardOwnWithSingleCard(cards, fewPlaysLeft)) return;
    if (shotCardOwnWithSingleStraight(cards)) return;
    if (shotCardOwnWithDoublePair(cards)) return;
    if (shotCardOwnWithDoubleStraight(cards)) return;
    if (leadTriple(cards)) return;
    // The result is not needed, as chooseLead tests whether any cards were chosen.
    shotCardOwnWithThreePair(cards, kAttachTripleStraight);
}
