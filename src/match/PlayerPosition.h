#pragma once

// A seat at the table; the value is also the seat's index in DDZPlayerMgr's list. Turns go to the next lower
// index (3, 2, 1, 0, 3...).
enum class PlayerPosition : int {
    Left = 0,
    Top = 1,
    Right = 2,
    Bottom = 3,  // the human
};
