/*
 * Chooses a lead or an answer for the human seat and passes it to the callback of the turn. Each
 * classic choice comes from a computer seat that mirrors the human's neighbours, identity and
 * hand; it first goes through syncShadow and afterwards keeps the cards' replace scores. At the
 * expert level the search decides, and the mirror seat steps in when the search finds no choice.
 * The play methods then check the choice against the seat's own rules, which also fills the seat's
 * shotCards.
 */
#include "players/DDZAutopilot.h"

#include <algorithm>
#include <chrono>

#include "match/DDZPlayerMgr.h"
#include "match/DealContext.h"
#include "players/DDZUserPlayer.h"
#include "rules/CardList.h"

DDZAutopilot::DDZAutopilot() = default;
DDZAutopilot::~DDZAutopilot() = default;

void DDZAutopilot::setLevel(PlayerLevel value) {
    level = value;
}

bool DDZAutopilot::shadowHoldsSameHand(const DDZUserPlayer& seat) const {
    // Equal sizes make the one-way search below enough: if every card of the seat is found in the
    // shadow, neither hand has a card to spare. Cards are matched by address, so two cards of one
    // rank stay distinct.
    if (shadowOf != &seat || shadow.handCards.size() != seat.handCards.size()) return false;
    for (const DDZCard* card : seat.handCards) {
        if (std::find(shadow.handCards.begin(), shadow.handCards.end(), card) == shadow.handCards.end()) {
            return false;
        }
    }
    return true;
}

void DDZAutopilot::syncShadow(DDZUserPlayer& seat) {
    shadow.setPlayerMgr(seat.getPlayerMgr());
    shadow.setPlayerIdentity(seat.getPlayerIdentity());
    shadow.setPlayerPosition(seat.getPlayerPosition());
    shadow.setPrePlayer(seat.getPrePlayer());
    shadow.setNextPlayer(seat.getNextPlayer());
    shadow.setPartnerPlayer(seat.getPartnerPlayer());
    shadow.setMutual(nullptr);
    const bool sameRoom = shadow.getPlayMode() == seat.getPlayMode();
    if (sameRoom && shadowHoldsSameHand(seat)) {
        restoreShadowReplaceScores();
        return;
    }
    shadow.setPlayMode(seat.getPlayMode());
    shadow.dealHand(seat.handCards);
    shadowOf = &seat;
}

void DDZAutopilot::keepShadowReplaceScores() {
    shadowReplaceScores.clear();
    for (DDZCard* card : shadow.handCards) shadowReplaceScores.emplace_back(card, card->getReplaceScore());
}

void DDZAutopilot::restoreShadowReplaceScores() {
    for (const auto& [card, replaceScore] : shadowReplaceScores) card->setReplaceScore(replaceScore);
}

DDZCard* DDZAutopilot::lowestCard(const Cards& hand) {
    if (hand.empty()) return nullptr;
    return *std::min_element(hand.begin(), hand.end(), CardList::lowerScore);
}

DDZAutopilot::Cards DDZAutopilot::chooseExpert(DDZUserPlayer& seat, DDZPlayer* lastShooter) {
    ShotCards* last = lastShooter ? &lastShooter->shotCards : nullptr;
    const auto start = std::chrono::steady_clock::now();
    const DealContext* context = DealContext::current();
    const std::stop_token stop = context ? context->getStopToken() : seat.getPlayerMgr()->getStopToken();
    ShotCards choice;
    const bool chosen = search.choose(seat, last, stop, choice);
    // Taken before the classic fallback below, so the figure covers the search alone, and it is
    // stored even when the search finds no choice.
    decisionMillis.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    // An empty choice still counts: for a follow it means a pass, and playLead replaces it with
    // the lowest card.
    if (chosen) return choice.cards;
    // The position could not be read: choose as the classic seat.
    syncShadow(seat);
    if (last) {
        shadow.chooseFollow(*last);
    } else {
        shadow.chooseLead();
    }
    return shadow.shotCards.cards;
}

DDZAutopilot::Cards DDZAutopilot::chooseLead(DDZUserPlayer& seat) {
    if (seat.handCards.empty()) return {};
    if (level == PlayerLevel::Expert) return chooseExpert(seat, nullptr);
    syncShadow(seat);
    shadow.chooseLead();
    keepShadowReplaceScores();
    return shadow.shotCards.cards;
}

DDZAutopilot::Cards DDZAutopilot::chooseFollow(DDZUserPlayer& seat) {
    DDZPlayer* lastShooter = seat.getPlayerMgr()->getLastShotPlayer();
    // With no earlier play, or when the last play is the seat's own, there is nothing to beat.
    if (seat.handCards.empty() || !lastShooter || lastShooter == &seat) return {};
    if (level == PlayerLevel::Expert) return chooseExpert(seat, lastShooter);
    syncShadow(seat);
    shadow.chooseFollow(lastShooter->shotCards);
    keepShadowReplaceScores();
    return shadow.shotCards.cards;
}

void DDZAutopilot::playLead(DDZUserPlayer& seat, const LeadCallback& shot) {
    if (!shot) return;
    Cards selection = chooseLead(seat);
    if (selection.empty() || !seat.isCanShotWithCard(selection)) {
        ++illegalPlays;
        // The lowest single is always a legal lead.
        selection.clear();
        if (DDZCard* lowest = lowestCard(seat.handCards)) selection.push_back(lowest);
        // The result is not needed here; the call is made because the check records the single in
        // the seat's shotCards.
        if (!selection.empty()) seat.isCanShotWithCard(selection);
    }
    shot(selection);
}

void DDZAutopilot::playFollow(DDZUserPlayer& seat, const FollowCallback& answer) {
    if (!answer) return;
    Cards selection = chooseFollow(seat);
    if (!selection.empty() && !seat.isCanFollowWithCard(selection)) {
        ++illegalPlays;
        selection.clear();
    }
    answer(!selection.empty(), selection);
}
