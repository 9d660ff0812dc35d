#include "players/DDZAIPlayer.h"

#include <array>
#include <utility>

#include "match/DDZCardMutual.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "players/HandSort.h"
#include "players/PlayerDiagnostics.h"
#include "rules/CardList.h"
#include "rules/CardScore.h"
#include "rules/DDZCardMgr.h"

namespace {
using Cards = DDZAIPlayer::Cards;

// Four jokers add up to 65534 * 2 + 65535 * 2; any three jokers reach 3 * 65535 - 2.
constexpr int kKing4Sum = 262138;
constexpr int kKing3Sum = 196603;
constexpr std::size_t kLeastStraightLeft = 5;

using HandSort::sortCards;
using HandSort::sortRecords;

bool containsCard(const Cards& cards, const DDZCard* card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

void removeLastOccurrence(Cards& cards, const DDZCard* card) {
    const auto found = std::find(cards.rbegin(), cards.rend(), card);
    if (found != cards.rend()) cards.erase(std::next(found).base());
}

// Removes one occurrence of every card of `which` that `from` holds.
void removeCards(Cards& from, const Cards& which) {
    for (const DDZCard* card : which) CardList::removeCard(from, card);
}

void appendCards(Cards& to, const Cards& from) {
    to.insert(to.end(), from.begin(), from.end());
}

int scoreSum(Cards::const_iterator begin, Cards::const_iterator end) {
    int sum = 0;
    for (auto it = begin; it != end; ++it) sum += (*it)->getScore();
    return sum;
}

// Drops the entries whose flag is set, keeping the order of the others.
template <class List, class Release>
void eraseFlagged(List& list, const std::vector<char>& flags, Release release) {
    std::size_t write = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (flags[i]) {
            release(std::move(list[i]));
        } else {
            if (write != i) list[write] = std::move(list[i]);
            ++write;
        }
    }
    list.resize(write);
}
}  // namespace

DDZAIPlayer::DDZAIPlayer() {
    restCards.reserve(DDZCardMgr::kHandSize + 3);
    workCards.reserve(2 * DDZCardMgr::kHandSize);
    savedRestCards.reserve(DDZCardMgr::kHandSize + 3);
    savedHandCards.reserve(DDZCardMgr::kHandSize + 3);
    foundCards.reserve(DDZCardMgr::kHandSize + 3);
}

DDZAIPlayer::~DDZAIPlayer() = default;

// --- the seat interface -------------------------------------------------------------------------

int DDZAIPlayer::getCardShots() {
    int shots =
        static_cast<int>(restCards.size() + singleStraights.size() + doubleStraights.size() +
                         threePairs.size() + threeStraights.size() + bombs.size() + bombStraights.size());
    shots += static_cast<int>(king3Cards.size() / 3 + king4Cards.size() / 4);
    int pairs = static_cast<int>(doublePairs.size());
    if (playMode == PlayMode::JingBao) {
        // A triple may carry a pair here, so those pairs cost no play of their own.
        int carriers = static_cast<int>(threePairs.size());
        for (const auto& straight : threeStraights) carriers += static_cast<int>(straight->threes.size());
        pairs = std::max(0, pairs - carriers);
    }
    return shots + pairs;
}

bool DDZAIPlayer::isCanShotWithCard(Cards&) {
    return false;
}
bool DDZAIPlayer::isCanFollowWithCard(Cards&) {
    return false;
}

void DDZAIPlayer::getHandCards() {
    setPlayMode(getJudgePlayMode());
    dealHand(getCardMgr()->getHandCards());
}

// Drawing extra cards needs an operation of the deck manager that takes chosen cards out of the
// shoe; no deal of this game asks for them, so the seat keeps its hand.
void DDZAIPlayer::getHoleCards() {}

