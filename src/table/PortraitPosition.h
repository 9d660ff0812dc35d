#pragma once

#include <cstdint>

// Where a seat's portrait stands on the table screen (the placement itself is the table's).
enum class PortraitPosition : std::int32_t {
    Left = 0,    // left edge, middle height
    Right = 1,   // right edge, middle height
    Top = 2,     // top edge, left of centre
    Bottom = 3,  // bottom left: the human player
};
