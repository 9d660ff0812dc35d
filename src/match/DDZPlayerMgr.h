#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

#include "match/BomobPhase.h"
#include "match/DDZPlayer.h"
#include "match/DealCardCheck.h"
#include "match/DealOutcome.h"
#include "match/PlayResult.h"
#include "match/PlayerPosition.h"

class DDZCardMutual;
class DDZJudge;
class GamePace;

// Owner of the four seats and of the turn loop of one deal: who moves next, passes, new leads,
// seats going out and their partner's takeover, the end of the deal, and the bomb bookkeeping.
//
// The process-wide instance (getInstance) is what the game uses; tools and tests may build their
// own manager and pass it to their own DDZJudge. The seats are created once, by init(), through
// the seat factory: the match layer cannot name the computer and human seat classes, so the
// program installs a factory (setSeatFactory) before the first init(). Without one, init()
// creates plain DDZPlayer seats, which cannot play.
//
// Threads: the turn loop and everything it calls run on the game thread. setShotCardSpeed, init,
// setMutual and clean are called on the main thread. The deal's stop token replaces the plain
// "stopped" flag: init() starts a fresh one, clean() requests it, and the loop polls the token it
// was started with, so a stopped deal's thread never picks up the next deal's cleared state.
class DDZPlayerMgr {
public:
    using SeatFactory = std::function<std::unique_ptr<DDZPlayer>(PlayerPosition)>;

    // The turn pauses and the pause before a result or a takeover lead.
    static constexpr std::chrono::milliseconds kDecidedPause{1000};
    static constexpr std::chrono::milliseconds kTakeoverPause{1000};
    static constexpr float kDefaultShotCardSpeed = 0.5f;

    static DDZPlayerMgr* getInstance();

    // A manager of its own for tools and tests, linked to `judge` for the deal's mode and result
    // (null: the process-wide judge).
    explicit DDZPlayerMgr(DDZJudge* judge = nullptr);
    virtual ~DDZPlayerMgr();
    DDZPlayerMgr(const DDZPlayerMgr&) = delete;
    DDZPlayerMgr& operator=(const DDZPlayerMgr&) = delete;

    virtual int getOwnMultiple() const;
    virtual void setOwnMultiple(int value);
    virtual int getRivalMultiple() const;
    virtual void setRivalMultiple(int value);

    // How init() creates a seat the first time; only effective before the seats exist.
    void setSeatFactory(SeatFactory factory);
    void setJudge(DDZJudge* judge);
    DDZJudge* getJudge() const;

    // Starts a fresh stop token and forgets the last deal's outcome; the first time only,
    // creates and links the four seats.
    void init();
    bool isInitialized() const;
    // Stores the table and hands it to every seat.
    void setMutual(DDZCardMutual* table);
    DDZCardMutual* getMutual() const;

    // Every seat takes its hand, in seat order 0..3; the overload stops between seats.
    void getHandCards();
    void getHandCards(const std::stop_token& stop);
    // There is no bidding: true at once.
    bool landLordOnCall();
    // The seat that leads the first trick: the first seat out of the previous deal after a
    // Single or Standoff, otherwise a seat drawn from GameRandom::shared().
    DDZPlayer* getFirstShotPlayer();
    // Runs one deal's turn loop to its end, polling `stop` before every turn and after every
    // pause, waiting only through `pace`. The no-argument form uses this manager's current token
    // and a pace without pauses.
    void playCardOwn();
    void playCardOwn(const std::stop_token& stop, GamePace& pace);
    // Decides the deal from the seats out so far and stores the result in the judge.
    bool isGameOver();
    // Scores the play of lastShotPlayer and, for any bomb, shows the multiples on the table.
    void calcGrade();
    void calcGrade(const std::stop_token& stop);
    // The repeat bonus of lastShotPlayer's plain bomb of size phase + 4.
    void calcPhase(BomobPhase phase);
    // Ends the match state: requests the deal's stop, multiples back to 1, no seat out, every
    // seat's cbute, continuShot, bid and bomb counts cleared. Hands, plays and the outcome of a
    // decided deal stay.
    void clean();

    bool isStopped() const;
    std::stop_token getStopToken() const;

