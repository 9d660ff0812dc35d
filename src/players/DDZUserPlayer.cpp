/*
 * Plays the human seat: it hands its turns to the table, blocks until the table answers or the
 * deal is stopped, and takes the played cards out of the hand. Callbacks may come from another
 * thread, so the answer, its flag and the turn's serial number are guarded by turnLock. After a
 * play, reviewCards groups the remaining hand into bombs, triples, pairs and joker groups. Before
 * a follow, followCardOwnPick turns those groups into hints, which followCardOwnPeek serves one at
 * a time. Without a table, the seat's own autopilot chooses leads and answers.
 */
#include "players/DDZUserPlayer.h"

#include <utility>

#include "match/DDZCardMutual.h"
#include "match/DDZPlayerMgr.h"
#include "match/GradeManager.h"
#include "players/DDZAutopilot.h"
#include "players/HandSort.h"
#include "rules/CardList.h"
#include "rules/CardRules.h"
#include "rules/CardScore.h"

namespace {
using Cards = DDZUserPlayer::Cards;
constexpr int kHighestStraightRank = CardScore::kAce;
}  // namespace

DDZUserPlayer::DDZUserPlayer() = default;
DDZUserPlayer::~DDZUserPlayer() = default;

RuleContext DDZUserPlayer::getRuleContext() const {
    RuleContext context = getRoomRules();
    const DDZPlayer* lastShooter = getPlayerMgr()->getLastShotPlayer();
    context.lastShot = lastShooter ? &lastShooter->shotCards : nullptr;
    return context;
}

