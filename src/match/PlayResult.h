#pragma once

// How a deal ended, from the order in which the seats went out.
enum class PlayResult : int {
    None = 0,
    Single = 1,    // the first and the third seat out are partners
    Couple = 2,    // the first two seats out are partners
    Standoff = 3,  // the first seat out is partnered with the last one left
};
