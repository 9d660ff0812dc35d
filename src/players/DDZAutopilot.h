#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "players/DDZAIPlayer.h"
#include "players/ExpertSearch.h"
#include "players/PlayerLevel.h"
#include "rules/ShotCards.h"

class DDZUserPlayer;

// Plays the human seat the way a computer seat would: it analyses the human's own hand as a
// computer seat (a shadow seat that sits where the human sits), chooses the lead or the answer,
// and hands it over exactly as the table's buttons do: the selection is validated with the seat's
// isCanShotWithCard / isCanFollowWithCard, then the seat's callback is called with it.
//
// A choice the rules refuse is counted as an illegal play; the autopilot then passes (follow) or
// leads its lowest single (lead), so the deal always goes on.
//
// Use it from a DDZCardMutual implementation when it receives the human seat's turn: pass the
// seat and the callback the table was given. The simulator calls it on the game thread (its table
// answers at once); the game's demo mode calls it on the main thread. One autopilot per human
// seat; not for use from two threads at once.
class DDZAutopilot {
public:
    using Cards = std::vector<DDZCard*>;
    using LeadCallback = std::function<void(Cards&)>;
    using FollowCallback = std::function<void(bool, Cards&)>;

    DDZAutopilot();
    ~DDZAutopilot();
    DDZAutopilot(const DDZAutopilot&) = delete;
    DDZAutopilot& operator=(const DDZAutopilot&) = delete;

    // The human's lead: chooses, validates with seat.isCanShotWithCard and calls shot(cards) once.
    void playLead(DDZUserPlayer& seat, const LeadCallback& shot);
    // The human's answer to the last shooter's play: chooses, validates with
    // seat.isCanFollowWithCard and calls answer(true, cards), or answer(false, {}) for a pass.
    void playFollow(DDZUserPlayer& seat, const FollowCallback& answer);

    // The cards the autopilot would lead / answer with for `seat` right now, without handing
    // anything over (empty: nothing, or a pass). Shares the shadow seat's analysis with the plays.
    Cards chooseLead(DDZUserPlayer& seat);
    Cards chooseFollow(DDZUserPlayer& seat);

    // The level the autopilot plays at from its next choice (Classic by default). At Expert it
    // chooses with the expert's search, from what the human seat may know.
    void setLevel(PlayerLevel value);
    PlayerLevel getLevel() const { return level; }
    // Wall-clock milliseconds of each choice made at the Expert level, in order.
    const std::vector<double>& getDecisionMillis() const { return decisionMillis; }
    // The expert's search (its budget and threads may be set).
    ExpertSearch& getSearch() { return search; }

    // Choices the human's rules refused since construction (or the last resetCounts).
    int getIllegalPlays() const { return illegalPlays; }
    void resetCounts() { illegalPlays = 0; }

private:
    // Brings the shadow seat to the human's seat, room and hand; keeps its analysis while the hand
    // is the one it analysed (a computer seat is not re-analysed between its plays either).
    void syncShadow(DDZUserPlayer& seat);
    bool shadowHoldsSameHand(const DDZUserPlayer& seat) const;
    // The shadow shares its cards with the seat, and the seat's hints and rule checks set the
    // wild jokers' replace scores too; a kept analysis (a straight through a joker) reads them,
    // so they are kept after each choice and put back before the next.
    void keepShadowReplaceScores();
    void restoreShadowReplaceScores();
    static DDZCard* lowestCard(const Cards& hand);
    // The expert's choice for the human seat: a lead (`lastShooter` null) or an answer to it.
    Cards chooseExpert(DDZUserPlayer& seat, DDZPlayer* lastShooter);

    DDZAIPlayer shadow;
    const DDZUserPlayer* shadowOf = nullptr;
    std::vector<std::pair<DDZCard*, int>> shadowReplaceScores;
    int illegalPlays = 0;
    PlayerLevel level = PlayerLevel::Classic;
    std::vector<double> decisionMillis;
    ExpertSearch search;
};
