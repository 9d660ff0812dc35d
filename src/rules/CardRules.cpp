#include "rules/CardRules.h"

#include <algorithm>

#include "rules/BombStrength.h"
#include "rules/CardList.h"
#include "rules/CardScore.h"

namespace {
using Cards = CardRules::Cards;

constexpr int kLeastSingleStraight = 5;
constexpr int kLeastDoubleStraight = 6;
constexpr int kLeastBombStraight = 12;
constexpr int kLeastBombSize = 4;
constexpr int kLeastBombsInRun = 3;
constexpr int kKing3MaxBeatenStrength = 5;
constexpr int kKing4MaxBeatenStrength = 9;

int sizeOf(const Cards& cards) {
    return static_cast<int>(cards.size());
}
int scoreAt(const Cards& cards, int index) {
    return cards[static_cast<size_t>(index)]->getScore();
}

void record(ShotCards& shot, const Cards& cards, CardComboType type, int firstScore, int lastScore,
            unsigned long cardCount) {
    shot.type = type;
    shot.firstScore = firstScore;
    shot.lastScore = lastScore;
    shot.cardCount = cardCount;
    shot.cards = cards;
}

// Moves the last card of the selection to `index`; the cards from there on close up behind it.
void moveLastTo(Cards& cards, int index) {
    std::rotate(cards.begin() + index, cards.end() - 1, cards.end());
}

// Undoes the joker moves of a failed run (the replace scores stay as they were left). Only a
// joker move changes the order, so an untouched selection is still sorted.
void resortAfterFailure(Cards& cards, const RuleContext& rules, bool moved) {
    if (rules.hasWildCard && moved) CardList::sortByScore(cards);
}

// The same kind of play with as many cards and a higher identifying rank.
bool beatsSameKind(int count, int firstScore, const ShotCards& table) {
    return static_cast<unsigned long>(count) == table.cardCount && firstScore > table.firstScore;
}

bool followTargetMissing(bool follow, const RuleContext& rules) {
    return follow && rules.lastShot == nullptr;
}

CardComboType equalGroupType(int k) {
    if (k == 1) return CardComboType::Single;
    if (k == 2) return CardComboType::DoublePair;
    if (k == 3) return CardComboType::ThreePair;
    return CardComboType::Bomb;
}

CardComboType groupRunType(int k) {
    if (k == 2) return CardComboType::DoubleStraight;
    if (k == 3) return CardComboType::ThreeStraight;
    return CardComboType::BombStraight;
}

// Equal-sized bomb runs: the same size and a higher first rank, or else a greater strength, or an
// equal one made of fewer cards.
bool bombRunBeats(int count, int firstScore, int bombCount, const ShotCards& table) {
    if (beatsSameKind(count, firstScore, table)) return true;
    const int ours = BombStrength::bombRunStrength(static_cast<unsigned long>(count), bombCount);
    const int theirs = BombStrength::ratedAgainstBombRun(table);
    return ours > theirs || (ours == theirs && static_cast<unsigned long>(count) < table.cardCount);
}

// Bomb runs of any sizes beat only a bomb run of as many bombs with a lower first rank.
bool bombRunOfAnySizesBeats(int firstScore, int bombCount, const ShotCards& table) {
    return table.type == CardComboType::BombStraight && BombStrength::bombCountOf(table) == bombCount &&
           firstScore > table.firstScore;
}

// The group-run walk: positions 0, k, 2k... open groups one rank above the previous one (never a
// wild joker); other positions hold the group's rank or take the wild joker from the end.
bool matchGroupRun(Cards& cards, int k, const RuleContext& rules, bool& moved) {
    const int n = sizeOf(cards);
    if (k < 2 || n < k || n % k != 0) return false;
    int rank = scoreAt(cards, 0);
    for (int i = 1; i < n; ++i) {
        if (i % k == 0) {
            if (scoreAt(cards, i) != rank + 1) return false;
            ++rank;
        } else if (scoreAt(cards, i) != rank) {
            if (!rules.isWild(cards.back())) return false;
            moveLastTo(cards, i);
            moved = true;
            cards[static_cast<size_t>(i)]->setReplaceScore(rank);
        }
    }
    return true;
}

int groupRunTopRank(const Cards& cards, const RuleContext& rules) {
    const DDZCard* last = cards.back();
    return rules.isWild(last) ? last->getReplaceScore() : last->getScore();
}

// The number of equal-sized bombs a run of n cards is read as first (3, else 4, else 5), or 0.
int equalBombCountFor(int n) {
    if (n % 3 == 0) return 3;
    if (n % 4 == 0) return 4;
    if (n % 5 == 0) return 5;
    return 0;
}

bool isGroupRunOf(const Cards& cards, int groupSize, const RuleContext& rules) {
    // The walk moves wild jokers; a copy keeps the selection's order for the real check.
    Cards trial(cards);
    bool moved = false;
    return matchGroupRun(trial, groupSize, rules, moved);
}

// The size of the equal bombs the sorted selection is a run of, or 0. The first reading is tried
// first, so whatever it accepts keeps its reading; only when it fails is the selection tried as
// a run of every other number of bombs, fewest first: five bombs of four (20 cards) are plainly
// a run, although 20 cards read first as four bombs of five.
int equalBombSizeFor(const Cards& cards, const RuleContext& rules) {
    const int n = sizeOf(cards);
    const int firstCount = equalBombCountFor(n);
    if (firstCount != 0 && n / firstCount >= kLeastBombSize && isGroupRunOf(cards, n / firstCount, rules)) {
        return n / firstCount;
    }
    for (int count = kLeastBombsInRun; count * kLeastBombSize <= n; ++count) {
        if (count == firstCount || n % count != 0) continue;
        if (isGroupRunOf(cards, n / count, rules)) return n / count;
    }
    return 0;
}

bool jokersOnTop(const Cards& cards, int k) {
    long sum = 0;
    for (int i = sizeOf(cards) - k; i < sizeOf(cards); ++i) sum += scoreAt(cards, i);
    return sum >= static_cast<long>(k) * CardScore::kBigJoker - 2;
}
}  // namespace

