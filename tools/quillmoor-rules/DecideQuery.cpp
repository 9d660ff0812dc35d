/*
 * Asks an AI seat what it would play at a table described in JSON. The body is checked field by
 * field, the cards are taken through one QueryCards, and four seats are dealt their hands. The
 * chosen seat then leads, or follows the play given in "last". Its choice is read from its
 * shotCards, where an empty card list means a pass.
 */
#include <cmath>
#include <string>
#include <vector>

#include "Queries.h"
#include "QueryCards.h"
#include "QueryFields.h"
#include "SilentDiagnostics.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "players/DDZAIPlayer.h"
#include "players/PlayerSeats.h"
#include "rules/CardRules.h"
#include "rules/DDZCardMgr.h"
#include "rules/RuleContext.h"

namespace {
constexpr std::size_t kSeatCount = 4;
constexpr std::size_t kMostHandCards = 27;
// Keeps the number well inside the range of int for the cast in readWhole.
constexpr double kMostContinuShot = 1000000.0;

// A whole number in [low, high].
bool readWhole(const JsonValue* value, double low, double high, int& out) {
    if (value == nullptr || !value->isNumber()) return false;
    const double number = value->asNumber();
    // Written as a negated range test so that NaN is refused too. The range comes before the cast
    // because converting a double that doesn't fit an int is undefined. On failure out is left as
    // it was.
    if (!(number >= low && number <= high) || std::floor(number) != number) return false;
    out = static_cast<int>(number);
    return true;
}

JsonValue describeChoice(const ShotCards& shot) {
    JsonValue answer = JsonValue::makeObject();
    answer.set("ok", JsonValue::makeBool(true));
    answer.set("pass", JsonValue::makeBool(shot.cards.empty()));
    if (!shot.cards.empty()) QueryFields::addPlay(shot, answer);
    return answer;
}

// The four seats of a fresh table, as a deal in that room leaves them before the first play.
struct DecideTable {
    DDZCardMgr shoe;
    DDZPlayerMgr seats;
    // Built from the two members above, so it must stay declared after them: members are
    // initialised in order of declaration.
    DDZJudge judge{seats, shoe};

    explicit DecideTable(PlayMode mode) {
        PlayerSeats::installOn(seats, &shoe);
        judge.setPlayMode(mode);
        judge.prepare();
    }
    // The cast is unchecked and relies on installOn having filled the seats with DDZAIPlayer
    // objects. An index beyond the seats throws from at().
    DDZAIPlayer& seat(std::size_t index) { return static_cast<DDZAIPlayer&>(*seats.getPlayers().at(index)); }
};
}  // namespace

JsonValue answerDecideQuery(const JsonValue& body) {
    // 1. The query's shape.
    if (!body.isObject()) return makeErrorAnswer("decide must be an object");
    if (const auto unknown =
            QueryFields::findUnknownField(body, {"mode", "seat", "hands", "last", "continuShot"})) {
        return makeErrorAnswer(*unknown);
    }
    std::string error;
    const auto mode = QueryFields::readMode(body, error);
    if (!mode) return makeErrorAnswer(error);
    int seatIndex = 0;
    if (body.find("seat") == nullptr) return makeErrorAnswer("missing field \"seat\"");
    // Four hands are required, but only seats 0 to 2 can be asked; "last" may name seat 3 as well.
    if (!readWhole(body.find("seat"), 0, 2, seatIndex)) return makeErrorAnswer("seat must be 0, 1 or 2");
    const JsonValue* handsValue = body.find("hands");
    if (handsValue == nullptr) return makeErrorAnswer("missing field \"hands\"");
    if (!handsValue->isArray() || handsValue->asArray().size() != kSeatCount) {
        return makeErrorAnswer("hands must be a list of four hands");
    }
    int continuShot = 0;
    const JsonValue* continuValue = body.find("continuShot");
    if (continuValue != nullptr && !readWhole(continuValue, 0, kMostContinuShot, continuShot)) {
        return makeErrorAnswer("continuShot must be a whole number from 0");
    }

    // 2. The cards, all from one shoe.
    QueryCards cards;
    std::vector<std::vector<DDZCard*>> hands(kSeatCount);
    for (std::size_t i = 0; i < kSeatCount; ++i) {
        // Names the hand in error messages, for example "hands[2]".
        const std::string field = "hands[" + std::to_string(i) + "]";
        if (!cards.take(handsValue->asArray()[i], field.c_str(), hands[i], error))
            return makeErrorAnswer(error);
        if (hands[i].empty() || hands[i].size() > kMostHandCards) {
            return makeErrorAnswer(field + " must hold 1 to 27 cards");
        }
    }
    const JsonValue* lastValue = body.find("last");
    // Stays -1 when the query has no "last", which later means that the seat leads.
    int lastSeat = -1;
    std::vector<DDZCard*> lastCards;
    if (lastValue != nullptr) {
        if (!lastValue->isObject()) return makeErrorAnswer("last must be an object with seat and cards");
        if (const auto unknown = QueryFields::findUnknownField(*lastValue, {"seat", "cards"})) {
            return makeErrorAnswer(*unknown + " in last");
        }
        if (!readWhole(lastValue->find("seat"), 0, 3, lastSeat))
            return makeErrorAnswer("last.seat must be 0 to 3");
        // A seat can't be asked to follow its own play.
        if (lastSeat == seatIndex) return makeErrorAnswer("last.seat must differ from seat");
        const JsonValue* lastCardsValue = lastValue->find("cards");
        if (lastCardsValue == nullptr) return makeErrorAnswer("missing field \"cards\" in last");
        if (!cards.take(*lastCardsValue, "last.cards", lastCards, error)) return makeErrorAnswer(error);
    }

    // 3. The table: every hand analysed as a fresh deal leaves it, the play on the table made.
    SilentDiagnostics silent;
    DecideTable table(*mode);
    for (std::size_t i = 0; i < kSeatCount; ++i) {
        // Each seat gets the mode before its cards. The hands are dealt as given: nothing here
        // takes the cards of "last" out of the shooter's hand.
        table.seat(i).setPlayMode(*mode);
        table.seat(i).dealHand(hands[i]);
    }
    DDZAIPlayer& seat = table.seat(static_cast<std::size_t>(seatIndex));
    // With nothing to beat, the answer is a lead, and continuShot, though checked above, plays no
    // part.
    if (lastSeat < 0) {
        seat.chooseLead();
        return describeChoice(seat.shotCards);
    }
    DDZAIPlayer& shooter = table.seat(static_cast<std::size_t>(lastSeat));
    // Also the step that fills shooter.shotCards, which chooseFollow reads below, so it can't be
    // skipped even for a play known to be valid.
    if (!CardRules::isCanShotWithCard(lastCards, RuleContext::forMode(*mode), shooter.shotCards)) {
        return makeErrorAnswer("last is not a valid lead in this room");
    }
    // The shooter's count and the record of who played last are set before the seat chooses, so
    // that the table is complete by then.
    shooter.setContinuShot(continuShot);
    table.seats.setLastShotPlayer(&shooter);
    // 4. The seat's answer.
    seat.chooseFollow(shooter.shotCards);
    return describeChoice(seat.shotCards);
}
