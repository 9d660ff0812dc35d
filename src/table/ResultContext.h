#pragma once

#include <vector>

#include "match/DealOutcome.h"

class DDZPortraitSprite;

// What the table hands the result dialog at the end of a deal: its copy of the deal's outcome,
// taken when the deal was decided, and the portraits, borrowed from the table layer.
struct ResultContext {
    DealOutcome outcome;
    // The human's portrait, then the top, left and right seats'.
    std::vector<DDZPortraitSprite*> portraits;
};