void DDZAIPlayer::reviewCards() {
    reset();
    restCards.assign(handCards.begin(), handCards.end());
    reviewKing4();
    reviewBombs();
    if (playMode != PlayMode::Normal) reviewBombStraight();
    reviewThreePair();
    reviewThreeStraight();
    reviewSingleStraight();
    reviewDoublePair();
    reviewDoubleStraight();
    sortCards(restCards);
}

CallLandLordType DDZAIPlayer::landLordOnCall(CallLandLordType) {
    return CallLandLordType::None;
}
int DDZAIPlayer::landLordOnCall(int) {
    return 0;
}

void DDZAIPlayer::reset() {
    king3Cards.clear();
    king4Cards.clear();
    restCards.clear();
    releaseAll(bombs);
    releaseAll(bombStraights);
    releaseAll(threePairs);
    releaseAll(threeStraights);
    releaseAll(singleStraights);
    releaseAll(doublePairs);
    releaseAll(doubleStraights);
}

// --- room, links and hands ----------------------------------------------------------------------

void DDZAIPlayer::setPlayMode(PlayMode mode) {
    playMode = mode;
    hasWildCard = mode != PlayMode::Normal;
    wildCardScore = mode == PlayMode::QianBian ? CardScore::kSmallJoker : CardScore::kBigJoker;
}

PlayMode DDZAIPlayer::getPlayMode() const {
    return playMode;
}

bool DDZAIPlayer::isWildCard(const DDZCard* card) const {
    return hasWildCard && card->getScore() >= wildCardScore;
}

int DDZAIPlayer::getStraightScore(const DDZCard* card) const {
    return isWildCard(card) ? card->getReplaceScore() : card->getScore();
}

void DDZAIPlayer::setPlayerMgr(DDZPlayerMgr* manager) {
    playerMgr = manager;
}
DDZPlayerMgr* DDZAIPlayer::getPlayerMgr() const {
    return playerMgr ? playerMgr : DDZPlayerMgr::getInstance();
}
void DDZAIPlayer::setCardMgr(DDZCardMgr* manager) {
    cardMgr = manager;
}
DDZCardMgr* DDZAIPlayer::getCardMgr() const {
    return cardMgr ? cardMgr : DDZCardMgr::getInstance();
}

PlayMode DDZAIPlayer::getJudgePlayMode() const {
    DDZJudge* judge = getPlayerMgr()->getJudge();
    if (!judge) judge = DDZJudge::getInstance();
    return judge->getPlayMode();
}

void DDZAIPlayer::dealHand(const Cards& cards) {
    reset();
    if (&cards != &handCards) handCards.assign(cards.begin(), cards.end());
    // A joker may still name the rank it stood for in an earlier deal or selection.
    for (DDZCard* card : handCards) {
        card->setReplaceScore(CardScore::isJoker(card->getScore()) ? card->getScore() : 0);
    }
    sortCards(handCards);
    reviewCards();
}

void DDZAIPlayer::setCardAssistant(CardComboType type, int firstScore, int lastScore,
                                   unsigned long cardCount) {
    shotCards.type = type;
    shotCards.firstScore = firstScore;
    shotCards.lastScore = lastScore;
    shotCards.cardCount = cardCount;
}

// --- records ------------------------------------------------------------------------------------

void DDZAIPlayer::releaseRecord(std::unique_ptr<CardSingleStraight> record) {
    singleStraightPool.release(std::move(record));
}
void DDZAIPlayer::releaseRecord(std::unique_ptr<CardDoublePair> record) {
    doublePairPool.release(std::move(record));
}
void DDZAIPlayer::releaseRecord(std::unique_ptr<CardThreePair> record) {
    threePairPool.release(std::move(record));
}
void DDZAIPlayer::releaseRecord(std::unique_ptr<CardBomb> record) {
    bombPool.release(std::move(record));
}

void DDZAIPlayer::releaseRecord(std::unique_ptr<CardDoubleStraight> record) {
    if (!record) return;
    releaseAll(record->pairs);
    doubleStraightPool.release(std::move(record));
}

