#pragma once

#include <functional>
#include <vector>

#include "engine/Size.h"
#include "match/DealOutcome.h"
#include "table/DealSettler.h"
#include "table/ResultContext.h"

class DDZPlayer;
class DDZPortraitSprite;
class FeltPlays;
class Node;

// The end of a deal on the table, from the decision to the next deal. When the result is shown
// the table keeps its own copy of the deal's outcome, opens the computer seats' hands and plays
// the win or lose sound; when the result is presented (a second later) a won deal is counted
// toward the win limit, the deal is settled and the result dialog comes up. A deal shown but not
// yet presented is settled when the table is left. Everything reads the one outcome. Main thread.
class EndOfDeal {
public:
    static constexpr const char* kWinSound = "audio/effect/Audio_You_Win.mp3";
    static constexpr const char* kLoseSound = "audio/effect/Audio_You_Lose.mp3";

    // The open hands go on felt, which must outlive this.
    explicit EndOfDeal(FeltPlays& felt);

    // The result is shown: keeps outcome, opens the hands of players (cards of cardSize before
    // scaling) and plays the sound.
    void show(const DealOutcome& outcome, const std::vector<DDZPlayer*>& players, Size cardSize);
    // The result is presented: the win count, the settlement and the dialog on parent, with the
    // portraits the first time (the human's, then top, left and right). The dialog's OK button
    // calls nextDeal.
    void present(Node& parent, const std::vector<DDZPortraitSprite*>& portraits,
                 std::function<void()> nextDeal);
    // Leaving the table: a deal that was shown is settled now unless it has been already.
    void settleIfShown();

    bool isResultShown() const { return resultShown; }
    const DealOutcome& getOutcome() const { return dealOutcome; }
    const DealSettler& getSettler() const { return settler; }

private:
    FeltPlays& felt;
    bool resultShown = false;
    DealOutcome dealOutcome;
    DealSettler settler;
    ResultContext resultContext;
};
