#pragma once

// Selects the voice of a seat's play announcements.
enum class PlayerSex : int {
    Male = 0,
    Female = 1,
};
