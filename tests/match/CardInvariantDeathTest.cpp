#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "rules/Invariant.h"

// In Debug and sanitizer builds the turn loop checks every card after every play; a card that is
// in two places, or in none, stops the program with the position written out.
class CardInvariantDeathTest : public MatchFixture {
protected:
    void SetUp() override {
        if (!Invariant::kChecked) GTEST_SKIP() << "invariants are compiled out of this build";
        // The child re-runs only this test, so no thread of the fixture is forked.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }

    void play() { seats.playCardOwn(seats.getStopToken(), *pace); }
};

TEST_F(CardInvariantDeathTest, ADuplicatedOrLostCardAbortsWithThePosition) {
    const struct {
        const char* name;
        std::function<void()> arrange;
        // What stderr shows, in order.
        std::vector<std::string> printed;
    } cases[] = {
        {"one card dealt to two seats",
         [this] {
             const std::vector<DDZCard*> six = take({6});
             seat(0).setDealtHand({six[0], take({8})[0]});
             seat(1).setDealtHand(take({4}));
             seat(2).setDealtHand(take({7}));
             seat(3).setDealtHand({six[0], take({9})[0]});
         },
         {"invariant failed", "card #0 \\(score 6\\) is in places 0 and 4", "seat 0 hand: 6#0 8#1",
          "seat 3 hand: 9#5", "play of seat 3: Single 6#0", "played so far: 6#0"}},
        {"a card dropped from the hand during a lead",
         [this] {
             seat(0).setDealtHand(take({6}));
             seat(1).setDealtHand(take({4}));
             seat(2).setDealtHand(take({7}));
             seat(3).setDealtHand(take({5, 9}));
             ScriptedSeat& human = seat(3);
             human.beforeLead = [&human] { human.handCards.pop_back(); };
         },
         {"invariant failed", "the play is not exactly the cards that left the seat's hand", "seat 3 hand:\n",
          "play of seat 3: Single 5#3", "played so far: 5#3"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        entry.arrange();
        for (int index = 0; index < 4; ++index) seat(index).getHandCards();
        judge.setPlayResult(PlayResult::Single);
        seats.setFirstOutPlayer(&seat(3));
        std::string printed;
        for (const std::string& line : entry.printed) printed += (printed.empty() ? "" : ".*") + line;
        EXPECT_DEATH(play(), printed);
        seat(3).beforeLead = nullptr;
    }
}
