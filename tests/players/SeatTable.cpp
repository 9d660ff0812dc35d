/*
 * Builds a table of four seats with a judge and gives tests short calls to deal a hand, put a play
 * on the table and read a seat's lead or answer as tokens. A test deals first; follow also needs
 * an earlier standPlay, since it reads the last shooter's play.
 */
#include "SeatTable.h"

#include "players/PlayerSeats.h"
#include "rules/CardRules.h"
#include "rules/RuleContext.h"

SeatTable::SeatTable(PlayMode playMode) : mode(playMode) {
    previousSink = PlayerDiagnostics::setSink({});
    PlayerSeats::installOn(seats, &shoe);
    judge.setPlayMode(playMode);
    judge.prepare();
    for (int i = 0; i < 4; ++i) deal(i, kFiller);
}

SeatTable::~SeatTable() {
    PlayerDiagnostics::setSink(previousSink);
}

DDZAIPlayer& SeatTable::seat(int index) {
    // The cast is unchecked and relies on the seats that installOn put in place; an index outside
    // the table throws from at().
    return static_cast<DDZAIPlayer&>(*seats.getPlayers().at(static_cast<std::size_t>(index)));
}

DDZUserPlayer& SeatTable::human() {
    return static_cast<DDZUserPlayer&>(seat(3));
}

void SeatTable::deal(int index, std::string_view tokens) {
    seat(index).setPlayMode(mode);
    seat(index).dealHand(cards.make(tokens));
}

void SeatTable::standPlay(int index, std::string_view tokens, int continuShot) {
    std::vector<DDZCard*> play = cards.make(tokens);
    DDZAIPlayer& shooter = seat(index);
    // This check fills the shooter's shotCards, which follow later passes on. The cards are new
    // ones, not taken from the shooter's hand.
    CardRules::isCanShotWithCard(play, RuleContext::forMode(mode), shooter.shotCards);
    shooter.setContinuShot(continuShot);
    seats.setLastShotPlayer(&shooter);
}

std::string SeatTable::lead(int index) {
    seat(index).chooseLead();
    return describe(seat(index));
}

std::string SeatTable::follow(int index) {
    DDZPlayer* shooter = seats.getLastShotPlayer();
    seat(index).chooseFollow(shooter->shotCards);
    return describe(seat(index));
}
