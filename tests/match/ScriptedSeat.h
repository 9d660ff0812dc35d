#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "match/DDZCardMutual.h"
#include "match/DDZPlayer.h"
#include "rules/CardList.h"

// One scripted turn: the scores of the cards to play (empty: pass) and the play's type.
struct ScriptedMove {
    std::vector<int> scores;
    CardComboType type = CardComboType::Single;
};

// A seat that plays what its script says, taking the cards from its hand by score, and tells the
// table as a computer seat does. An empty script leads the lowest card and passes on a follow.
// With waitsForTable set, a lead is handed to the table and the seat blocks until the table's
// callback has run, as the human seat does.
class ScriptedSeat : public DDZPlayer {
public:
    std::atomic<bool> waitsForTable{false};
    // Runs on the game thread at the start of every lead, before the table is told.
    std::function<void()> beforeLead;

    void setDealtHand(std::vector<DDZCard*> cards) {
        dealtHand = std::move(cards);
        CardList::sortByScore(dealtHand);
    }
    void setScript(std::deque<ScriptedMove> moves) { script = std::move(moves); }

    void getHandCards() override { handCards = dealtHand; }

    void shotCardOwn() override {
        if (beforeLead) beforeLead();
        if (waitsForTable) {
            leadThroughTable();
            return;
        }
        ScriptedMove move = nextMove();
        if (move.scores.empty() && !handCards.empty()) move.scores = {handCards.front()->getScore()};
        play(move);
        if (DDZCardMutual* table = getMutual()) table->shotCardOwn(this, {});
    }

    bool followCardOwn(ShotCards& last) override {
        followedPlays.push_back(last.cards.size());
        const ScriptedMove move = nextMove();
        shotCards.cards.clear();
        if (!move.scores.empty()) play(move);
        if (DDZCardMutual* table = getMutual()) table->followCardOwn(this, {});
        return !move.scores.empty();
    }

    // Card counts of the plays this seat was asked to answer.
    std::vector<size_t> followedPlays;

private:
    void leadThroughTable() {
        {
            std::lock_guard<std::mutex> lock(turnLock);
            answered = false;
        }
        getMutual()->shotCardOwn(this, [this](std::vector<DDZCard*>& cards) {
            std::lock_guard<std::mutex> lock(turnLock);
            shotCards.cards = cards;
            for (DDZCard* card : cards) CardList::removeCard(handCards, card);
            answered = true;
            turnDone.notify_all();
        });
        std::unique_lock<std::mutex> lock(turnLock);
        turnDone.wait(lock, [this] { return answered; });
    }

    ScriptedMove nextMove() {
        if (script.empty()) return {};
        ScriptedMove move = script.front();
        script.pop_front();
        return move;
    }

    void play(const ScriptedMove& move) {
        shotCards.cards.clear();
        for (int score : move.scores) {
            auto found = std::find_if(handCards.begin(), handCards.end(),
                                      [score](DDZCard* card) { return card->getScore() == score; });
            if (found == handCards.end()) continue;
            shotCards.cards.push_back(*found);
            handCards.erase(found);
        }
        shotCards.type = move.type;
        shotCards.cardCount = shotCards.cards.size();
        shotCards.firstScore = shotCards.cards.empty() ? 0 : shotCards.cards.front()->getScore();
        shotCards.lastScore = shotCards.cards.empty() ? 0 : shotCards.cards.back()->getScore();
    }

    std::vector<DDZCard*> dealtHand;
    std::deque<ScriptedMove> script;
    std::mutex turnLock;
    std::condition_variable turnDone;
    bool answered = false;
};
