#pragma once

#include <atomic>
#include <vector>

#include "players/DDZAIPlayer.h"
#include "players/PlayerLevel.h"

// A computer seat that plays at a chosen level: at Classic exactly as DDZAIPlayer, at Expert by
// a search over the cards it cannot see. The level set with setLevel takes effect at the seat's
// next deal (getHandCards), so a deal is played at one level from start to end.
//
// Threads: setLevel and getLevel may be called from any thread; everything else as DDZAIPlayer.
class DDZExpertPlayer : public DDZAIPlayer {
public:
    DDZExpertPlayer();
    ~DDZExpertPlayer() override;

    // The level of the next deal; getLevel answers the last one set.
    void setLevel(PlayerLevel level);
    PlayerLevel getLevel() const;
    // The level the current deal is played at.
    PlayerLevel getPlayingLevel() const { return playingLevel; }

    // A new deal: the level set last takes effect, then the deal as for a computer seat.
    void getHandCards() override;
    void shotCardOwn() override;
    bool followCardOwn(ShotCards& last) override;

    // Wall-clock milliseconds of each lead and follow decision made at the Expert level, in order.
    const std::vector<double>& getDecisionMillis() const;
    void clearDecisionMillis();

private:
    std::atomic<PlayerLevel> nextLevel{PlayerLevel::Classic};
    PlayerLevel playingLevel = PlayerLevel::Classic;
    std::vector<double> decisionMillis;
};
