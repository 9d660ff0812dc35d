/*
 * Turns each call on the table into a line of text, so a test can compare a whole deal as a list
 * of strings. The calls may come from a game thread while the test thread reads, so the list, the
 * kept callbacks and the result count share one mutex. Callbacks are stored, not answered: a seat
 * that blocks on its lead stays blocked until releaseShot runs the kept one.
 */
#pragma once

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "match/DDZCardMutual.h"
#include "match/DDZPlayer.h"

// A table that records every call as a short line ("shot 3", "follow 2 pass", "clear 1",
// "grade 2 1 0", "result won") and keeps the callbacks a waiting seat handed over.
class RecordingTable : public DDZCardMutual {
public:
    void showHandCards(DDZPlayer* player, std::function<void()> done) override {
        // record takes the mutex itself, so it must run before the lock below; std::mutex is not
        // recursive.
        record("hand " + seatOf(player));
        std::lock_guard<std::mutex> lock(mutex);
        onDealDone = std::move(done);
    }
    void showHandCards(DDZPlayer* player) override { record("hand " + seatOf(player)); }
    void landLordOnCall(DDZPlayer*, int) override { record("call"); }
    // The callback is dropped, so a caller gets no answer through it.
    void landLordOnCall(DDZPlayer*, CallLandLordType, std::function<void(CallLandLordType)>) override {
        record("call");
    }
    void showLandLord(DDZPlayer*) override { record("landlord"); }
    void insertHoleCard(DDZPlayer*, std::vector<DDZCard*>&) override { record("hole"); }

    void shotCardOwn(DDZPlayer* player, std::function<void(std::vector<DDZCard*>&)> shot) override {
        record("shot " + seatOf(player));
        std::lock_guard<std::mutex> lock(mutex);
        onShotDone = std::move(shot);
    }
    void followCardOwn(DDZPlayer* player, std::function<void(bool, std::vector<DDZCard*>&)> answer) override {
        // A pass is read from the seat's own shotCards, so the seat must clear or fill them before
        // it tells the table: seat 2 with no cards gives "follow 2 pass".
        record("follow " + seatOf(player) + (player->shotCards.cards.empty() ? " pass" : ""));
        std::lock_guard<std::mutex> lock(mutex);
        onFollowDone = std::move(answer);
    }
    void followCardOwnUnable(DDZPlayer* player,
                             std::function<void(bool, std::vector<DDZCard*>&)> answer) override {
        record("unable " + seatOf(player));
        std::lock_guard<std::mutex> lock(mutex);
        onFollowDone = std::move(answer);
    }
    void clearShotCardResponse(DDZPlayer* player) override { record("clear " + seatOf(player)); }
    void showGrade(int own, int rival, int userCbute) override {
        record("grade " + std::to_string(own) + " " + std::to_string(rival) + " " +
               std::to_string(userCbute));
    }
    void showResult(bool won, std::vector<DDZPlayer*>& players) override {
        record(std::string("result ") + (won ? "won" : "lost"));
        std::lock_guard<std::mutex> lock(mutex);
        resultPlayers = players.size();
    }

    // Blocks until a call with that line has been recorded.
    void waitForCall(const std::string& line) {
        std::unique_lock<std::mutex> lock(mutex);
        // The list is searched before the first wait, so a line already recorded returns at once.
        // There is no timeout, and lines removed by takeCalls no longer count.
        recorded.wait(lock, [&] { return std::find(calls.begin(), calls.end(), line) != calls.end(); });
    }
    std::vector<std::string> takeCalls() {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(calls, {});
    }
    std::vector<std::string> getCalls() {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    // Calls the kept lead callback once with an empty list, as a table that is torn down does.
    void releaseShot() {
        std::function<void(std::vector<DDZCard*>&)> shot;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Emptying the slot makes a second release do nothing. The callback runs after the
            // lock is gone, so it may call the table again without deadlock.
            shot = std::exchange(onShotDone, {});
        }
        std::vector<DDZCard*> none;
        // Seats that do not wait hand over an empty function, which would throw if called.
        if (shot) shot(none);
    }
    size_t getResultPlayers() {
        std::lock_guard<std::mutex> lock(mutex);
        return resultPlayers;
    }

private:
    static std::string seatOf(DDZPlayer* player) {
        return player ? std::to_string(static_cast<int>(player->getPlayerPosition())) : "null";
    }
    void record(std::string line) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            calls.push_back(std::move(line));
        }
        // Waiters may look for different lines, so all are woken to check their own.
        recorded.notify_all();
    }

    std::mutex mutex;
    std::condition_variable recorded;
    std::vector<std::string> calls;
    std::function<void()> onDealDone;
    std::function<void(std::vector<DDZCard*>&)> onShotDone;
    std::function<void(bool, std::vector<DDZCard*>&)> onFollowDone;
    size_t resultPlayers = 0;
};
