#pragma once

// The game thread's state within one deal.
enum class PlayStep : int {
    Deal = 0,
    Call = 1,
    Play = 2,
};
