#pragma once

// The kind of a play. The numbers matter: every type from Bomb upward counts as a bomb (Pass
// excepted), and a triple's attachment adds 1 (singles) or 2 (pairs) to its type. Scoped enums
// compare with < and >= directly, so `type >= CardComboType::Bomb` reads as written.
enum class CardComboType : int {
    Single = 0,
    SingleStraight = 1,
    DoublePair = 2,
    DoubleStraight = 3,
    ThreePair = 4,
    ThreePairAttachSingle = 5,
    ThreePairAttachPair = 6,
    ThreeStraight = 7,
    ThreeStraightAttachSingle = 8,
    ThreeStraightAttachPair = 9,
    Bomb = 10,
    BombStraight = 11,
    BombAttachSingle = 12,
    BombAttachPair = 13,
    Rocket = 14,
    King3 = 15,
    King4 = 16,
    Pass = 17,
};

constexpr int toInt(CardComboType type) {
    return static_cast<int>(type);
}

// True for bombs, bomb runs and joker bombs; a pass is never a bomb.
constexpr bool isBombType(CardComboType type) {
    return type >= CardComboType::Bomb && type != CardComboType::Pass;
}

// The enumerator's name ("DoubleStraight"), or "Unknown" for a value outside the table.
const char* comboTypeName(CardComboType type);
