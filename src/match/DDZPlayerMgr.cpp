/*
 * Runs one deal of the four-seat game: it builds and links the seats once, then loops over leads,
 * follows and passes until a team result is decided or the stop token fires. A play travels from
 * the seat through recordPlay and calcGrade to recordOut, which stores the outcome and the first
 * seat out. stateLock guards the lists, scoring and outcome shared with the main thread, and
 * stopLock guards the replaceable stop source. init() must come first, because the loop returns at
 * once without four seats, and the hands must be dealt before playCardOwn().
 */
#include "match/DDZPlayerMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "match/DDZCardMutual.h"
#include "match/DDZJudge.h"
#include "match/DealContext.h"
#include "match/GradeManager.h"
#include "match/NoGamePace.h"
#include "rules/GameRandom.h"
#include "rules/Invariant.h"

namespace {
// Also the modulus of the seat arithmetic, so the neighbour and partner offsets in linkSeats
// depend on it.
constexpr int kSeatCount = 4;
// A turn pause never grows past this, whatever speed a damaged setting holds.
constexpr double kLongestTurnPauseMs = 60000.0;

PlayerHandler handlerOfSeat(int seat) {
    return seat == 3 ? PlayerHandler::User : PlayerHandler::AI;
}
PlayerSex sexOfSeat(int seat) {
    return seat == 1 || seat == 2 ? PlayerSex::Female : PlayerSex::Male;
}
// Parity makes the teams: seats 0 and 2 against seats 1 and 3, so the user in seat 3 plays with
// seat 1.
PlayerIdentity identityOfSeat(int seat) {
    return seat % 2 == 0 ? PlayerIdentity::Team0 : PlayerIdentity::Team1;
}

// Also true when both arguments are the same seat; payBombReward relies on this to reward the
// bomber along with its partner.
bool arePartners(const DDZPlayer* a, const DDZPlayer* b) {
    return a->getPlayerIdentity() == b->getPlayerIdentity();
}

// Multiples do not add up, the highest one stands: after a 4, a 2 changes nothing. The load and
// the store are separate steps, so the scoring code calls this with stateLock held.
void raiseTo(std::atomic<int>& current, int multiple) {
    const int value = current.load();
    if (value <= 0 || value < multiple) current.store(multiple);
}

// Tells the table whose turn comes next; nothing of the turn loop depends on it.
void showTurnOn(DDZCardMutual* table, DDZPlayer* seat, const std::stop_token& stop) {
    if (table && seat && !stop.stop_requested()) table->showTurn(seat);
}

}  // namespace

// The cursor state of one deal's turn loop.
struct DDZPlayerMgr::TurnState {
    DDZPlayer* cursor = nullptr;    // the seat about to act
    DDZPlayer* leader = nullptr;    // the seat of the play on the table
    // Null until a seat goes out. It still holds cards when it is needed, because two partners out
    // would already have decided the deal.
    DDZPlayer* takeover = nullptr;  // the partner of the last seat out
    int active = kSeatCount;        // seats still holding cards
    int passes = 0;                 // passes since the last play
};

// The instance is never deleted, so its seats stay valid for threads still running at process
// exit.
DDZPlayerMgr* DDZPlayerMgr::getInstance() {
    static DDZPlayerMgr* instance = new DDZPlayerMgr();
    return instance;
}

DDZPlayerMgr::DDZPlayerMgr(DDZJudge* linkedJudge) : judge(linkedJudge) {}

DDZPlayerMgr::~DDZPlayerMgr() = default;

int DDZPlayerMgr::getOwnMultiple() const {
    return ownMultiple.load();
}
void DDZPlayerMgr::setOwnMultiple(int value) {
    ownMultiple.store(value);
}
int DDZPlayerMgr::getRivalMultiple() const {
    return rivalMultiple.load();
}
void DDZPlayerMgr::setRivalMultiple(int value) {
    rivalMultiple.store(value);
}

