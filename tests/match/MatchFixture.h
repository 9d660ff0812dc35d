#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "RecordingPace.h"
#include "RecordingTable.h"
#include "ScriptedSeat.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "rules/DDZCardMgr.h"

// Four scripted seats over a shoe, seat manager and judge of their own, with a recording table.
class MatchFixture : public ::testing::Test {
protected:
    MatchFixture() {
        shoe.initCardSet();
        seats.setSeatFactory([](PlayerPosition) { return std::make_unique<ScriptedSeat>(); });
        judge.setGamePace(pace);
        judge.prepare();
        judge.setMutual(&table);
    }

    ScriptedSeat& seat(int index) { return static_cast<ScriptedSeat&>(*seats.getPlayers().at(index)); }

    // Distinct cards of the given scores, never handed out twice by this fixture.
    std::vector<DDZCard*> take(const std::vector<int>& scores) {
        std::vector<DDZCard*> cards;
        for (int score : scores) {
            for (DDZCard* card : shoe.getMasterCards()) {
                if (card->getScore() == score && used.insert(card).second) {
                    cards.push_back(card);
                    break;
                }
            }
        }
        return cards;
    }

    // Gives every seat its hand (as the deal would) and makes `leader` lead the first trick.
    void dealHands(const std::vector<std::vector<int>>& hands, int leader) {
        for (int index = 0; index < 4; ++index) {
            seat(index).setDealtHand(take(hands.at(index)));
            seat(index).getHandCards();
        }
        judge.setPlayResult(PlayResult::Single);
        seats.setFirstOutPlayer(seats.getPlayers().at(leader));
    }

    // The judge is declared last so that it is destroyed first: it waits for its deal's thread,
    // which may still use the table, the pace and the seats.
    DDZCardMgr shoe;
    RecordingTable table;
    std::shared_ptr<RecordingPace> pace = std::make_shared<RecordingPace>();
    std::set<DDZCard*> used;
    DDZPlayerMgr seats;
    DDZJudge judge{seats, shoe};
};
