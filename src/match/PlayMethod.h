#pragma once

// Stored for the table; nothing in the match reads it.
enum class PlayMethod : int {
    Unset = 0,
    Standard = 1,
};
