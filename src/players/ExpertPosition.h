#pragma once

#include <array>
#include <vector>

#include "rules/CardComboType.h"
#include "rules/PlayMode.h"

// What one seat knows of a deal at its turn, with cards named by their index in the deck's master
// list: its own hand, the cards nobody has shown yet, each seat's card count, the play to beat,
// the turn loop's state and the score so far. The search copies it into its own tables, so it
// never touches the cards of the real deal.
struct ExpertPosition {
    static constexpr int kSeatCount = 4;

    // A play by card index, with the record the rules gave it.
    struct Play {
        std::vector<int> cards;
        // The stand-in rank of each card of `cards` (0 when none), as the rules left it.
        std::vector<int> replaceScores;
        CardComboType type = CardComboType::Pass;
        int firstScore = 0;
        int lastScore = 0;
        unsigned long cardCount = 0;
    };

    // A seat passed on a play of `type` with `score`: an opponent of the player answers a single
    // or a pair whenever it can, so it holds none above that outside its bombs.
    struct Pass {
        int seat = 0;
        CardComboType type = CardComboType::Pass;
        int score = 0;
    };

    PlayMode mode = PlayMode::Normal;
    // The seat to decide.
    int seat = 0;
    std::vector<int> ownHand;
    // The cards held by the other seats, without telling whose.
    std::vector<int> unseen;
    std::array<int, kSeatCount> handCounts{};
    // The seat whose play stands (-1 on a lead) and that play.
    int leader = -1;
    Play lastPlay;
    // Seats out so far, in order; the seat that takes a play gone out with its seat; the passes
    // since the last play.
    std::vector<int> outOrder;
    int takeover = -1;
    int passes = 0;
    // The score so far: the multiples of the human's team (own) and the other, each seat's bomb
    // reward, and each seat's bombs by size.
    int ownMultiple = 1;
    int rivalMultiple = 1;
    std::array<int, kSeatCount> cbute{};
    std::array<std::array<int, 4>, kSeatCount> bombCounts{};
    // How many times in a row each seat has led again after everyone passed.
    std::array<int, kSeatCount> continuShot{};
    std::vector<Pass> passesSeen;
};