// Takes effect only before the first init(), since the seats are created once and then kept.
void DDZPlayerMgr::setSeatFactory(SeatFactory factory) {
    seatFactory = std::move(factory);
}
void DDZPlayerMgr::setJudge(DDZJudge* value) {
    judge = value;
}
DDZJudge* DDZPlayerMgr::getJudge() const {
    return judge ? judge : DDZJudge::getInstance();
}

// Renews the stop source and the outcome for every deal. A thread of an earlier deal keeps a token
// of the old source, so it still sees its own stop after this replacement.
void DDZPlayerMgr::init() {
    {
        std::lock_guard<std::mutex> lock(stopLock);
        dealStop = std::stop_source();
    }
    {
        std::lock_guard<std::mutex> lock(stateLock);
        dealOutcome = DealOutcome{};
    }
    // Seats outlive the deals, which keeps firstOutPlayer valid as the possible leader of the next
    // one.
    if (initialized) return;
    createSeats();
    linkSeats();
    initialized = true;
}

bool DDZPlayerMgr::isInitialized() const {
    return initialized;
}

// A missing factory, or one that returns null for a position, gives a base seat that cannot lead.
void DDZPlayerMgr::createSeats() {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const auto position = static_cast<PlayerPosition>(seat);
        std::unique_ptr<DDZPlayer> player = seatFactory ? seatFactory(position) : nullptr;
        if (!player) player = std::make_unique<DDZPlayer>();
        player->setPlayerPosition(position);
        player->setPlayerHandler(handlerOfSeat(seat));
        player->setPlayerSex(sexOfSeat(seat));
        // The raw pointer must be taken before the move on the next line leaves player empty. Both
        // lists keep the same order, and ownedPlayers holds the ownership.
        players.push_back(player.get());
        ownedPlayers.push_back(std::move(player));
    }
    userPlayer = players[3];
}

// Needs all four seats to exist. For seat 1 the partner is 3, the previous seat 2 and the next
// seat 0, so turns run 3, 2, 1, 0 and back to 3.
void DDZPlayerMgr::linkSeats() {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        DDZPlayer* player = players[seat];
        player->setPlayerIdentity(identityOfSeat(seat));
        player->setPartnerPlayer(players[(seat + 2) % kSeatCount]);
        player->setPrePlayer(players[(seat + 1) % kSeatCount]);
        player->setNextPlayer(players[(seat + 3) % kSeatCount]);
        // Passes on a table that was registered before the seats existed, when setMutual had no
        // seat to give it to.
        player->setMutual(mutual.load());
    }
}

void DDZPlayerMgr::setMutual(DDZCardMutual* table) {
    mutual.store(table);
    for (DDZPlayer* player : players) player->setMutual(table);
}

DDZCardMutual* DDZPlayerMgr::getMutual() const {
    return mutual.load();
}

void DDZPlayerMgr::getHandCards() {
    // A default stop_token has no stop source behind it, so this overload always deals to every
    // seat.
    getHandCards(std::stop_token());
}

// A seat may block while showing its hand, so the stop is tested before each one. Seats not
// reached keep the hand they had.
void DDZPlayerMgr::getHandCards(const std::stop_token& stop) {
    for (DDZPlayer* player : players) {
        if (stop.stop_requested()) return;
        player->getHandCards();
    }
}

bool DDZPlayerMgr::landLordOnCall() {
    return true;
}

// After Single or Standoff the first seat out of that deal leads; after Couple, or with no earlier
// result, a random seat does. The judge's result has to be read before the new deal's first
// recordOut overwrites it. Returns null while the seats are not built.
DDZPlayer* DDZPlayerMgr::getFirstShotPlayer() {
    if (players.size() != kSeatCount) return nullptr;
    const PlayResult previous = getJudge()->getPlayResult();
    DDZPlayer* firstOut = firstOutPlayer.load();
    if ((previous == PlayResult::Single || previous == PlayResult::Standoff) && firstOut) return firstOut;
    return players[GameRandom::shared().below(kSeatCount)];
}

// Runs on the calling thread with the manager's own token, so clean() from another thread ends it.
void DDZPlayerMgr::playCardOwn() {
    NoGamePace pace;
    playCardOwn(getStopToken(), pace);
}