bool CardRules::checkShotCardWithSingle(Cards& cards, bool follow, const RuleContext& rules,
                                        ShotCards& shot) {
    if (cards.size() != 1 || followTargetMissing(follow, rules)) return false;
    const int score = scoreAt(cards, 0);
    if (follow && score <= rules.lastShot->firstScore) return false;
    record(shot, cards, CardComboType::Single, score, score, 1);
    return true;
}

bool CardRules::checkShotCardWithEqual(Cards& cards, int k, bool follow, const RuleContext& rules,
                                       ShotCards& shot) {
    const int n = sizeOf(cards);
    if (k < 1 || n != k || followTargetMissing(follow, rules)) return false;
    const int first = scoreAt(cards, 0);
    for (int i = 1; i < n; ++i) {
        if (scoreAt(cards, i) != first && !rules.isWild(cards[static_cast<size_t>(i)])) return false;
    }
    if (follow) {
        const ShotCards& table = *rules.lastShot;
        // Bombs of five or more also beat any smaller bomb.
        const bool larger = k >= 5 && static_cast<unsigned long>(n) > table.cardCount;
        if (!larger && !beatsSameKind(n, first, table)) return false;
    }
    record(shot, cards, equalGroupType(k), first, scoreAt(cards, n - 1), static_cast<unsigned long>(n));
    return true;
}

bool CardRules::checkShotCardWithBomb(Cards& cards, bool follow, const RuleContext& rules, ShotCards& shot) {
    if (sizeOf(cards) < kLeastBombSize) return false;
    return checkShotCardWithEqual(cards, sizeOf(cards), follow, rules, shot);
}

