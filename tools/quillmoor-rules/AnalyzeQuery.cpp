#include <string>
#include <vector>

#include "Queries.h"
#include "QueryCards.h"
#include "QueryFields.h"
#include "SilentDiagnostics.h"
#include "players/DDZAIPlayer.h"

namespace {
constexpr std::size_t kMostHandCards = 27;

template <class List, class Append>
JsonValue recordList(const List& records, Append append) {
    JsonValue list = JsonValue::makeArray();
    std::vector<DDZCard*> cards;
    for (const auto& record : records) {
        cards.clear();
        append(*record, cards);
        list.push(QueryFields::cardList(cards));
    }
    return list;
}

template <class Group>
void appendGroup(const Group& group, std::vector<DDZCard*>& out) {
    out.insert(out.end(), group.cards.begin(), group.cards.end());
}

JsonValue describeAnalysis(DDZAIPlayer& seat) {
    JsonValue analysis = JsonValue::makeObject();
    analysis.set("king4", QueryFields::cardList(seat.king4Cards));
    analysis.set("king3", QueryFields::cardList(seat.king3Cards));
    analysis.set("bombs", recordList(seat.bombs, appendGroup<CardBomb>));
    analysis.set("bombStraights",
                 recordList(seat.bombStraights, [](const CardBombStraight& straight, auto& out) {
                     for (const auto& bomb : straight.bombList) appendGroup(*bomb, out);
                 }));
    analysis.set("threePairs", recordList(seat.threePairs, appendGroup<CardThreePair>));
    analysis.set("threeStraights",
                 recordList(seat.threeStraights, [](const CardThreeStraight& straight, auto& out) {
                     for (const auto& triple : straight.threes) appendGroup(*triple, out);
                 }));
    analysis.set("singleStraights", recordList(seat.singleStraights, appendGroup<CardSingleStraight>));
    analysis.set("doublePairs", recordList(seat.doublePairs, appendGroup<CardDoublePair>));
    analysis.set("doubleStraights",
                 recordList(seat.doubleStraights, [](const CardDoubleStraight& straight, auto& out) {
                     straight.appendCardsTo(out);
                 }));
    analysis.set("rest", QueryFields::cardList(seat.restCards));
    return analysis;
}
}  // namespace

JsonValue answerAnalyzeQuery(const JsonValue& body) {
    if (!body.isObject()) return makeErrorAnswer("analyze must be an object");
    if (const auto unknown = QueryFields::findUnknownField(body, {"mode", "hand"}))
        return makeErrorAnswer(*unknown);
    std::string error;
    const auto mode = QueryFields::readMode(body, error);
    if (!mode) return makeErrorAnswer(error);
    const JsonValue* handValue = body.find("hand");
    if (handValue == nullptr) return makeErrorAnswer("missing field \"hand\"");

    QueryCards shoe;
    std::vector<DDZCard*> hand;
    if (!shoe.take(*handValue, "hand", hand, error)) return makeErrorAnswer(error);
    if (hand.empty() || hand.size() > kMostHandCards) return makeErrorAnswer("a hand holds 1 to 27 cards");

    SilentDiagnostics silent;
    DDZAIPlayer seat;
    seat.setPlayMode(*mode);
    seat.dealHand(hand);
    JsonValue answer = JsonValue::makeObject();
    answer.set("ok", JsonValue::makeBool(true));
    answer.set("shots", JsonValue::makeNumber(seat.getCardShots()));
    answer.set("analysis", describeAnalysis(seat));
    return answer;
}