void DDZAIPlayer::releaseRecord(std::unique_ptr<CardThreeStraight> record) {
    if (!record) return;
    releaseAll(record->threes);
    threeStraightPool.release(std::move(record));
}

void DDZAIPlayer::releaseRecord(std::unique_ptr<CardBombStraight> record) {
    if (!record) return;
    releaseAll(record->bombList);
    bombStraightPool.release(std::move(record));
}

// --- joker groups, bombs, triples, pairs and their straights -----------------------------------

void DDZAIPlayer::reviewKing4() {
    king4Cards.clear();
    if (restCards.size() >= 4) {
        king4Cards.assign(restCards.end() - 4, restCards.end());
        if (scoreSum(king4Cards.begin(), king4Cards.end()) == kKing4Sum) {
            PlayerDiagnostics::writeLine("reviewKing4 find king4!");
            restCards.resize(restCards.size() - 4);
            return;
        }
        king4Cards.clear();
    }
    if (playMode != PlayMode::Normal) reviewKing3();
}

void DDZAIPlayer::reviewKing3() {
    king3Cards.clear();
    if (restCards.size() < 3) return;
    king3Cards.assign(restCards.end() - 3, restCards.end());
    if (scoreSum(king3Cards.begin(), king3Cards.end()) >= kKing3Sum) {
        PlayerDiagnostics::writeLine("reviewKing3 find king3!");
        restCards.resize(restCards.size() - 3);
        return;
    }
    king3Cards.clear();
}

template <class Record>
void DDZAIPlayer::takeEqualGroups(std::size_t minCount, RecordPool<Record>& pool, RecordList<Record>& out) {
    std::size_t write = 0;
    std::size_t begin = 0;
    const std::size_t count = restCards.size();
    while (begin < count) {
        const int score = restCards[begin]->getScore();
        std::size_t end = begin + 1;
        while (end < count && restCards[end]->getScore() == score) ++end;
        if (end - begin >= minCount) {
            std::unique_ptr<Record> record = pool.acquire();
            record->cards.assign(restCards.begin() + begin, restCards.begin() + end);
            record->score = score;
            out.push_back(std::move(record));
        } else {
            for (std::size_t i = begin; i < end; ++i) restCards[write++] = restCards[i];
        }
        begin = end;
    }
    restCards.resize(write);
}

template <class Group, class Straight>
void DDZAIPlayer::takeGroupRuns(RecordList<Group>& groups, std::size_t minRun, bool sameSize,
                                RecordPool<Straight>& pool, RecordList<Straight>& out,
                                RecordList<Group> Straight::*members) {
    std::size_t write = 0;
    std::size_t begin = 0;
    const std::size_t count = groups.size();
    while (begin < count) {
        std::size_t end = begin + 1;
        while (end < count && groups[end]->score == groups[end - 1]->score + 1 &&
               groups[end]->score <= CardScore::kAce &&
               (!sameSize || groups[end]->cards.size() == groups[end - 1]->cards.size())) {
            ++end;
        }
        if (end - begin >= minRun) {
            std::unique_ptr<Straight> straight = pool.acquire();
            straight->firstScore = groups[begin]->score;
            straight->lastScore = groups[end - 1]->score;
            for (std::size_t i = begin; i < end; ++i) ((*straight).*members).push_back(std::move(groups[i]));
            out.push_back(std::move(straight));
        } else {
            for (std::size_t i = begin; i < end; ++i) {
                if (write != i) groups[write] = std::move(groups[i]);
                ++write;
            }
        }
        begin = end;
    }
    groups.resize(write);
}

void DDZAIPlayer::reviewBombs() {
    takeEqualGroups(4, bombPool, bombs);
}

void DDZAIPlayer::reviewBombStraight() {
    if (playMode == PlayMode::Normal || bombs.size() < 3) return;
    takeGroupRuns(bombs, 3, playMode != PlayMode::QianBian, bombStraightPool, bombStraights,
                  &CardBombStraight::bombList);
}