bool CardRules::checkShotCardWithKing(Cards& cards, int k, bool follow, const RuleContext& rules,
                                      ShotCards& shot) {
    if ((k != 3 && k != 4) || sizeOf(cards) < k || followTargetMissing(follow, rules)) return false;
    if (k == 3 && rules.playMode == PlayMode::Normal) return false;
    if (!jokersOnTop(cards, k)) return false;
    if (follow) {
        const ShotCards& table = *rules.lastShot;
        const int limit = k == 3 ? kKing3MaxBeatenStrength : kKing4MaxBeatenStrength;
        if (table.type >= CardComboType::Bomb && BombStrength::rated(table) > limit) return false;
    }
    record(shot, cards, k == 3 ? CardComboType::King3 : CardComboType::King4, CardScore::kSmallJoker,
           CardScore::kBigJoker, cards.size());
    return true;
}

bool CardRules::checkShotCardWithSingleStraight(Cards& cards, bool follow, const RuleContext& rules,
                                                ShotCards& shot) {
    const int n = sizeOf(cards);
    if (n < kLeastSingleStraight || followTargetMissing(follow, rules)) return false;
    // 1. Walk from the second card; a gap takes the wild joker from the end (jokers left at the
    //    end extend the run upward). The joker's replace score is left as it is.
    int rank = scoreAt(cards, 0);
    bool moved = false;
    for (int i = 1; i < n; ++i) {
        if (scoreAt(cards, i) == rank + 1) {
            ++rank;
            continue;
        }
        if (!rules.isWild(cards.back())) {
            resortAfterFailure(cards, rules, moved);
            return false;
        }
        moveLastTo(cards, i);
        moved = true;
        ++rank;
    }
    // 2. As an answer: as many cards, higher start.
    if (follow && !beatsSameKind(n, scoreAt(cards, 0), *rules.lastShot)) {
        resortAfterFailure(cards, rules, moved);
        return false;
    }
    record(shot, cards, CardComboType::SingleStraight, scoreAt(cards, 0), rank,
           static_cast<unsigned long>(n));
    return true;
}

bool CardRules::checkShotCardWithComboStraight(Cards& cards, int k, bool follow, const RuleContext& rules,
                                               ShotCards& shot) {
    const int n = sizeOf(cards);
    bool moved = false;
    if (followTargetMissing(follow, rules) || !matchGroupRun(cards, k, rules, moved)) {
        resortAfterFailure(cards, rules, moved);
        return false;
    }
    const int first = scoreAt(cards, 0);
    const CardComboType type = groupRunType(k);
    if (follow) {
        const bool beats = type == CardComboType::BombStraight
                               ? bombRunBeats(n, first, n / k, *rules.lastShot)
                               : beatsSameKind(n, first, *rules.lastShot);
        if (!beats) {
            resortAfterFailure(cards, rules, moved);
            return false;
        }
    }
    record(shot, cards, type, first, groupRunTopRank(cards, rules), static_cast<unsigned long>(n));
    return true;
}

bool CardRules::checkShotCardWithDoubleStraight(Cards& cards, bool follow, const RuleContext& rules,
                                                ShotCards& shot) {
    const int n = sizeOf(cards);
    if (n < kLeastDoubleStraight || n % 2 != 0) return false;
    return checkShotCardWithComboStraight(cards, 2, follow, rules, shot);
}

bool CardRules::checkShotCardWithThreeStraight(Cards& cards, bool follow, const RuleContext& rules,
                                               ShotCards& shot) {
    const int n = sizeOf(cards);
    const int leastTriples = rules.playMode == PlayMode::JingBao ? 2 : 3;
    if (n < 3 * leastTriples || n % 3 != 0) return false;
    return checkShotCardWithComboStraight(cards, 3, follow, rules, shot);
}

bool CardRules::checkShotCardWithBombStraight(Cards& cards, bool follow, const RuleContext& rules,
                                              ShotCards& shot) {
    const int n = sizeOf(cards);
    if (n < kLeastBombStraight) return false;
    if (rules.playMode == PlayMode::QianBian)
        return checkShotCardWithBombStraight2(cards, follow, rules, shot);
    const int bombSize = equalBombSizeFor(cards, rules);
    if (bombSize == 0) return false;
    return checkShotCardWithComboStraight(cards, bombSize, follow, rules, shot);
}

