#pragma once

// The size of a plain bomb minus four; indexes a seat's bomb counts.
enum class BomobPhase : int {
    Four = 0,
    Five = 1,
    Six = 2,
    Seven = 3,
};