// The seat's own shotCards is passed as the record to fill, so this is more than a question. A
// selection must be validated before the turn's callback runs, as the callback takes the cards out
// of the hand but does not record the play.
bool DDZUserPlayer::isCanShotWithCard(Cards& cards) {
    return CardRules::isCanShotWithCard(cards, getRuleContext(), shotCards);
}
bool DDZUserPlayer::isCanFollowWithCard(Cards& cards) {
    return CardRules::isCanFollowWithCard(cards, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithSingle(Cards& cards, bool follow) {
    return CardRules::checkShotCardWithSingle(cards, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithEqual(Cards& cards, int k, bool follow) {
    return CardRules::checkShotCardWithEqual(cards, k, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithBomb(Cards& cards, bool follow) {
    return CardRules::checkShotCardWithBomb(cards, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithKing(Cards& cards, int k, bool follow) {
    return CardRules::checkShotCardWithKing(cards, k, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithSingleStraight(Cards& cards, bool follow) {
    return CardRules::checkShotCardWithSingleStraight(cards, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithComboStraight(Cards& cards, int k, bool follow) {
    return CardRules::checkShotCardWithComboStraight(cards, k, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithDoubleStraight(Cards& cards, bool follow) {
    return CardRules::checkShotCardWithDoubleStraight(cards, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithThreeStraight(Cards& cards, bool follow) {
    return CardRules::checkShotCardWithThreeStraight(cards, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithBombStraight(Cards& cards, bool follow) {
    return CardRules::checkShotCardWithBombStraight(cards, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithBombStraight2(Cards& cards, bool follow) {
    return CardRules::checkShotCardWithBombStraight2(cards, follow, getRuleContext(), shotCards);
}
bool DDZUserPlayer::checkShotCardWithThreePairAttach(Cards& cards, bool follow) {
    return CardRules::checkShotCardWithThreePairAttach(cards, follow, getRuleContext(), shotCards);
}

// --- turns handed to the table --------------------------------------------------------------------

void DDZUserPlayer::setTurnStopToken(std::stop_token token) {
    std::lock_guard<std::mutex> lock(turnLock);
    turnStop = std::move(token);
    hasTurnStop = true;
}

std::stop_token DDZUserPlayer::getTurnStopToken() {
    std::lock_guard<std::mutex> lock(turnLock);
    // The flag tells whether a token was set; the token alone could not, because a default-made
    // stop_token is a valid value that never stops.
    return hasTurnStop ? turnStop : getPlayerMgr()->getStopToken();
}

DDZAutopilot& DDZUserPlayer::getOwnAutopilot() {
    if (!ownAutopilot) ownAutopilot = std::make_unique<DDZAutopilot>();
    return *ownAutopilot;
}

void DDZUserPlayer::markTurnDoneLocked() {
    turnAnswered = true;
    turnDone.notify_all();
}

// The callback may run before this thread starts to wait (a table that answers at once) or
// never (a stopped deal whose table was torn down): the flag covers the first case, the stop
// token the second. A callback of an earlier, abandoned turn carries an old serial and is ignored.
template <class HandOver>
void DDZUserPlayer::handOverAndWait(HandOver&& handOver) {
    const std::stop_token stop = getTurnStopToken();
    unsigned serial = 0;
    {
        std::lock_guard<std::mutex> lock(turnLock);
        // Cleared before the hand-over, since a table may answer inside that call; clearing it
        // later would wipe the answer and leave the wait below hanging until a stop.
        turnAnswered = false;
        serial = ++turnSerial;
    }
    // Runs without turnLock held: an immediate callback locks it on this very thread, and a
    // std::mutex cannot be locked twice by one thread.
    handOver(serial);
    std::unique_lock<std::mutex> lock(turnLock);
    // Wakes on an answer or on a stop. If a turn with serial 4 is stopped unanswered, turnSerial
    // becomes 5 and a late callback carrying 4 is dropped.
    turnDone.wait(lock, stop, [this] { return turnAnswered; });
    // Released by the stop: a callback that still arrives belongs to an abandoned turn.
    if (!turnAnswered) ++turnSerial;
}

void DDZUserPlayer::getHandCards() {
    DDZAIPlayer::getHandCards();
    DDZCardMutual* table = getTable();
    if (!table) return;
    handOverAndWait([this, table](unsigned serial) {
        table->showHandCards(this, [this, serial] {
            std::lock_guard<std::mutex> lock(turnLock);
            if (serial != turnSerial || turnAnswered) return;
            markTurnDoneLocked();
        });
    });
}

void DDZUserPlayer::getHoleCards() {
    DDZAIPlayer::getHoleCards();
}

CallLandLordType DDZUserPlayer::landLordOnCall(CallLandLordType previous) {
    DDZCardMutual* table = getTable();
    if (!table) return CallLandLordType::None;
    // Stays None if a stop ends the wait, so an abandoned bid returns None.
    bidAnswer = CallLandLordType::None;
    handOverAndWait([this, table, previous](unsigned serial) {
        table->landLordOnCall(this, previous, [this, serial](CallLandLordType answer) {
            std::lock_guard<std::mutex> lock(turnLock);
            if (serial != turnSerial || turnAnswered) return;
            bidAnswer = answer;
            markTurnDoneLocked();
        });
    });
    std::lock_guard<std::mutex> lock(turnLock);
    return bidAnswer;
}

int DDZUserPlayer::landLordOnCall(int) {
    return 0;
}

void DDZUserPlayer::shotCardOwn() {
    DDZCardMutual* table = getTable();
    handOverAndWait([this, table](unsigned serial) {
        auto shot = [this, serial](Cards& cards) {
            std::lock_guard<std::mutex> lock(turnLock);
            if (serial != turnSerial || turnAnswered) return;
            // The table validated the selection, which recorded it in shotCards.
            if (cards.empty()) shotCards.cards.clear();
            // Done before the turn is marked as answered, so the waiting thread finds the cards
            // gone and the analysis renewed.
            removeShotCard(cards);
            markTurnDoneLocked();
        };
        if (table) {
            table->shotCardOwn(this, shot);
        } else {
            getOwnAutopilot().playLead(*this, shot);
        }
    });
}

bool DDZUserPlayer::followCardOwn(ShotCards& last) {
    DDZCardMutual* table = getTable();
    // Must run before the hand-over: the table can then offer the hints, and the pick uses
    // shotCards.cards as scratch space, which would destroy a play already recorded there by
    // validation.
    const bool canBeat = followCardOwnPick(last);
    {
        std::lock_guard<std::mutex> lock(turnLock);
        // Preset so that a turn ended by a stop returns false, the same as a pass.
        followPlayed = false;
    }
    handOverAndWait([this, table, canBeat](unsigned serial) {
        auto answer = [this, serial](bool played, Cards& cards) {
            std::lock_guard<std::mutex> lock(turnLock);
            if (serial != turnSerial || turnAnswered) return;
            followPlayed = played && !cards.empty();
            if (followPlayed) {
                removeShotCard(cards);
            } else {
                // A pass: no cards on the table, the hand and its analysis as they were.
                shotCards.cards.clear();
            }
            markTurnDoneLocked();
        };
        if (!table) {
            getOwnAutopilot().playFollow(*this, answer);
        } else if (canBeat) {
            table->followCardOwn(this, answer);
        } else {
            table->followCardOwnUnable(this, answer);
        }
    });
    std::lock_guard<std::mutex> lock(turnLock);
    return followPlayed;
}

void DDZUserPlayer::removeShotCard(const Cards& cards) {
    for (const DDZCard* card : cards) CardList::removeCard(handCards, card);
    reset();
    reviewCards();
}

// --- the hint analysis ----------------------------------------------------------------------------

void DDZUserPlayer::reviewCards() {
    reset();
    analysis.restCards.assign(handCards.begin(), handCards.end());
    reviewKing4();
    reviewBombs();
    reviewThreePair();
    reviewDoublePair();
    if (getPlayMode() != PlayMode::Normal) HandSort::sortCards(handCards);
    countPlaysLeft();
}

int DDZUserPlayer::getCardShots() {
    return playsLeft;
}

void DDZUserPlayer::countPlaysLeft() {
    if (!playCounter) playCounter = std::make_unique<DDZAIPlayer>();
    // The counter's analysis rewrites a wild joker's stand-in rank on the cards it shares with
    // this hand and the hints.
    std::vector<int> replaceScores;
    replaceScores.reserve(handCards.size());
    for (const DDZCard* card : handCards) replaceScores.push_back(card->getReplaceScore());
    playCounter->setPlayMode(getPlayMode());
    playCounter->dealHand(handCards);
    playsLeft = playCounter->getCardShots();
    // Index i still means the same card, as handCards is not reordered after the scores are saved.
    for (std::size_t i = 0; i < handCards.size(); ++i) handCards[i]->setReplaceScore(replaceScores[i]);
}

void DDZUserPlayer::reviewBombs() {
    reviewComboCard(analysis.restCards, 4, [this](std::size_t begin, std::size_t end) {
        std::unique_ptr<CardBomb> bomb = analysis.acquire<CardBomb>();
        // The whole run from begin to end is taken, because the size of a bomb counts later, when
        // followCardOwnWithBomb compares it with the one on the table.
        bomb->cards.assign(analysis.restCards.begin() + static_cast<std::ptrdiff_t>(begin),
                           analysis.restCards.begin() + static_cast<std::ptrdiff_t>(end));
        bomb->score = analysis.restCards[begin]->getScore();
        analysis.bombs.push_back(std::move(bomb));
    });
}

void DDZUserPlayer::reviewThreePair() {
    reviewComboCard(analysis.restCards, 3, [this](std::size_t begin, std::size_t) {
        std::unique_ptr<CardThreePair> triple = analysis.acquire<CardThreePair>();
        // Three cards are taken from begin and the end of the run is ignored: with begin 5 the
        // triple is restCards 5, 6 and 7.
        triple->cards.assign(analysis.restCards.begin() + static_cast<std::ptrdiff_t>(begin),
                             analysis.restCards.begin() + static_cast<std::ptrdiff_t>(begin + 3));
        triple->score = analysis.restCards[begin]->getScore();
        analysis.threePairs.push_back(std::move(triple));
    });
}

void DDZUserPlayer::reviewDoublePair() {
    reviewComboCard(analysis.restCards, 2, [this](std::size_t begin, std::size_t) {
        std::unique_ptr<CardDoublePair> pair = analysis.acquire<CardDoublePair>();
        pair->cards.assign(analysis.restCards.begin() + static_cast<std::ptrdiff_t>(begin),
                           analysis.restCards.begin() + static_cast<std::ptrdiff_t>(begin + 2));
        pair->score = analysis.restCards[begin]->getScore();
        analysis.doublePairs.push_back(std::move(pair));
    });
    // The hint methods read back() as the highest pair and stop at the first one that is high
    // enough, so the list has to run from low to high.
    HandSort::sortRecords(analysis.doublePairs, [](const CardDoublePair& pair) { return pair.score; });
}

// --- hints ----------------------------------------------------------------------------------------

bool DDZUserPlayer::followCardOwnCanPeek() {
    return !hints.empty();
}

// Hands out the hints in turn and starts over after the last. With three hints the calls give 0, 1
// and 2, and then hintIndex 3 is brought back to 0. Without hints it returns false and leaves
// cards alone.
bool DDZUserPlayer::followCardOwnPeek(Cards& cards) {
    const int count = static_cast<int>(hints.size());
    if (count > 0 && hintIndex >= count) hintIndex -= count;
    if (hintIndex >= count || hintIndex < 0) return false;
    cards = hints[static_cast<std::size_t>(hintIndex)];
    ++hintIndex;
    return true;
}

void DDZUserPlayer::addHint(const Cards& cards) {
    if (!cards.empty()) hints.push_back(cards);
}

// Builds the hints for one follow and returns whether there are any. Answers of the play's own
// kind come first and other bombs after them, which is the order followCardOwnPeek shows them in.
bool DDZUserPlayer::followCardOwnPick(ShotCards& last) {
    // 1. Start from the whole hand, with no hints yet.
    hintIndex = 0;
    hints.clear();
    hintCards.assign(handCards.begin(), handCards.end());
    // Borrows the seat's own play record as a buffer; it is emptied again at the end, so no
    // half-built group is taken for a play.
    Cards& scratch = shotCards.cards;
    scratch.clear();
    // 2. Only cards above the play can take part in a same-kind answer.
    if (last.type < CardComboType::Bomb) {
        // Needs hintCards from low to high. With 3, 5, 5, 9 in hand against a firstScore of 5,
        // three cards are dropped and 9 stays. Against a run from 5 to 9 the cards left start at 6
        // or higher, so a run of equal length found among them is higher too.
        std::size_t drop = 0;
        while (drop < hintCards.size() && hintCards[drop]->getScore() <= last.firstScore) ++drop;
        hintCards.erase(hintCards.begin(), hintCards.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    // 3.-4. Answers of the play's own kind, from the cards above it. When none is above it (a big
    //    joker on the table), the bombs of step 5 may still beat it.
    if (!hintCards.empty()) followCardOwnWithSameKind(last, scratch);
    // 5. Any bomb answers a play that is no bomb; over a bomb run only a joker bomb may.
    if (last.type < CardComboType::Bomb) followCardOwnWithBomb(last, scratch, 0);
    if (last.type == CardComboType::BombStraight) followCardOwnWithKingOverBombStraight(last);
    scratch.clear();
    return !hints.empty();
}

void DDZUserPlayer::followCardOwnWithSameKind(ShotCards& last, Cards& scratch) {
    switch (last.type) {
        case CardComboType::Single:
            followCardOwnWithSingle(last, scratch);
            break;
        case CardComboType::SingleStraight:
            followCardOwnWithSingleStraight(last, scratch);
            break;
        case CardComboType::DoublePair:
            followCardOwnWithDoublePair(last, scratch);
            break;
        case CardComboType::DoubleStraight:
            // The span of ranks gives the number of groups: a run of pairs from 5 to 7 has length
            // 7 - 5 + 1 = 3, so six cards are needed.
            followCardOwnWithComboStraight(scratch, 2, last.lastScore - last.firstScore + 1);
            break;
        case CardComboType::ThreePair:
            followCardOwnWithThreePair(last, scratch);
            break;
        case CardComboType::ThreeStraight:
            followCardOwnWithComboStraight(scratch, 3, last.lastScore - last.firstScore + 1);
            break;
        case CardComboType::Bomb:
            followCardOwnWithBomb(last, scratch, last.firstScore);
            break;
        default:
            break;
    }
}

void DDZUserPlayer::followCardOwnWithKingOverBombStraight(ShotCards& last) {
    RuleContext context = getRoomRules();
    context.lastShot = &last;
    const std::pair<int, const Cards*> groups[] = {{3, &analysis.king3Cards}, {4, &analysis.king4Cards}};
    for (const auto& [size, group] : groups) {
        // The joker check only reads the cards' scores; the copy keeps the analysis as it is.
        Cards candidate(group->begin(), group->end());
        // A throwaway record: the check writes its result here, and the seat's shotCards stays as
        // it is.
        ShotCards answer;
        if (!candidate.empty() && CardRules::checkShotCardWithKing(candidate, size, true, context, answer)) {
            addHint(*group);
        }
    }
}

// Gives one hint per card, lowest first, up to the limit; two cards of one rank give two hints.
// The play itself is not needed, as followCardOwnPick has already removed the cards that do not
// beat it.
void DDZUserPlayer::followCardOwnWithSingle(ShotCards&, Cards& cards) {
    for (DDZCard* card : hintCards) {
        if (hints.size() >= kSingleHintLimit) break;
        cards.assign(1, card);
        addHint(cards);
    }
    cards.clear();
}

void DDZUserPlayer::followCardOwnWithSingleStraight(ShotCards& last, Cards& cards) {
    cards.clear();
    // A run that ends at the ace has no higher run, and the size is checked before one is
    // subtracted from it below.
    if (last.lastScore > kHighestStraightRank - 1 || last.cardCount < 2) return;
    // The finder may move a wild joker inside the hand and out of restCards; a hint must leave
    // the hand and its analysis as they are.
    savedHintHand.assign(handCards.begin(), handCards.end());
    savedHintRest.assign(analysis.restCards.begin(), analysis.restCards.end());
    auto found = getSingleStraight(hintCards, static_cast<int>(last.cardCount) - 1, false);
    handCards.assign(savedHintHand.begin(), savedHintHand.end());
    analysis.restCards.assign(savedHintRest.begin(), savedHintRest.end());
    for (auto& straight : found) {
        if (straight->cards.size() == last.cardCount) addHint(straight->cards);
        analysis.release(std::move(straight));
    }
}

void DDZUserPlayer::followCardOwnWithDoublePair(ShotCards& last, Cards& cards) {
    cards.clear();
    for (const auto& pair : analysis.doublePairs) {
        if (pair->score > last.lastScore) addHint(pair->cards);
    }
    if (!hints.empty() || !getRoomRules().hasWildCard || hintCards.size() < 2) return;
    DDZCard* low = hintCards.front();
    DDZCard* joker = hintCards.back();
    // Reached only when no natural pair is high enough. With 9, Q and a wild joker above a pair of
    // 8s, the hint is 9 and the joker. This relies on wild jokers standing last in hintCards.
    if (isWildCard(joker) && !isWildCard(low)) {
        cards.push_back(low);
        cards.push_back(joker);
        addHint(cards);
        cards.clear();
    }
}

void DDZUserPlayer::followCardOwnWithThreePair(ShotCards& last, Cards& cards) {
    cards.clear();
    for (const auto& triple : analysis.threePairs) {
        if (triple->score > last.lastScore) addHint(triple->cards);
    }
    if (!hints.empty() || !getRoomRules().hasWildCard || analysis.doublePairs.empty()) return;
    // back() needs a card in hintCards, which holds because followCardOwnPick asks for same-kind
    // answers only when the list is not empty.
    DDZCard* joker = hintCards.back();
    if (!isWildCard(joker) || analysis.doublePairs.back()->score <= last.firstScore) return;
    // Stops at the lowest pair that will do: over three 6s, with pairs of 4, 8 and J, the 4s are
    // skipped and the hint is 8, 8 and the joker.
    for (const auto& pair : analysis.doublePairs) {
        // The joker itself may sit in a pair of jokers; a hint never names a card twice.
        if (pair->score <= last.firstScore || containsWildCard(pair->cards)) continue;
        cards.assign(pair->cards.begin(), pair->cards.end());
        cards.push_back(joker);
        addHint(cards);
        break;
    }
    cards.clear();
}

bool DDZUserPlayer::containsWildCard(const Cards& cards) const {
    for (const DDZCard* card : cards) {
        if (isWildCard(card)) return true;
    }
    return false;
}

// Collects width cards from each rank and gives a hint once length neighbouring ranks are
// together. With width 2 and length 3, the cards 5 5 6 6 6 7 7 grow to 5 5, 6 6, 7 7, six cards in
// all; the third 6 is left out. Wild jokers are not used to fill a gap.
void DDZUserPlayer::followCardOwnWithComboStraight(Cards& cards, int width, int length) {
    cards.clear();
    if (width <= 0 || length <= 0) return;
    const std::size_t wanted = static_cast<std::size_t>(width) * static_cast<std::size_t>(length);
    int previousRank = 0;
    std::size_t begin = 0;
    while (begin < hintCards.size()) {
        const int rank = hintCards[begin]->getScore();
        std::size_t end = begin + 1;
        while (end < hintCards.size() && hintCards[end]->getScore() == rank) ++end;
        // Ranks run upwards, so once past the ace no later card can belong to a run.
        if (rank > kHighestStraightRank) break;
        if (end - begin < static_cast<std::size_t>(width)) {
            // This rank cannot hold its group: the run breaks here.
            cards.clear();
        } else {
            // A missing rank starts the run afresh: after 5 5 and 6 6, a pair of 8s leaves only 8
            // 8.
            if (!cards.empty() && rank != previousRank + 1) cards.clear();
            cards.insert(cards.end(), hintCards.begin() + static_cast<std::ptrdiff_t>(begin),
                         hintCards.begin() + static_cast<std::ptrdiff_t>(begin) + width);
            previousRank = rank;
            if (cards.size() == wanted) {
                addHint(cards);
                // Hints do not overlap: with pairs from 5 to 8 and length 3, only 5 to 7 is
                // offered, and the 8s begin a new run.
                cards.clear();
            }
        }
        begin = end;
    }
    cards.clear();
}

// Adds the bombs that beat one of last.cardCount cards with score beatScore. A beatScore of 0
// means the play is no bomb, so neither size nor score is compared.
void DDZUserPlayer::followCardOwnWithBomb(ShotCards& last, Cards& cards, int beatScore) {
    cards.clear();
    const int n = static_cast<int>(last.cardCount);
    const int stars = GradeManager::calStarsWithBomb(n, 1, CardComboType::Bomb);
    // 1. Plain bombs.
    for (const auto& bomb : analysis.bombs) {
        const int size = static_cast<int>(bomb->cards.size());
        // More cards win at once, while equal size needs a higher score. Against four 9s, four 10s
        // and five 3s qualify, but four 8s do not.
        if (beatScore == 0 || size > n || (size == n && bomb->score > beatScore)) addHint(bomb->cards);
    }
    // 2. Four-card bombs made with wild jokers.
    if (getRoomRules().hasWildCard && (beatScore == 0 || n < 5) && !analysis.restCards.empty()) {
        // Bombs built here have four cards, so they are not tried against one of five or more.
        // Wild jokers are expected at the end of restCards.
        DDZCard* joker = analysis.restCards.back();
        if (!analysis.threePairs.empty() && analysis.threePairs.back()->score > beatScore &&
            isWildCard(joker)) {
            for (const auto& triple : analysis.threePairs) {
                // A triple that already holds a wild joker is skipped, because the joker added
                // below could be the same card.
                if (triple->score <= beatScore || containsWildCard(triple->cards)) continue;
                cards.assign(triple->cards.begin(), triple->cards.end());
                cards.push_back(joker);
                addHint(cards);
                break;
            }
        }
        if (!analysis.doublePairs.empty() && analysis.doublePairs.back()->score > beatScore &&
            analysis.restCards.size() >= 2 && isWildCard(analysis.restCards[analysis.restCards.size() - 2])) {
            // Both of the last two cards serve as jokers; testing the second last is enough while
            // wild jokers stand at the end. Against a score of 9, pairs of 7 and J give J, J and
            // the two jokers.
            for (const auto& pair : analysis.doublePairs) {
                if (pair->score <= beatScore || containsWildCard(pair->cards)) continue;
                cards.assign(pair->cards.begin(), pair->cards.end());
                cards.push_back(analysis.restCards[analysis.restCards.size() - 2]);
                cards.push_back(analysis.restCards.back());
                addHint(cards);
                break;
            }
        }
    }
    // 3.-4. Joker groups.
    if (getPlayMode() != PlayMode::Normal && (beatScore == 0 || stars <= 5)) addHint(analysis.king3Cards);
    // Offered against any bomb, with no test of mode, size or stars, whereas king3Cards above
    // depends on all of the mode, the kind of play and the star count. addHint drops the group if
    // it is empty.
    addHint(analysis.king4Cards);
    cards.clear();
}
