#pragma once

// The rule variant of a room. It belongs to the room (the judge holds it); the rules read it.
enum class PlayMode : int {
    Normal = 0,
    HuoPin = 1,
    QianBian = 2,
    JingBao = 3,
};
