#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SeatTable.h"
#include "players/DDZAutopilot.h"
#include "rules/CardScore.h"

namespace {
using Cards = std::vector<DDZCard*>;
constexpr int kOpponent = 2;

// What the autopilot handed over through the callback.
struct Handed {
    int calls = 0;
    bool played = false;
    std::string cards;
};

DDZAutopilot::LeadCallback leadInto(Handed& handed) {
    return [&handed](Cards& cards) {
        ++handed.calls;
        handed.played = !cards.empty();
        handed.cards = TestHand::describe(cards);
    };
}

DDZAutopilot::FollowCallback followInto(Handed& handed) {
    return [&handed](bool played, Cards& cards) {
        ++handed.calls;
        handed.played = played;
        handed.cards = TestHand::describe(cards);
    };
}

TEST(AutopilotTest, LeadsWhatAComputerSeatWouldLeadFromTheHumansHand) {
    SeatTable table;
    table.deal(3, "3 4 5 6 7 9 9 9 9 K");
    DDZAutopilot autopilot;
    Handed handed;
    autopilot.playLead(table.human(), leadInto(handed));
    EXPECT_EQ(handed.calls, 1);
    EXPECT_EQ(handed.cards, "3 4 5 6 7");
    // Validated by the seat's own rules, so the play is recorded in its shotCards.
    EXPECT_EQ(table.human().shotCards.type, CardComboType::SingleStraight);
    EXPECT_EQ(autopilot.getIllegalPlays(), 0);
}

TEST(AutopilotTest, AnswersOrPassesAndHandsOverOnce) {
    struct Row {
        const char* hand;
        const char* play;
        bool played;
        const char* cards;
    };
    const Row rows[] = {
        {"3 10 K", "9", true, "10"},
        {"3 4", "2", false, ""},
        {"3 8 8 K", "6 6", true, "8 8"},
    };
    for (const Row& row : rows) {
        SeatTable table;
        table.deal(3, row.hand);
        table.standPlay(kOpponent, row.play);
        DDZAutopilot autopilot;
        Handed handed;
        autopilot.playFollow(table.human(), followInto(handed));
        EXPECT_EQ(handed.calls, 1) << row.hand;
        EXPECT_EQ(handed.played, row.played) << row.hand;
        EXPECT_EQ(handed.cards, row.cards) << row.hand;
    }
}

TEST(AutopilotTest, KeepsItsAnalysisWhileTheHandIsTheOneItChoseFrom) {
    SeatTable table;
    table.deal(3, "3 4 5 6 7 8 8 K K");
    DDZAutopilot autopilot;
    EXPECT_EQ(TestHand::describe(autopilot.chooseLead(table.human())), "3 4 5 6 7 8");
    // The human plays something else: the next choice starts from the hand as it now is.
    Cards kings = {table.human().handCards[7], table.human().handCards[8]};
    table.human().removeShotCard(kings);
    Cards next = autopilot.chooseLead(table.human());
    EXPECT_FALSE(next.empty());
    for (DDZCard* card : next) EXPECT_NE(card->getScore(), 13);
}

// The seat's hints share the hand's cards with the autopilot's kept analysis: a hint search for
// a straight that fails through the wild joker sets the joker's replace score back to its own
// score. The autopilot's straight through that joker (6 7 8 9 10 BJ=J Q) must still give only
// answers the rules accept, after it has given the Q from it and when a straight 7-J stands
// (which 7-10 plus the joker cannot beat).
TEST(AutopilotTest, AKeptAnalysisIsNotMisledByTheSeatsHintSearch) {
    SeatTable table(PlayMode::QianBian);
    table.deal(3, "3 4 4 4 4 6 6 6 7 7 8 8 9 9 9 10 10 10 BJ J Q Q K A");
    DDZUserPlayer& human = table.human();
    DDZAutopilot autopilot;
    const char* const plays[] = {"2 2 2 2 2 2 2 2", "4 5 6 7 8", "J", "7 8 BJ 10 J"};
    for (const char* play : plays) {
        SCOPED_TRACE(play);
        table.standPlay(kOpponent, play);
        // The human seat's turn builds its hints first, as it does before the table or the
        // autopilot answers.
        human.followCardOwnPick(table.seat(kOpponent).shotCards);
        Handed answer;
        autopilot.playFollow(human, followInto(answer));
        EXPECT_EQ(answer.calls, 1);
        if (answer.played) {
            Cards played = human.shotCards.cards;
            human.removeShotCard(played);
        }
        EXPECT_EQ(autopilot.getIllegalPlays(), 0) << answer.cards;
    }
}

// A human seat whose rules refuse everything, to see what the autopilot does with a refusal.
class RefusingUser : public DDZUserPlayer {
public:
    bool isCanShotWithCard(Cards&) override { return false; }
    bool isCanFollowWithCard(Cards&) override { return false; }
};

TEST(AutopilotTest, ARefusedChoiceIsCountedAndReplaced) {
    SeatTable table;
    TestHand cards;
    RefusingUser seat;
    seat.setPlayerMgr(&table.seats);
    seat.setPlayerIdentity(PlayerIdentity::Team1);
    seat.setPlayMode(PlayMode::Normal);
    seat.dealHand(cards.make("5 5 9 J"));
    DDZAutopilot autopilot;

    Handed lead;
    autopilot.playLead(seat, leadInto(lead));
    EXPECT_EQ(autopilot.getIllegalPlays(), 1);
    EXPECT_EQ(lead.cards, "5");

    table.standPlay(kOpponent, "3");
    Handed follow;
    autopilot.playFollow(seat, followInto(follow));
    EXPECT_EQ(autopilot.getIllegalPlays(), 2);
    EXPECT_FALSE(follow.played);
    EXPECT_EQ(follow.calls, 1);
}
}  // namespace