bool CardRules::checkShotCardWithBombStraight2(Cards& cards, bool follow, const RuleContext& rules,
                                               ShotCards& shot) {
    const int n = sizeOf(cards);
    if (n < kLeastBombStraight || followTargetMissing(follow, rules)) return false;
    // Wild jokers sit at the end of the sorted selection; they are taken from the back.
    int naturalCount = n;
    while (naturalCount > 0 && rules.isWild(cards[static_cast<size_t>(naturalCount - 1)])) --naturalCount;
    if (naturalCount == 0) return false;
    Cards jokers(cards.begin() + naturalCount, cards.end());
    Cards ordered;
    ordered.reserve(cards.size());

    // 1. Cut the natural cards into groups of consecutive ranks; 2. a short group takes jokers
    //    until it holds four.
    int rank = scoreAt(cards, 0);
    int groupSize = 0;
    int bombCount = 0;
    for (int i = 0; i < naturalCount; ++i) {
        DDZCard* card = cards[static_cast<size_t>(i)];
        if (card->getScore() == rank + 1) {
            for (; groupSize < kLeastBombSize; ++groupSize) {
                if (jokers.empty()) return false;
                jokers.back()->setReplaceScore(rank);
                ordered.push_back(jokers.back());
                jokers.pop_back();
            }
            ++bombCount;
            ++rank;
            groupSize = 0;
        } else if (card->getScore() != rank) {
            return false;
        }
        ordered.push_back(card);
        ++groupSize;
    }
    // 3. The jokers left over join the last group.
    for (DDZCard* joker : jokers) {
        joker->setReplaceScore(rank);
        ordered.push_back(joker);
        ++groupSize;
    }
    if (groupSize < kLeastBombSize) return false;
    ++bombCount;
    if (bombCount < kLeastBombsInRun) return false;

    const int first = scoreAt(cards, 0);
    if (follow && !bombRunOfAnySizesBeats(first, bombCount, *rules.lastShot)) return false;
    cards = ordered;
    record(shot, cards, CardComboType::BombStraight, first, rank, static_cast<unsigned long>(n));
    return true;
}

bool CardRules::checkShotCardWithThreePairAttach(Cards& cards, bool follow, const RuleContext& rules,
                                                 ShotCards& shot) {
    const int n = sizeOf(cards);
    if ((n != 5 && n != 4) || followTargetMissing(follow, rules)) return false;
    // 1. The triple's rank is the middle card's; 2. wild jokers complete it up to three.
    const int rank = scoreAt(cards, 2);
    int tripleCount = 0;
    for (const DDZCard* card : cards) {
        if (!rules.isWild(card) && card->getScore() == rank) ++tripleCount;
    }
    if (tripleCount > 3) return false;
    Cards attached;
    bool spareJoker = false;
    for (DDZCard* card : cards) {
        if (rules.isWild(card)) {
            if (tripleCount < 3) {
                ++tripleCount;
                continue;
            }
            spareJoker = true;
            attached.push_back(card);
        } else if (card->getScore() != rank) {
            attached.push_back(card);
        }
    }
    if (tripleCount != 3) return false;
    // 3. Two attached cards form a pair, a spare wild joker matching either.
    if (n == 5 && !spareJoker && attached[0]->getScore() != attached[1]->getScore()) return false;
    const CardComboType type =
        n == 5 ? CardComboType::ThreePairAttachPair : CardComboType::ThreePairAttachSingle;
    if (follow) {
        // Five cards against a play recorded, like this one, with a count of 3: the triple's rank
        // decides. (The selection's own size, 5, never equals a recorded count of 3.)
        const ShotCards& table = *rules.lastShot;
        if (n != 5 || table.cardCount != 3 || rank <= table.firstScore) return false;
    }
    // 4. The triple first: attached cards below its rank move from the front to the back.
    std::stable_partition(cards.begin(), cards.end(), [&](const DDZCard* card) {
        return rules.isWild(card) || card->getScore() >= rank;
    });
    record(shot, cards, type, rank, rank, 3);
    return true;
}

