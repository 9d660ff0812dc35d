/*
 * Forwards each call to the real table until isStopped() turns true, then drops it. Calls that
 * carry a callback are instead answered at once on the calling thread, with an empty or negative
 * reply, so that code waiting for the answer can go on. The check is made once, before forwarding,
 * so a stop that arrives during a forwarded call is not noticed here.
 */
#include "match/DealTableRelay.h"

#include <utility>

// The target is kept as a plain pointer and must be non-null and alive whenever a call is
// forwarded.
DealTableRelay::DealTableRelay(DDZCardMutual* target, std::stop_token dealStop)
    : table(target), stop(std::move(dealStop)) {}

void DealTableRelay::showHandCards(DDZPlayer* player, std::function<void()> done) {
    // The return is needed: done has been moved into the table's call, which is now responsible
    // for it, and must not be used again below.
    if (!isStopped()) return table->showHandCards(player, std::move(done));
    if (done) done();
}

void DealTableRelay::showHandCards(DDZPlayer* player) {
    if (!isStopped()) table->showHandCards(player);
}

void DealTableRelay::landLordOnCall(DDZPlayer* player, int score) {
    if (!isStopped()) table->landLordOnCall(player, score);
}

void DealTableRelay::landLordOnCall(DDZPlayer* player, CallLandLordType previous,
                                    std::function<void(CallLandLordType)> answer) {
    if (!isStopped()) return table->landLordOnCall(player, previous, std::move(answer));
    if (answer) answer(CallLandLordType::None);
}

void DealTableRelay::showLandLord(DDZPlayer* player) {
    if (!isStopped()) table->showLandLord(player);
}

void DealTableRelay::insertHoleCard(DDZPlayer* player, std::vector<DDZCard*>& cards) {
    // Once stopped, the caller's card list stays as it was passed.
    if (!isStopped()) table->insertHoleCard(player, cards);
}

void DealTableRelay::shotCardOwn(DDZPlayer* player, std::function<void(std::vector<DDZCard*>&)> shot) {
    if (!isStopped()) return table->shotCardOwn(player, std::move(shot));
    // The callback takes a non-const reference, so it needs a named list; this one dies when the
    // method returns, and the callback must not keep a reference to it.
    std::vector<DDZCard*> none;
    if (shot) shot(none);
}

void DealTableRelay::followCardOwn(DDZPlayer* player,
                                   std::function<void(bool, std::vector<DDZCard*>&)> answer) {
    if (!isStopped()) return table->followCardOwn(player, std::move(answer));
    std::vector<DDZCard*> none;
    if (answer) answer(false, none);
}

void DealTableRelay::followCardOwnUnable(DDZPlayer* player,
                                         std::function<void(bool, std::vector<DDZCard*>&)> answer) {
    if (!isStopped()) return table->followCardOwnUnable(player, std::move(answer));
    std::vector<DDZCard*> none;
    if (answer) answer(false, none);
}

void DealTableRelay::clearShotCardResponse(DDZPlayer* player) {
    // Without a callback there is nobody to answer, so skipping the call is enough.
    if (!isStopped()) table->clearShotCardResponse(player);
}

void DealTableRelay::showGrade(int ownMultiple, int rivalMultiple, int userCbute) {
    if (!isStopped()) table->showGrade(ownMultiple, rivalMultiple, userCbute);
}

void DealTableRelay::showResult(bool won, std::vector<DDZPlayer*>& players) {
    if (!isStopped()) table->showResult(won, players);
}

void DealTableRelay::showTurn(DDZPlayer* player) {
    if (!isStopped()) table->showTurn(player);
}
