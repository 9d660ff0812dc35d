/*
 * The optional settlement is the guard: while it is empty a call settles and reports, afterwards
 * the stored result is returned.
 */
#include "table/DealSettler.h"

#include "engine/platform/PlatformApi.h"
#include "match/DealOutcome.h"
#include "profile/ProfileService.h"

const DealSettlement& DealSettler::settleOnce(const DealOutcome& outcome) {
    if (!settlement) {
        settlement = ProfileService::shared().settleDeal(outcome);
        PlatformApi::reportScore(settlement->balance, kBoardId);
    }
    return *settlement;
}