// The turn loop. Every seat call and every pause may be where a stop arrives, so the token is
// checked right after each of them, before the result is used.
void DDZPlayerMgr::playCardOwn(const std::stop_token& stop, GamePace& pace) {
    // On a deal's thread the loop must poll that deal's token: another one would not end it.
    QM_INVARIANT(!DealContext::current() || DealContext::current()->getStopToken() == stop,
                 "the turn loop polls a stop token that is not its deal's own");
    if (players.size() != kSeatCount || stop.stop_requested()) return;
    // Clears the scores and lists of the previous deal but leaves the hands alone, as they are
    // already dealt by now.
    resetDealState();
    cardCheck.startDeal(*this);
    TurnState turn;
    turn.cursor = getFirstShotPlayer();
    bool mustLead = true;
    for (;;) {
        if (mustLead) {
            if (!playLead(turn, stop)) return;
            if (!finishPlay(turn, stop, pace)) return;
        }
        mustLead = false;
        if (!advanceCursor(turn, stop)) return;
        showTurnOn(DealContext::tableFor(mutual.load()), turn.cursor, stop);
        if (stop.stop_requested() || !pace.pause(getTurnPause(), stop)) return;

        // If seat 3 leads and seats 2, 1 and 0 pass, the cursor is back on 3 after three passes
        // with four active, so the pass count below has not fired.
        if (turn.cursor == turn.leader) {
            // Everyone still in play passed on this seat's play: it leads anew.
            clearAllResponses(stop);
            turn.cursor->setContinuShot(turn.cursor->getContinuShot() + 1);
            mustLead = true;
            continue;
        }
        bool played = false;
        if (!playFollow(turn, stop, played)) return;
        if (played) {
            if (!finishPlay(turn, stop, pace)) return;
            continue;
        }
        // Reached only when the leader has gone out, as advanceCursor then skips it. With four
        // seats, active drops to 3 and the third pass hands the lead to the partner; with the
        // leader still in, the cursor meets it one pass earlier.
        if (++turn.passes != turn.active) continue;
        // The play on the table went out with its seat and everyone left passed on it: the
        // partner of the seat that went out takes the lead.
        clearAllResponses(stop);
        showTurnOn(DealContext::tableFor(mutual.load()), turn.takeover, stop);
        if (!pace.pause(kTakeoverPause, stop)) return;
        // The new leader must start from zero passes and becomes turn.leader in finishPlay, once
        // its lead is recorded.
        turn.passes = 0;
        turn.cursor = turn.takeover;
        if (stop.stop_requested() || !turn.cursor) return;
        mustLead = true;
    }
}

bool DDZPlayerMgr::playLead(TurnState& turn, const std::stop_token& stop) {
    DDZPlayer* seat = turn.cursor;
    QM_INVARIANT(!seat->handCards.empty(),
                 cardCheck.describe(*this, seat, "the seat to lead holds no cards"));
    cardCheck.beforeTurn(*seat);
    // The hand size before the call is the proof of a play: it must have shrunk afterwards,
    // whatever the seat reports.
    const size_t handBefore = seat->handCards.size();
    seat->shotCardOwn();
    if (stop.stop_requested()) return false;
    if (seat->shotCards.cards.empty() || seat->handCards.size() >= handBefore) {
        cardCheck.afterNoPlay(*this, *seat);
        // A lead is compulsory; a seat that plays nothing would make the deal spin for ever.
        std::printf("turn loop: seat %d made no lead, deal abandoned\n",
                    static_cast<int>(seat->getPlayerPosition()));
        return false;
    }
    // Must be set before finishPlay, because its invariant and calcGrade both read the play
    // through lastShotPlayer.
    setLastShotPlayer(seat);
    return true;
}