    // 0 (slow) .. 1 (fast); read by the game thread before every turn.
    float getShotCardSpeed() const;
    void setShotCardSpeed(float speed);
    // The pause before a turn at the current speed: floor((1 - speed) * 1000) + 500 ms, or
    // zero when that is below 1 ms.
    std::chrono::milliseconds getTurnPause() const;

    // The four seats in seat order (empty before init).
    std::vector<DDZPlayer*>& getPlayers();
    DDZPlayer* getPlayer(PlayerPosition position) const;
    DDZPlayer* getUserPlayer() const;
    // The seat whose play is the one to beat.
    DDZPlayer* getLastShotPlayer() const;
    void setLastShotPlayer(DDZPlayer* player);
    // The first seat out of the last decided deal.
    DDZPlayer* getFirstOutPlayer() const;
    void setFirstOutPlayer(DDZPlayer* player);
    // The seats in the order they ran out of cards in this deal (a copy).
    std::vector<DDZPlayer*> getOutPlayers() const;
    // What the deal just decided is worth (a copy; any thread). The turn loop stores it when
    // the deal is decided, before the table hears of the result; it stays until the next init(),
    // whatever clean() does in between. Not decided before that and for a deal stopped first.
    DealOutcome getDealOutcome() const;
    // True when `player` sits on the human's team.
    bool isUserTeam(const DDZPlayer* player) const;
    // Every card played in this deal, in the order played (a copy).
    std::vector<DDZCard*> getPlayedCards() const;
    // True when no card is held twice, played twice, or both held and played. (In Debug and
    // sanitizer builds the turn loop checks more after every play: see DealCardCheck.)
    bool isCardStateConsistent() const;
    // The number of distinct cards in the hands and the plays of this deal (108 once a full
    // shoe has been dealt and nothing was lost).
    size_t countAccountedCards() const;

private:
    struct TurnState;

    void createSeats();
    void linkSeats();
    void resetDealState();
    void raiseMultiple(const DDZPlayer* bomber, int multiple);
    void calcPhaseLocked(DDZPlayer* bomber, BomobPhase phase);
    void payBombReward(const DDZPlayer* bomber, int reward, int charge);
    PlayResult decideResultLocked();

    bool playLead(TurnState& turn, const std::stop_token& stop);
    bool playFollow(TurnState& turn, const std::stop_token& stop, bool& played);
    bool finishPlay(TurnState& turn, const std::stop_token& stop, GamePace& pace);
    bool advanceCursor(TurnState& turn, const std::stop_token& stop);
    void clearAllResponses(const std::stop_token& stop);
    bool recordOut(DDZPlayer* seat, const std::stop_token& stop, PlayResult& result);
    bool recordPlay(const DDZPlayer* seat, const std::stop_token& stop, std::vector<DDZCard*>& playedSoFar);
    bool hasGoneOut(const DDZPlayer* seat) const;

    DDZJudge* judge;
    SeatFactory seatFactory;
    std::vector<std::unique_ptr<DDZPlayer>> ownedPlayers;

    std::atomic<int> ownMultiple{1};
    std::atomic<int> rivalMultiple{1};
    std::vector<DDZPlayer*> players;
    // Guards outPlayers, the outcome and every change of the deal's score state, so a stop
    // (clean) and the game thread's scoring never interleave.
    mutable std::mutex stateLock;
    std::vector<DDZPlayer*> outPlayers;
    std::vector<DDZCard*> playedCards;
    DealOutcome dealOutcome;
    bool initialized = false;
    std::atomic<DDZCardMutual*> mutual{nullptr};
    DDZPlayer* userPlayer = nullptr;
    std::atomic<DDZPlayer*> lastShotPlayer{nullptr};
    std::atomic<DDZPlayer*> firstOutPlayer{nullptr};
    // A stopped deal's thread may still read the source while the next table's init() replaces it.
    mutable std::mutex stopLock;
    std::stop_source dealStop;
    std::atomic<float> shotCardSpeed{kDefaultShotCardSpeed};
    // The game thread's card invariants (a no-op in optimised builds).
    DealCardCheck cardCheck;
};
