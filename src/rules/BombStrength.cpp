/*
 * Ranks plays by a single number so that different kinds of bomb can be compared. A bomb run has
 * two ratings: rated() ignores how large its bombs are, while ratedAgainstBombRun() counts it.
 * Three bombs of four thus give 4 + 2 = 6 in the first and 12 / 3 + 3 = 7 in the second.
 */
#include "rules/BombStrength.h"

namespace {
constexpr int kKing3Strength = 6;
constexpr int kKing4Strength = 8;
}  // namespace

int BombStrength::calStarsWithBomb(int count, int extra, CardComboType type) {
    switch (type) {
        case CardComboType::Bomb:
            return count;
        case CardComboType::BombStraight:
            return count + extra;
        case CardComboType::King3:
            return kKing3Strength;
        case CardComboType::King4:
            return kKing4Strength;
        default:
            return 0;
    }
}

int BombStrength::rated(const ShotCards& play) {
    if (play.type == CardComboType::BombStraight) {
        return calStarsWithBomb(4, play.lastScore - play.firstScore, play.type);
    }
    // The 1 has no effect here, since extra is read only for a BombStraight.
    return calStarsWithBomb(static_cast<int>(play.cardCount), 1, play.type);
}

int BombStrength::bombCountOf(const ShotCards& run) {
    return run.lastScore - run.firstScore + 1;
}

int BombStrength::bombRunStrength(unsigned long cardCount, int bombCount) {
    if (bombCount <= 0) return 0;
    // Bombs of mixed sizes count by their average, rounded down: 14 cards in 3 bombs give 4 + 3 =
    // 7.
    return static_cast<int>(cardCount / static_cast<unsigned long>(bombCount)) + bombCount;
}

int BombStrength::ratedAgainstBombRun(const ShotCards& play) {
    if (play.type == CardComboType::BombStraight) return bombRunStrength(play.cardCount, bombCountOf(play));
    return rated(play);
}