// The return value says whether the loop may go on, while `played` tells a play from a pass. A
// pass therefore returns true.
bool DDZPlayerMgr::playFollow(TurnState& turn, const std::stop_token& stop, bool& played) {
    DDZPlayer* seat = turn.cursor;
    DDZPlayer* last = lastShotPlayer.load();
    QM_INVARIANT(
        last && last == turn.leader && last != seat,
        cardCheck.describe(*this, seat, "the seat to follow is not answering the play on the table"));
    QM_INVARIANT(!seat->handCards.empty(),
                 cardCheck.describe(*this, seat, "the seat to follow holds no cards"));
    cardCheck.beforeTurn(*seat);
    const size_t handBefore = seat->handCards.size();
    // Passes the leader's own list by reference. It stays intact through the passes, since a
    // passing seat empties its own shotCards and the leader does not act in between.
    played = seat->followCardOwn(last->shotCards);
    if (stop.stop_requested()) return false;
    // A seat that claims a play but shows no cards, or keeps its hand, has passed.
    if (played && (seat->shotCards.cards.empty() || seat->handCards.size() >= handBefore)) played = false;
    if (!played) {
        cardCheck.afterNoPlay(*this, *seat);
        return true;
    }
    setLastShotPlayer(seat);
    // Answering another seat's play breaks the run of leads won back, which the turn loop counts
    // up.
    seat->setContinuShot(0);
    return true;
}

// Steps after a play: score it, reset the passes, and check whether the seat went out (which may
// end the deal). False when the loop must end.
bool DDZPlayerMgr::finishPlay(TurnState& turn, const std::stop_token& stop, GamePace& pace) {
    QM_INVARIANT(lastShotPlayer.load() == turn.cursor,
                 cardCheck.describe(*this, turn.cursor, "the play to score is not the acting seat's"));
    std::vector<DDZCard*> playedSoFar;
    if (!recordPlay(turn.cursor, stop, playedSoFar)) return false;
    cardCheck.afterPlay(*this, *turn.cursor, playedSoFar);
    // Scoring comes before recordOut because the stored outcome takes the multiples; a bomb played
    // as the last cards would otherwise be missing from it.
    calcGrade(stop);
    if (stop.stop_requested()) return false;
    turn.passes = 0;
    // Set even when the seat has just emptied its hand; the loop then ends the round by counting
    // passes.
    turn.leader = turn.cursor;
    if (!turn.cursor->handCards.empty()) return true;

    QM_INVARIANT(!hasGoneOut(turn.cursor),
                 cardCheck.describe(*this, turn.cursor, "a seat that went out has played again"));
    PlayResult result = PlayResult::None;
    if (!recordOut(turn.cursor, stop, result)) return false;
    if (result == PlayResult::None) {
        // The deal goes on with one seat fewer, and the partner is remembered in case nobody beats
        // this last play.
        --turn.active;
        turn.takeover = turn.cursor->getPartnerPlayer();
        return true;
    }
    if (!pace.pause(kDecidedPause, stop)) return false;
    // Looked up again after the pause, during which the deal may have been stopped.
    DDZCardMutual* table = DealContext::tableFor(mutual.load());
    DDZPlayer* firstOut = firstOutPlayer.load();
    const bool won = firstOut && isUserTeam(firstOut);
    if (table && !stop.stop_requested()) table->showResult(won, players);
    // False also marks the normal end of a decided deal, not just a stop.
    return false;
}

// Appends the seat to the seats out and decides the deal, storing the outcome of a decided one
// in the same step; false when the deal was stopped first.
bool DDZPlayerMgr::recordOut(DDZPlayer* seat, const std::stop_token& stop, PlayResult& result) {
    std::lock_guard<std::mutex> lock(stateLock);
    // Tested under the lock because clean() requests the stop first and resets under this lock
    // second. A late thread therefore cannot add a seat to the list just emptied.
    if (stop.stop_requested()) return false;
    outPlayers.push_back(seat);
    // stateLock is not recursive, so nothing called from here may use a method that locks it, such
    // as getOutPlayers().
    result = decideResultLocked();
    if (result == PlayResult::None) return true;
    // Kept across resetDealState so that the next deal can choose its leader from it.
    firstOutPlayer.store(outPlayers.front());
    dealOutcome = DealOutcome::fromSeats(result, outPlayers, players, getOwnMultiple(), getRivalMultiple(),
                                         GradeManager::getBasisScore(getJudge()->getPlayMode()));
    return true;
}