void DDZAIPlayer::reviewThreePair() {
    takeEqualGroups(3, threePairPool, threePairs);
}

void DDZAIPlayer::reviewThreeStraight() {
    if (threePairs.size() < 2) return;
    const std::size_t minRun = playMode == PlayMode::JingBao ? 2 : 3;
    takeGroupRuns(threePairs, minRun, false, threeStraightPool, threeStraights, &CardThreeStraight::threes);
}

void DDZAIPlayer::reviewDoublePair() {
    takeEqualGroups(2, doublePairPool, doublePairs);
    sortRecords(doublePairs, [](const CardDoublePair& pair) { return pair.score; });
}

void DDZAIPlayer::reviewDoubleStraight() {
    reviewDoubleStraightSub();
    reviewDoubleStraightSub2();
    sortRecords(doubleStraights, [](const CardDoubleStraight& straight) { return straight.firstScore; });
}

// Two single straights over the same ranks are one pair straight.
void DDZAIPlayer::reviewDoubleStraightSub() {
    if (singleStraights.size() < 2) return;
    markedFlags.assign(singleStraights.size(), 0);
    std::size_t i = 0;
    while (i + 1 < singleStraights.size()) {
        const CardSingleStraight& first = *singleStraights[i];
        const CardSingleStraight& second = *singleStraights[i + 1];
        if (first.firstScore != second.firstScore || first.lastScore != second.lastScore ||
            first.cards.size() != second.cards.size() || isRankOnlyWild(first, second)) {
            ++i;
            continue;
        }
        std::unique_ptr<CardDoubleStraight> straight = doubleStraightPool.acquire();
        straight->firstScore = first.firstScore;
        straight->lastScore = first.lastScore;
        for (std::size_t k = 0; k < first.cards.size(); ++k) {
            std::unique_ptr<CardDoublePair> pair = doublePairPool.acquire();
            pair->cards.push_back(first.cards[k]);
            pair->cards.push_back(second.cards[k]);
            // A wild joker in the run counts as the rank it stands for, not as a pair of jokers.
            pair->score = getStraightScore(first.cards[k]);
            straight->pairs.push_back(std::move(pair));
        }
        doubleStraights.push_back(std::move(straight));
        markedFlags[i] = 1;
        markedFlags[i + 1] = 1;
        i += 2;
    }
    eraseFlagged(singleStraights, markedFlags, [this](auto record) { releaseRecord(std::move(record)); });
}

// A wild joker never opens a group of a pair straight: a rank that both straights fill with a
// joker would make a pair straight no rule accepts, so such straights stay single.
bool DDZAIPlayer::isRankOnlyWild(const CardSingleStraight& first, const CardSingleStraight& second) const {
    for (std::size_t k = 0; k < first.cards.size() && k < second.cards.size(); ++k) {
        if (isWildCard(first.cards[k]) && isWildCard(second.cards[k])) return true;
    }
    return false;
}

void DDZAIPlayer::reviewDoubleStraightSub2() {
    if (doublePairs.size() < 3) return;
    takeGroupRuns(doublePairs, 3, false, doubleStraightPool, doubleStraights, &CardDoubleStraight::pairs);
}

// --- single straights ---------------------------------------------------------------------------

void DDZAIPlayer::reviewSingleStraight() {
    reviewSingleStraightSub();
    reviewSingleStraightCombo(false);
    if (playMode == PlayMode::Normal) reviewSingleStraightCombo(true);
    sortRecords(singleStraights, [](const CardSingleStraight& straight) { return straight.firstScore; });
}

void DDZAIPlayer::reviewSingleStraightSub() {
    workCards.assign(restCards.begin(), restCards.end());
    findSingleStraights(workCards, kFiveCardStraight, true, singleStraights);
    if (playMode != PlayMode::Normal) return;
    lengthenSingleStraights();
    joinSingleStraights();
}

