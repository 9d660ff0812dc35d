#pragma once

#include <atomic>
#include <stop_token>
#include <vector>

#include "players/DDZAIPlayer.h"
#include "players/ExpertSearch.h"
#include "players/PlayerLevel.h"

// A computer seat that plays at a chosen level: at Classic exactly as DDZAIPlayer, at Expert by
// a search over the cards it cannot see (ExpertSearch). The level set with setLevel takes effect
// at the seat's next deal (getHandCards), so a deal is played at one level from start to end.
//
// At Expert the seat plays the search's move with the record the rules give it, takes the cards
// out of its hand and analyses what it keeps afresh, so the other seats read a play count of the
// hand it holds. When the search cannot read the position it plays as the classic seat.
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

    // The expert's choices without telling the table (as chooseLead / chooseFollow): true when
    // the seat played, with shotCards and the hand updated.
    bool chooseExpertLead();
    bool chooseExpertFollow(ShotCards& last);

    // The search this seat decides with (its budget and threads may be set).
    ExpertSearch& getSearch() { return search; }

    // Wall-clock milliseconds of each lead and follow decision made at the Expert level, in order.
    const std::vector<double>& getDecisionMillis() const;
    void clearDecisionMillis();

private:
    std::stop_token currentStop() const;
    void playChoice(const ShotCards& choice);

    std::atomic<PlayerLevel> nextLevel{PlayerLevel::Classic};
    PlayerLevel playingLevel = PlayerLevel::Classic;
    ExpertSearch search;
    std::vector<double> decisionMillis;
};
