/*
 * Turns a combo type into its name by using the enum value as a table index.
 */
#include "rules/CardComboType.h"

#include <array>
#include <cstddef>

const char* comboTypeName(CardComboType type) {
    // The order must follow the enumerators' numbers: value 10 has to land on "Bomb".
    static constexpr std::array<const char*, 18> kNames = {
        "Single",
        "SingleStraight",
        "DoublePair",
        "DoubleStraight",
        "ThreePair",
        "ThreePairAttachSingle",
        "ThreePairAttachPair",
        "ThreeStraight",
        "ThreeStraightAttachSingle",
        "ThreeStraightAttachPair",
        "Bomb",
        "BombStraight",
        "BombAttachSingle",
        "BombAttachPair",
        "Rocket",
        "King3",
        "King4",
        "Pass",
    };
    const int value = toInt(type);
    // Tested while still signed, because a negative value would become a huge index in the cast
    // below.
    if (value < 0 || value >= static_cast<int>(kNames.size())) return "Unknown";
    return kNames[static_cast<std::size_t>(value)];
}
