#pragma once

#include <vector>

class DDZPlayer;
class DDZPortraitSprite;

// What the table hands the result dialog at the end of a deal. The pointers are borrowed: the
// portraits live on the table layer, the players in the players manager.
struct ResultContext {
    // The human's team went out first.
    bool won = false;
    // The room's base score.
    int basisScore = 0;
    // Own multiple x rival multiple.
    int multiple = 0;
    // The human's portrait, then the top, left and right seats'.
    std::vector<DDZPortraitSprite*> portraits;
    // The four seats in seat order 0 ... 3.
    std::vector<DDZPlayer*> players;
};
