#pragma once

// What the table waits for from the human seat: nothing yet, a lead or a follow. The table keeps
// the last one asked for until the next turn asks again.
enum class PlayState {
    None = 0,
    Lead = 1,
    Follow = 2,
};