bool CardRules::isCanShotWithCard(Cards& cards, const RuleContext& rules, ShotCards& shot) {
    if (cards.empty()) return false;
    shot.cards.clear();
    CardList::sortByScore(cards);
    const int n = sizeOf(cards);
    switch (n) {
        case 1:
            return checkShotCardWithSingle(cards, false, rules, shot);
        case 2:
            return checkShotCardWithEqual(cards, 2, false, rules, shot);
        case 3:
            return checkShotCardWithKing(cards, 3, false, rules, shot) ||
                   checkShotCardWithEqual(cards, 3, false, rules, shot);
        case 4:
            return checkShotCardWithKing(cards, 4, false, rules, shot) ||
                   checkShotCardWithBomb(cards, false, rules, shot);
        case 5:
            return checkShotCardWithSingleStraight(cards, false, rules, shot) ||
                   checkShotCardWithBomb(cards, false, rules, shot) ||
                   (rules.playMode == PlayMode::JingBao &&
                    checkShotCardWithThreePairAttach(cards, false, rules, shot));
        default:
            return checkShotCardWithSingleStraight(cards, false, rules, shot) ||
                   checkShotCardWithDoubleStraight(cards, false, rules, shot) ||
                   checkShotCardWithThreeStraight(cards, false, rules, shot) ||
                   checkShotCardWithBomb(cards, false, rules, shot) ||
                   checkShotCardWithBombStraight(cards, false, rules, shot);
    }
}

bool CardRules::isCanFollowWithCard(Cards& cards, const RuleContext& rules, ShotCards& shot) {
    if (rules.lastShot == nullptr || cards.empty()) return false;
    shot.cards.clear();
    CardList::sortByScore(cards);
    const int n = sizeOf(cards);
    const CardComboType tableType = rules.lastShot->type;

    // 1. An answer of the same kind.
    bool accepted = false;
    switch (tableType) {
        case CardComboType::Single:
            accepted = checkShotCardWithSingle(cards, true, rules, shot);
            break;
        case CardComboType::SingleStraight:
            accepted = checkShotCardWithSingleStraight(cards, true, rules, shot);
            break;
        case CardComboType::DoublePair:
            accepted = checkShotCardWithEqual(cards, 2, true, rules, shot);
            break;
        case CardComboType::DoubleStraight:
            accepted = checkShotCardWithDoubleStraight(cards, true, rules, shot);
            break;
        case CardComboType::ThreePair:
            accepted = checkShotCardWithKing(cards, n, true, rules, shot) ||
                       checkShotCardWithEqual(cards, 3, true, rules, shot);
            break;
        case CardComboType::ThreePairAttachPair:
            accepted = checkShotCardWithThreePairAttach(cards, true, rules, shot);
            break;
        case CardComboType::ThreeStraight:
            accepted = checkShotCardWithThreeStraight(cards, true, rules, shot);
            break;
        case CardComboType::Bomb:
            accepted = checkShotCardWithKing(cards, n, true, rules, shot) ||
                       checkShotCardWithBombStraight(cards, true, rules, shot) ||
                       checkShotCardWithBomb(cards, true, rules, shot);
            break;
        case CardComboType::BombStraight:
            accepted = checkShotCardWithBombStraight(cards, true, rules, shot);
            break;
        default:
            break;
    }
    if (accepted) return true;

    // 2. A joker bomb; against a bomb its answer is final. 3. Any bomb or bomb run beats a non-bomb.
    if (checkShotCardWithKing(cards, n, true, rules, shot)) return true;
    if (tableType >= CardComboType::Bomb) return false;
    return checkShotCardWithBomb(cards, false, rules, shot) ||
           checkShotCardWithBombStraight(cards, false, rules, shot);
}
