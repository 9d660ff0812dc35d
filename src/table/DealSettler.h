#pragma once

#include <optional>

#include "match/DealSettlement.h"

struct DealOutcome;

// Settles one table's decided deal into the player's gold, once: the first call moves the
// profile's balance by the human seat's amount (never below 0) and reports the new balance to
// the host's leaderboard; later calls change nothing. The result dialog and leaving the table
// both come through here, so whichever is first settles the deal. Main thread.
class DealSettler {
public:
    // The leaderboard the balance is reported to.
    static constexpr const char* kBoardId = "marlowtide";

    // Settles outcome through ProfileService::shared() unless this settler has settled already;
    // returns what was settled (now or before).
    const DealSettlement& settleOnce(const DealOutcome& outcome);

    bool isSettled() const { return settlement.has_value(); }
    // What was settled; empty before the deal is settled.
    const std::optional<DealSettlement>& getSettlement() const { return settlement; }

private:
    std::optional<DealSettlement> settlement;
};