// Each five-card straight grows as far as the single cards allow.
void DDZAIPlayer::lengthenSingleStraights() {
    std::size_t i = 0;
    while (i < singleStraights.size()) {
        const CardSingleStraight& straight = *singleStraights[i];
        workCards.assign(restCards.begin(), restCards.end());
        appendCards(workCards, straight.cards);
        sortCards(workCards);
        releaseAll(foundStraights);
        findSingleStraights(workCards, kNoLengthLimit, false, foundStraights);
        auto longer = std::find_if(foundStraights.begin(), foundStraights.end(), [&](const auto& found) {
            return found->firstScore <= straight.firstScore && found->lastScore >= straight.lastScore &&
                   found->cards.size() > straight.cards.size();
        });
        if (longer == foundStraights.end()) {
            ++i;
            continue;
        }
        // The longer straight may hold the other copy of a rank: whatever of the old straight it
        // does not use stays in hand as a single.
        appendCards(restCards, straight.cards);
        removeCards(restCards, (*longer)->cards);
        sortCards(restCards);
        std::unique_ptr<CardSingleStraight> replacement = std::move(*longer);
        releaseRecord(std::move(singleStraights[i]));
        singleStraights.erase(singleStraights.begin() + static_cast<std::ptrdiff_t>(i));
        singleStraights.insert(singleStraights.begin(), std::move(replacement));
        i = 1;
    }
    releaseAll(foundStraights);
}

// A straight that starts right above another one's end continues it.
void DDZAIPlayer::joinSingleStraights() {
    if (singleStraights.size() < 2) return;
    sortRecords(singleStraights, [](const CardSingleStraight& straight) { return straight.firstScore; });
    for (std::size_t i = 0; i < singleStraights.size(); ++i) {
        CardSingleStraight& lower = *singleStraights[i];
        for (std::size_t j = i + 1; j < singleStraights.size(); ++j) {
            if (singleStraights[j]->firstScore != lower.lastScore + 1) continue;
            appendCards(lower.cards, singleStraights[j]->cards);
            lower.lastScore = singleStraights[j]->lastScore;
            releaseRecord(std::move(singleStraights[j]));
            singleStraights.erase(singleStraights.begin() + static_cast<std::ptrdiff_t>(j));
            break;
        }
    }
}

bool DDZAIPlayer::matchesSingleStraights(const RecordList<CardSingleStraight>& found) const {
    if (found.size() != singleStraights.size()) return false;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i]->firstScore != singleStraights[i]->firstScore ||
            found[i]->lastScore != singleStraights[i]->lastScore) {
            return false;
        }
    }
    return true;
}

