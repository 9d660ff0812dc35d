/*
 * Holds the state of a seat and supplies the passive default behaviour: it takes a hand, never
 * leads and always passes. A subclass overrides the playing methods, while the manager writes the
 * links and bookkeeping through the setters. Values that two threads may touch are atomics; the
 * plain fields, the hand and the current play have no lock here.
 */
#include "match/DDZPlayer.h"

#include "match/DealContext.h"
#include "rules/DDZCardMgr.h"

namespace {
// Guards the index into bombCounts, which has four slots: four-card bombs use slot 0 and
// seven-card bombs slot 3.
bool isValidPhase(BomobPhase phase) {
    const int index = static_cast<int>(phase);
    return index >= 0 && index < 4;
}
}  // namespace

DDZPlayer::DDZPlayer() = default;

PlayerIdentity DDZPlayer::getPlayerIdentity() const {
    return identity;
}
void DDZPlayer::setPlayerIdentity(PlayerIdentity value) {
    identity = value;
}
PlayerPosition DDZPlayer::getPlayerPosition() const {
    return position;
}
void DDZPlayer::setPlayerPosition(PlayerPosition value) {
    position = value;
}
PlayerHandler DDZPlayer::getPlayerHandler() const {
    return handler;
}
void DDZPlayer::setPlayerHandler(PlayerHandler value) {
    handler = value;
}
DDZPlayer* DDZPlayer::getPrePlayer() const {
    return prePlayer;
}
void DDZPlayer::setPrePlayer(DDZPlayer* player) {
    prePlayer = player;
}
DDZPlayer* DDZPlayer::getNextPlayer() const {
    return nextPlayer;
}
void DDZPlayer::setNextPlayer(DDZPlayer* player) {
    nextPlayer = player;
}
DDZPlayer* DDZPlayer::getPartnerPlayer() const {
    return partnerPlayer;
}
void DDZPlayer::setPartnerPlayer(DDZPlayer* player) {
    partnerPlayer = player;
}
// The stored pointer is resolved again on every call, so the answer can depend on the calling
// thread's deal.
DDZCardMutual* DDZPlayer::getMutual() const {
    return DealContext::tableFor(mutual.load());
}
void DDZPlayer::setMutual(DDZCardMutual* table) {
    mutual.store(table);
}
CallLandLordType DDZPlayer::getCallLandLordType() const {
    return callLandLordType.load();
}
void DDZPlayer::setCallLandLordType(CallLandLordType value) {
    callLandLordType.store(value);
}
PlayerSex DDZPlayer::getPlayerSex() const {
    return sex;
}
void DDZPlayer::setPlayerSex(PlayerSex value) {
    sex = value;
}
int DDZPlayer::getPlayerCbute() const {
    return cbute.load();
}
void DDZPlayer::setPlayerCbute(int value) {
    cbute.store(value);
}
int DDZPlayer::getContinuShot() const {
    return continuShot.load();
}
void DDZPlayer::setContinuShot(int value) {
    continuShot.store(value);
}

int DDZPlayer::getCardShots() {
    return 0;
}
bool DDZPlayer::isCanShotWithCard(std::vector<DDZCard*>&) {
    return false;
}
bool DDZPlayer::isCanFollowWithCard(std::vector<DDZCard*>&) {
    return false;
}

// Replaces the whole hand from the shared DDZCardMgr instance, so a seat dealt from another shoe
// must override this.
void DDZPlayer::getHandCards() {
    handCards = DDZCardMgr::getInstance()->getHandCards();
}

void DDZPlayer::getHoleCards() {}
void DDZPlayer::reviewCards() {}
CallLandLordType DDZPlayer::landLordOnCall(CallLandLordType) {
    return CallLandLordType::None;
}
int DDZPlayer::landLordOnCall(int) {
    return 0;
}
void DDZPlayer::shotCardOwn() {}

// Emptying the seat's own list marks the pass; otherwise its previous play would still stand
// there.
bool DDZPlayer::followCardOwn(ShotCards&) {
    shotCards.cards.clear();
    return false;
}

bool DDZPlayer::followCardOwnCanPeek() {
    return false;
}
bool DDZPlayer::followCardOwnPeek(std::vector<DDZCard*>&) {
    return false;
}

int DDZPlayer::getBombCount(BomobPhase phase) const {
    if (!isValidPhase(phase)) return 0;
    return bombCounts[static_cast<int>(phase)].load();
}

// fetch_add yields the old value, so the first bomb of a size returns 1. An invalid phase counts
// nothing and returns 0.
int DDZPlayer::addBombCount(BomobPhase phase) {
    if (!isValidPhase(phase)) return 0;
    return bombCounts[static_cast<int>(phase)].fetch_add(1) + 1;
}

void DDZPlayer::clearBombCounts() {
    for (auto& count : bombCounts) count.store(0);
}