bool DDZPlayerMgr::hasGoneOut(const DDZPlayer* seat) const {
    std::lock_guard<std::mutex> lock(stateLock);
    return std::find(outPlayers.begin(), outPlayers.end(), seat) != outPlayers.end();
}

// `playedSoFar` gets a copy for the card check, taken in the same step: leaving the table stops the
// deal and clears the list at any moment, and the check must see the list this play joined.
bool DDZPlayerMgr::recordPlay(const DDZPlayer* seat, const std::stop_token& stop,
                              std::vector<DDZCard*>& playedSoFar) {
    std::lock_guard<std::mutex> lock(stateLock);
    if (stop.stop_requested()) return false;
    playedCards.insert(playedCards.end(), seat->shotCards.cards.begin(), seat->shotCards.cards.end());
    // In unchecked builds the copy is compiled out and the caller's list stays empty.
    if constexpr (Invariant::kChecked) playedSoFar = playedCards;
    return true;
}

// Moves to the next seat that still holds cards, clearing each passed-over seat's display; false
// when no seat holds cards (only a faulty seat can cause that) or the deal was stopped.
bool DDZPlayerMgr::advanceCursor(TurnState& turn, const std::stop_token& stop) {
    DDZCardMutual* table = DealContext::tableFor(mutual.load());
    // Four moves lead back to the starting seat, so that seat is tested last and the search cannot
    // run on.
    for (int moves = 0; moves < kSeatCount; ++moves) {
        DDZPlayer* next = turn.cursor->getNextPlayer();
        if (stop.stop_requested()) return false;
        if (table) table->clearShotCardResponse(next);
        turn.cursor = next;
        if (!turn.cursor->handCards.empty()) return true;
    }
    return false;
}

void DDZPlayerMgr::clearAllResponses(const std::stop_token& stop) {
    DDZCardMutual* table = DealContext::tableFor(mutual.load());
    if (!table) return;
    for (DDZPlayer* player : players) {
        if (stop.stop_requested()) return;
        // The next links form a ring, so going through every player's neighbour clears all four
        // seats, in the order 3, 0, 1, 2.
        table->clearShotCardResponse(player->getNextPlayer());
    }
}

// Between init() and the end of the deal this is a default-constructed outcome.
DealOutcome DDZPlayerMgr::getDealOutcome() const {
    std::lock_guard<std::mutex> lock(stateLock);
    return dealOutcome;
}

// Not a pure query: the decision is also written to the judge.
bool DDZPlayerMgr::isGameOver() {
    std::lock_guard<std::mutex> lock(stateLock);
    return decideResultLocked() != PlayResult::None;
}

// Needs stateLock held. Seats 0 and 2 out first give Couple. With 0, 1, 2 the first and third are
// partners, giving Single; with 0, 1, 3 the third belongs to the second, giving Standoff. Two
// opponents out leave None, which also replaces the judge's earlier result.
PlayResult DDZPlayerMgr::decideResultLocked() {
    PlayResult result = PlayResult::None;
    const size_t out = outPlayers.size();
    if (out == 2 && arePartners(outPlayers[0], outPlayers[1])) {
        result = PlayResult::Couple;
    } else if (out == 3) {
        result = arePartners(outPlayers[0], outPlayers[2]) ? PlayResult::Single : PlayResult::Standoff;
    }
    getJudge()->setPlayResult(result);
    return result;
}

void DDZPlayerMgr::calcGrade() {
    calcGrade(std::stop_token());
}