// Breaks triples (and, with withStraights, the one straight) when the cards together make more
// or other straights.
void DDZAIPlayer::reviewSingleStraightCombo(bool withStraights) {
    // 1-2. Only worth trying with triples and enough single cards beside them.
    if (withStraights && singleStraights.size() != 1) return;
    if (threePairs.empty() || restCards.size() < 2 * threePairs.size()) return;
    if (threePairs.size() == 1 && threePairs.front()->score == CardScore::kTwo) return;

    // 3. Every card that may take part, ascending.
    workCards.assign(restCards.begin(), restCards.end());
    for (const auto& three : threePairs) appendCards(workCards, three->cards);
    if (withStraights) {
        for (const auto& straight : singleStraights) appendCards(workCards, straight->cards);
    }
    sortCards(workCards);

    // A wild joker used by a straight that is then discarded must come back as it was.
    savedRestCards.assign(restCards.begin(), restCards.end());
    savedHandCards.assign(handCards.begin(), handCards.end());
    std::array<std::pair<DDZCard*, int>, 4> savedJokers{};
    std::size_t savedJokerCount = 0;
    for (DDZCard* card : workCards) {
        if (isWildCard(card) && savedJokerCount < savedJokers.size()) {
            savedJokers[savedJokerCount++] = {card, card->getReplaceScore()};
        }
    }

    // 4. Nothing new: leave the analysis as it was.
    releaseAll(foundStraights);
    findSingleStraights(workCards, kNoLengthLimit, false, foundStraights);
    if (foundStraights.empty() || matchesSingleStraights(foundStraights)) {
        restCards.assign(savedRestCards.begin(), savedRestCards.end());
        handCards.assign(savedHandCards.begin(), savedHandCards.end());
        for (std::size_t i = 0; i < savedJokerCount; ++i)
            savedJokers[i].first->setReplaceScore(savedJokers[i].second);
        releaseAll(foundStraights);
        return;
    }

    // 5. The triples inside a new straight's range are broken; with withStraights, so is every
    // old straight inside one. Any other triple or straight that lent a card is broken too, so
    // that no card ends up in two places.
    foundCards.clear();
    for (const auto& found : foundStraights) appendCards(foundCards, found->cards);
    usedFlags.assign(threePairs.size(), 0);
    markedFlags.assign(singleStraights.size(), 0);
    for (const auto& found : foundStraights) {
        for (std::size_t t = 0; t < threePairs.size(); ++t) {
            const int score = threePairs[t]->score;
            if (score >= found->firstScore && score <= found->lastScore) usedFlags[t] = 1;
        }
        if (!withStraights) continue;
        for (std::size_t s = 0; s < singleStraights.size(); ++s) {
            if (singleStraights[s]->firstScore >= found->firstScore &&
                singleStraights[s]->lastScore <= found->lastScore) {
                markedFlags[s] = 1;
            }
        }
    }
    auto lendsCard = [this](const Cards& cards) {
        return std::any_of(cards.begin(), cards.end(),
                           [this](const DDZCard* card) { return containsCard(foundCards, card); });
    };
    for (std::size_t t = 0; t < threePairs.size(); ++t) {
        if (!usedFlags[t] && lendsCard(threePairs[t]->cards)) usedFlags[t] = 1;
    }
    for (std::size_t s = 0; s < singleStraights.size(); ++s) {
        if (!markedFlags[s] && withStraights && lendsCard(singleStraights[s]->cards)) markedFlags[s] = 1;
    }

    // 6. What the broken groups leave over joins the single cards; the new straights go first.
    for (std::size_t t = 0; t < threePairs.size(); ++t) {
        if (usedFlags[t]) appendCards(restCards, threePairs[t]->cards);
    }
    for (std::size_t s = 0; s < singleStraights.size(); ++s) {
        if (markedFlags[s]) appendCards(restCards, singleStraights[s]->cards);
    }
    removeCards(restCards, foundCards);
    sortCards(restCards);
    eraseFlagged(threePairs, usedFlags, [this](auto record) { releaseRecord(std::move(record)); });
    eraseFlagged(singleStraights, markedFlags, [this](auto record) { releaseRecord(std::move(record)); });
    singleStraights.insert(singleStraights.begin(), std::make_move_iterator(foundStraights.begin()),
                           std::make_move_iterator(foundStraights.end()));
    foundStraights.clear();
}

DDZAIPlayer::RecordList<CardSingleStraight> DDZAIPlayer::getSingleStraight(Cards& cards, int maxLength,
                                                                           bool sortRest) {
    RecordList<CardSingleStraight> found;
    findSingleStraights(cards, maxLength, sortRest, found);
    return found;
}

