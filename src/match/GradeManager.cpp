/*
 * Turns bomb strengths, repeated bombs and rooms into the numbers a deal is scored with. The table
 * lookups fall back to neutral values for input outside their cases: multiple 1 without reward or
 * charge, phase multiple 1, base score 10. No scoring state is kept, so the calls may come in any
 * order.
 */
#include "match/GradeManager.h"

#include "match/DDZJudge.h"
#include "rules/BombStrength.h"

GradeManager* GradeManager::getInstance() {
    // Created on the first call and never deleted, so the pointer stays valid until the process
    // ends.
    static GradeManager* instance = new GradeManager();
    return instance;
}

// One strength formula for the whole game: the follow rules rank bombs with the same one.
int GradeManager::calStarsWithBomb(int count, int extra, CardComboType type) {
    return BombStrength::calStarsWithBomb(count, extra, type);
}

GradeManager::StrengthRow GradeManager::getStrengthRow(int strength) {
    switch (strength) {
        case 4:
        case 5:
            return {2, 0, 0};
        case 6:
            return {4, 18, 6};
        case 7:
            return {8, 36, 12};
        case 8:
            return {16, 54, 18};
        default:
            return {1, 0, 0};
    }
}

int GradeManager::getPhaseMultiple(BomobPhase phase, int count) {
    switch (phase) {
        case BomobPhase::Four:
            // Each further bomb doubles the value: counts 3, 4, 5 and 6 give 2, 4, 8 and 16.
            return count >= 3 && count <= 6 ? 1 << (count - 2) : 1;
        case BomobPhase::Five:
            return count >= 2 && count <= 4 ? 1 << count : 1;
        case BomobPhase::Six:
            return count >= 2 && count <= 3 ? 1 << (count + 1) : 1;
        case BomobPhase::Seven:
            return count == 2 ? 16 : 1;
    }
    return 1;
}

int GradeManager::getBasisScore() {
    return getBasisScore(DDZJudge::getInstance()->getPlayMode());
}

int GradeManager::getBasisScore(PlayMode mode) {
    switch (mode) {
        case PlayMode::Normal:
            return 15;
        case PlayMode::HuoPin:
            return 72;
        case PlayMode::QianBian:
            return 480;
        case PlayMode::JingBao:
            return 1200;
    }
    return 10;
}