// Does nothing unless the last play is a bomb. A bomb can raise its team's multiple twice, by its
// phase and by its strength row, and the higher value stays.
void DDZPlayerMgr::calcGrade(const std::stop_token& stop) {
    DDZPlayer* bomber = lastShotPlayer.load();
    if (!bomber || !isBombType(bomber->shotCards.type)) return;
    const ShotCards& play = bomber->shotCards;
    int own = 0;
    int rival = 0;
    int userCbute = 0;
    {
        std::lock_guard<std::mutex> lock(stateLock);
        if (stop.stop_requested()) return;
        int strength = 0;
        if (play.type == CardComboType::Bomb) {
            const int count = static_cast<int>(play.cards.size());
            // The phase is the card count minus four, so a five-card bomb has index 1. An index
            // past Seven is ignored by calcPhaseLocked, while the strength below still counts.
            calcPhaseLocked(bomber, static_cast<BomobPhase>(count - 4));
            strength = GradeManager::calStarsWithBomb(count, 1, play.type);
        } else if (play.type == CardComboType::BombStraight) {
            strength = GradeManager::calStarsWithBomb(4, play.lastScore - play.firstScore, play.type);
        } else {
            strength = GradeManager::calStarsWithBomb(0, 0, play.type);
        }
        const GradeManager::StrengthRow row = GradeManager::getStrengthRow(strength);
        raiseMultiple(bomber, row.multiple);
        if (strength >= 6) payBombReward(bomber, row.reward, row.charge);
        // The values are copied under the lock and shown after it is released, so a table that
        // reads back through a locking getter cannot deadlock.
        own = ownMultiple.load();
        rival = rivalMultiple.load();
        userCbute = userPlayer ? userPlayer->getPlayerCbute() : 0;
    }
    DDZCardMutual* table = DealContext::tableFor(mutual.load());
    if (table && !stop.stop_requested()) table->showGrade(own, rival, userCbute);
}

// Scores the phase alone, for the last play's seat. calcGrade already does this for a plain bomb,
// so calling both would count that bomb twice.
void DDZPlayerMgr::calcPhase(BomobPhase phase) {
    DDZPlayer* bomber = lastShotPlayer.load();
    if (!bomber) return;
    std::lock_guard<std::mutex> lock(stateLock);
    calcPhaseLocked(bomber, phase);
}

void DDZPlayerMgr::calcPhaseLocked(DDZPlayer* bomber, BomobPhase phase) {
    const int index = static_cast<int>(phase);
    if (index < 0 || index > static_cast<int>(BomobPhase::Seven)) return;
    // The bomb is counted first because the multiple depends on how many of this size the seat has
    // played, this one included.
    const int count = bomber->addBombCount(phase);
    raiseMultiple(bomber, GradeManager::getPhaseMultiple(phase, count));
}

// The multiple belongs to the team: a bomb by seat 1 raises the user's side just as one by seat 3
// does.
void DDZPlayerMgr::raiseMultiple(const DDZPlayer* bomber, int multiple) {
    raiseTo(isUserTeam(bomber) ? ownMultiple : rivalMultiple, multiple);
}

// With reward 2 and charge 1, the bomber and its partner gain 2 and the two opponents lose 1. The
// read and write of each total are separate, so the caller holds stateLock to keep a reset from
// falling between them.
void DDZPlayerMgr::payBombReward(const DDZPlayer* bomber, int reward, int charge) {
    for (DDZPlayer* player : players) {
        const int change = arePartners(player, bomber) ? reward : -charge;
        player->setPlayerCbute(player->getPlayerCbute() + change);
    }
}

// The stop has to precede the reset; otherwise the game thread could still record a play into the
// cleared state. The two locks are taken one after the other, never nested.
void DDZPlayerMgr::clean() {
    {
        std::lock_guard<std::mutex> lock(stopLock);
        dealStop.request_stop();
    }
    resetDealState();
}

// Multiples start at 1, the neutral factor. lastShotPlayer, firstOutPlayer and the stored outcome
// are left as they are.
void DDZPlayerMgr::resetDealState() {
    std::lock_guard<std::mutex> lock(stateLock);
    ownMultiple.store(1);
    rivalMultiple.store(1);
    outPlayers.clear();
    playedCards.clear();
    for (DDZPlayer* player : players) {
        player->setPlayerCbute(0);
        player->setContinuShot(0);
        player->setCallLandLordType(CallLandLordType::None);
        player->clearBombCounts();
    }
}

