/*
 * Runs a computer seat that decides either as the classic seat or by a search, fixed for the deal
 * when the hand is dealt. Each turn at the expert level picks a play, updates shotCards and the
 * hand, records the time taken and only then tells the table. When the search gives no choice, the
 * inherited classic choice is used in its place.
 */
#include "players/DDZExpertPlayer.h"

#include <chrono>

#include "match/DDZCardMutual.h"
#include "match/DDZPlayerMgr.h"
#include "match/DealContext.h"
#include "rules/CardList.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

DDZExpertPlayer::DDZExpertPlayer() = default;
DDZExpertPlayer::~DDZExpertPlayer() = default;

void DDZExpertPlayer::setLevel(PlayerLevel level) {
    nextLevel.store(level);
}

PlayerLevel DDZExpertPlayer::getLevel() const {
    return nextLevel.load();
}

void DDZExpertPlayer::getHandCards() {
    // Copied once per deal: a setLevel during play changes nextLevel only, so the running deal
    // keeps its level.
    playingLevel = nextLevel.load();
    search.startDeal();
    DDZAIPlayer::getHandCards();
}

std::stop_token DDZExpertPlayer::currentStop() const {
    if (const DealContext* context = DealContext::current()) return context->getStopToken();
    return getPlayerMgr()->getStopToken();
}

void DDZExpertPlayer::playChoice(const ShotCards& choice) {
    shotCards = choice;
    for (const DDZCard* card : choice.cards) CardList::removeCard(handCards, card);
    // The search chose from the whole hand, not from the analysis' lists: analyse what is left.
    const Cards rest = handCards;
    // Given a copy, since dealHand sets handCards, the very list it would otherwise be reading.
    dealHand(rest);
}

bool DDZExpertPlayer::chooseExpertLead() {
    ShotCards choice;
    // A lead cannot be a pass, so an empty choice counts as a failed search here, unlike in
    // chooseExpertFollow.
    if (!search.choose(*this, nullptr, currentStop(), choice) || choice.cards.empty()) return chooseLead();
    playChoice(choice);
    return true;
}

bool DDZExpertPlayer::chooseExpertFollow(ShotCards& last) {
    ShotCards choice;
    if (!search.choose(*this, &last, currentStop(), choice)) return chooseFollow(last);
    // An empty choice is a deliberate pass: the hand is unchanged, so its analysis stays valid.
    if (choice.cards.empty()) {
        shotCards.cards.clear();
        return false;
    }
    playChoice(choice);
    return true;
}

void DDZExpertPlayer::shotCardOwn() {
    if (playingLevel != PlayerLevel::Expert) {
        DDZAIPlayer::shotCardOwn();
        return;
    }
    const Clock::time_point start = Clock::now();
    chooseExpertLead();
    decisionMillis.push_back(millisSince(start));
    if (DDZCardMutual* table = getTable()) table->shotCardOwn(this, {});
}

bool DDZExpertPlayer::followCardOwn(ShotCards& last) {
    if (playingLevel != PlayerLevel::Expert) return DDZAIPlayer::followCardOwn(last);
    const Clock::time_point start = Clock::now();
    const bool played = chooseExpertFollow(last);
    decisionMillis.push_back(millisSince(start));
    if (DDZCardMutual* table = getTable()) table->followCardOwn(this, {});
    return played;
}

const std::vector<double>& DDZExpertPlayer::getDecisionMillis() const {
    return decisionMillis;
}

void DDZExpertPlayer::clearDecisionMillis() {
    decisionMillis.clear();
}
