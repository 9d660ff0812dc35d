// The turn loop tells the table whose turn comes next, before the pause that precedes it, so the
// table can mark the seat while it is to move; the deal's first lead needs no such word.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "MatchFixture.h"

namespace {

// Records the turns told and the leads and follows asked, in the order the loop made them.
class TurnRecordingTable : public RecordingTable {
public:
    void showTurn(DDZPlayer* player) override { log("turn", player); }
    void shotCardOwn(DDZPlayer* player, std::function<void(std::vector<DDZCard*>&)> shot) override {
        log("shot", player);
        RecordingTable::shotCardOwn(player, std::move(shot));
    }
    void followCardOwn(DDZPlayer* player, std::function<void(bool, std::vector<DDZCard*>&)> answer) override {
        log("follow", player);
        RecordingTable::followCardOwn(player, std::move(answer));
    }
    std::vector<std::string> getTurns() {
        std::lock_guard<std::mutex> lock(mutex);
        return turns;
    }

private:
    void log(const char* what, DDZPlayer* player) {
        std::lock_guard<std::mutex> lock(mutex);
        turns.push_back(std::string(what) + " " +
                        std::to_string(static_cast<int>(player->getPlayerPosition())));
    }
    std::mutex mutex;
    std::vector<std::string> turns;
};

class TurnAnnouncementTest : public MatchFixture {
protected:
    TurnAnnouncementTest() { judge.setMutual(&turnTable); }
    void play() { seats.playCardOwn(seats.getStopToken(), *pace); }

    TurnRecordingTable turnTable;
};

}  // namespace

// Seat 3 leads, everyone passes, it leads again and goes out; everyone passes on its last play and
// its partner (seat 1) takes over. Each turn is told before it is asked for, the takeover included.
TEST_F(TurnAnnouncementTest, EveryTurnIsToldBeforeTheSeatIsAskedTheTakeoverIncluded) {
    dealHands({{6}, {4}, {7}, {5, 9}}, 3);
    play();
    const std::vector<std::string> passRound = {"turn 2",   "follow 2", "turn 1",
                                                "follow 1", "turn 0",   "follow 0"};
    std::vector<std::string> expected = {"shot 3"};
    expected.insert(expected.end(), passRound.begin(), passRound.end());
    expected.insert(expected.end(), {"turn 3", "shot 3"});
    expected.insert(expected.end(), passRound.begin(), passRound.end());
    expected.insert(expected.end(), {"turn 1", "shot 1"});
    EXPECT_EQ(turnTable.getTurns(), expected);
}

// A seat that went out is never told it is to move.
TEST_F(TurnAnnouncementTest, ASeatThatWentOutIsNeverToldItsTurn) {
    dealHands({{3, 3, 3}, {4, 10, 11}, {6}, {5, 12}}, 3);
    seat(2).setScript({{{6}}});
    seat(1).setScript({{{10}}});
    play();
    const std::vector<std::string> turns = turnTable.getTurns();
    const auto firstOut = std::find(turns.begin(), turns.end(), "follow 2");
    ASSERT_NE(firstOut, turns.end());
    EXPECT_EQ(std::find(firstOut + 1, turns.end(), "turn 2"), turns.end());
    // Every ask after the first lead comes right after the word for the same seat.
    for (std::size_t i = 1; i < turns.size(); ++i) {
        if (turns[i].rfind("turn", 0) == 0) continue;
        const std::string seatNumber = turns[i].substr(turns[i].find(' '));
        EXPECT_EQ(turns[i - 1], "turn" + seatNumber) << "at " << i;
    }
}