bool DDZPlayerMgr::isStopped() const {
    std::lock_guard<std::mutex> lock(stopLock);
    return dealStop.stop_requested();
}
// The token stays tied to the source current at this call, so fetch it after init() for the deal
// about to run.
std::stop_token DDZPlayerMgr::getStopToken() const {
    std::lock_guard<std::mutex> lock(stopLock);
    return dealStop.get_token();
}

float DDZPlayerMgr::getShotCardSpeed() const {
    return shotCardSpeed.load();
}
void DDZPlayerMgr::setShotCardSpeed(float speed) {
    shotCardSpeed.store(speed);
}

// Speed 1.0 gives 500 ms, 0.5 gives 1000 ms, and 1.5 or more gives no pause. A NaN or infinite
// speed falls back to the default.
std::chrono::milliseconds DDZPlayerMgr::getTurnPause() const {
    double speed = shotCardSpeed.load();
    if (!std::isfinite(speed)) speed = kDefaultShotCardSpeed;
    const double pause = std::floor((1.0 - speed) * 1000.0) + 500.0;
    if (pause < 1.0) return std::chrono::milliseconds(0);
    // The cap is applied before the cast, because converting a double too large for long long is
    // undefined.
    return std::chrono::milliseconds(static_cast<long long>(std::min(pause, kLongestTurnPauseMs)));
}

// This is the live list, not a copy; its order is the seat index that the links and getPlayer rely
// on.
std::vector<DDZPlayer*>& DDZPlayerMgr::getPlayers() {
    return players;
}

// Returns null for a position outside the list, and for any position before init().
DDZPlayer* DDZPlayerMgr::getPlayer(PlayerPosition position) const {
    const int seat = static_cast<int>(position);
    if (seat < 0 || seat >= static_cast<int>(players.size())) return nullptr;
    return players[seat];
}

DDZPlayer* DDZPlayerMgr::getUserPlayer() const {
    return userPlayer;
}
DDZPlayer* DDZPlayerMgr::getLastShotPlayer() const {
    return lastShotPlayer.load();
}
void DDZPlayerMgr::setLastShotPlayer(DDZPlayer* player) {
    lastShotPlayer.store(player);
}
DDZPlayer* DDZPlayerMgr::getFirstOutPlayer() const {
    return firstOutPlayer.load();
}
void DDZPlayerMgr::setFirstOutPlayer(DDZPlayer* player) {
    firstOutPlayer.store(player);
}

std::vector<DDZPlayer*> DDZPlayerMgr::getOutPlayers() const {
    std::lock_guard<std::mutex> lock(stateLock);
    return outPlayers;
}

// A null seat, or a call before the seats exist, counts as not on the user's team.
bool DDZPlayerMgr::isUserTeam(const DDZPlayer* player) const {
    return player && userPlayer && player->getPlayerIdentity() == userPlayer->getPlayerIdentity();
}

std::vector<DDZCard*> DDZPlayerMgr::getPlayedCards() const {
    std::lock_guard<std::mutex> lock(stateLock);
    return playedCards;
}

// Checks that no card appears twice across the played list and the hands; a card played but still
// held fails the second insert. Missing cards go unnoticed here. The hands are read without a
// lock, so the game thread must not be changing them.
bool DDZPlayerMgr::isCardStateConsistent() const {
    std::unordered_set<const DDZCard*> seen;
    for (DDZCard* card : getPlayedCards()) {
        if (!seen.insert(card).second) return false;
    }
    for (const DDZPlayer* player : players) {
        for (const DDZCard* card : player->handCards) {
            if (!seen.insert(card).second) return false;
        }
    }
    return true;
}

// Counts distinct cards, so a duplicate does not hide a lost one: four fresh hands of 27 give 108,
// and the total should hold as plays are recorded.
size_t DDZPlayerMgr::countAccountedCards() const {
    std::unordered_set<const DDZCard*> seen;
    for (DDZCard* card : getPlayedCards()) seen.insert(card);
    for (const DDZPlayer* player : players) seen.insert(player->handCards.begin(), player->handCards.end());
    return seen.size();
}