void DDZAIPlayer::findSingleStraights(Cards& cards, int maxLength, bool sortRest,
                                      RecordList<CardSingleStraight>& found) {
    if (cards.empty()) return;
    const std::size_t limit = maxLength < 0 ? 0 : static_cast<std::size_t>(maxLength);
    const std::size_t least = maxLength == kNoLengthLimit ? kFiveCardStraight : limit;
    std::unique_ptr<CardSingleStraight> current = singleStraightPool.acquire();
    std::size_t start = 0;
    std::size_t position = 0;
    std::size_t wildAt = 0;
    DDZCard* wildCard = nullptr;
    bool wildUsed = false;

    for (;;) {
        // 2. The rank the current position stands for.
        DDZCard* card = cards[position];
        const int score =
            wildUsed && card->getScore() >= wildCardScore ? card->getReplaceScore() : card->getScore();
        std::size_t next = position + 1;
        bool moved = false;
        for (;;) {
            const bool hasRoom = current->cards.size() < limit;
            if (next < cards.size() && hasRoom && cards[next]->getScore() <= CardScore::kAce) {
                // 3. The next rank continues the run.
                if (cards[next]->getScore() == score + 1) {
                    if (current->cards.empty()) start = position;
                    current->cards.push_back(card);
                    position = next;
                    moved = true;
                    break;
                }
                // 4. A duplicate of the current rank is set aside.
                if (cards[next]->getScore() == score) {
                    current->spareCards.push_back(cards[next]);
                    ++next;
                    continue;
                }
            }
            // 5. The wild joker at the end of the list fills the gap, once per straight.
            if (hasWildCard && next < cards.size() && !wildUsed && score + 1 <= CardScore::kAce && hasRoom &&
                cards.back()->getScore() >= wildCardScore) {
                if (current->cards.empty()) start = position;
                current->cards.push_back(card);
                wildCard = cards.back();
                wildCard->setReplaceScore(score + 1);
                cards.insert(cards.begin() + static_cast<std::ptrdiff_t>(next), wildCard);
                position = wildAt = next;
                wildUsed = true;
                moved = true;
            }
            break;
        }
        if (moved) continue;

        // 6. The run ends at `position`.
        const bool atEnd = next >= cards.size();
        if (current->cards.empty()) {
            current->spareCards.clear();
            wildUsed = false;
            if (atEnd) break;
            position = next;
            continue;
        }
        if (current->cards.size() < least) {
            current->cards.clear();
            current->spareCards.clear();
            std::size_t resume = position + 1;
            if (wildUsed) {
                wildCard->setReplaceScore(wildCard->getScore());
                cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(wildAt));
                resume = position;  // the card after `position` closed up over the joker's place
            }
            wildUsed = false;
            if (atEnd || resume >= cards.size()) break;
            position = resume;
            continue;
        }

        // Accept. The scanned stretch [start, next) holds the straight's cards, the duplicates set
        // aside (some may follow its last card) and the joker's stand-in; only the duplicates stay.
        current->cards.push_back(card);
        current->firstScore = cards[start]->getScore();
        current->lastScore = score;
        const std::size_t spareCount = current->spareCards.size();
        std::copy(current->spareCards.begin(), current->spareCards.end(),
                  cards.begin() + static_cast<std::ptrdiff_t>(start));
        cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(start + spareCount),
                    cards.begin() + static_cast<std::ptrdiff_t>(next));
        current->spareCards.clear();
        if (wildUsed) {
            moveJokerInHand(wildCard);
            removeLastOccurrence(cards, wildCard);
            // That very joker leaves the single cards (another joker of its rank stays).
            if (&cards != &restCards) removeLastOccurrence(restCards, wildCard);
        }
        found.push_back(std::move(current));
        if (sortRest && &cards != &restCards) restCards.assign(cards.begin(), cards.end());
        current = singleStraightPool.acquire();
        if (atEnd || cards.size() < kLeastStraightLeft) break;
        wildUsed = false;
        position = 0;
    }
    singleStraightPool.release(std::move(current));
    if (sortRest) sortCards(restCards);
}

void DDZAIPlayer::moveJokerInHand(DDZCard* joker) {
    const auto held = std::find(handCards.rbegin(), handCards.rend(), joker);
    if (held == handCards.rend()) return;
    handCards.erase(std::next(held).base());
    const int rank = joker->getReplaceScore();
    const auto place = std::find_if(handCards.begin(), handCards.end(),
                                    [rank](const DDZCard* card) { return card->getScore() >= rank; });
    handCards.insert(place, joker);
}
