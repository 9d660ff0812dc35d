/*
 * Answers an analyze query: it checks the JSON body, takes the named cards from a shoe, deals them
 * to a single AI seat and writes that seat's analysis back as JSON. The checks run in order, and
 * the first that fails ends the query with an error answer. The helpers at the top flatten each
 * analysed group into a plain list of cards.
 */
#include <string>
#include <vector>

#include "Queries.h"
#include "QueryCards.h"
#include "QueryFields.h"
#include "SilentDiagnostics.h"
#include "players/DDZAIPlayer.h"
#include "players/HandAnalysis.h"

namespace {
// The error text for a bad hand size spells this number out, so the two must change together.
constexpr std::size_t kMostHandCards = 27;

// Gives one inner list per record. The vector is reused and cleared each round, so append must
// only add cards to it.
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

// Straights made of smaller groups come out as one flat list each; where one bomb or triple ends
// and the next starts isn't marked.
JsonValue describeAnalysis(const HandAnalysis& analysis) {
    JsonValue lists = JsonValue::makeObject();
    lists.set("king4", QueryFields::cardList(analysis.king4Cards));
    lists.set("king3", QueryFields::cardList(analysis.king3Cards));
    lists.set("bombs", recordList(analysis.bombs, appendGroup<CardBomb>));
    lists.set("bombStraights",
              recordList(analysis.bombStraights, [](const CardBombStraight& straight, auto& out) {
                  for (const auto& bomb : straight.bombList) appendGroup(*bomb, out);
              }));
    lists.set("threePairs", recordList(analysis.threePairs, appendGroup<CardThreePair>));
    lists.set("threeStraights",
              recordList(analysis.threeStraights, [](const CardThreeStraight& straight, auto& out) {
                  for (const auto& triple : straight.threes) appendGroup(*triple, out);
              }));
    lists.set("singleStraights", recordList(analysis.singleStraights, appendGroup<CardSingleStraight>));
    lists.set("doublePairs", recordList(analysis.doublePairs, appendGroup<CardDoublePair>));
    lists.set("doubleStraights",
              recordList(analysis.doubleStraights,
                         [](const CardDoubleStraight& straight, auto& out) { straight.appendCardsTo(out); }));
    lists.set("rest", QueryFields::cardList(analysis.restCards));
    return lists;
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

    // The hand holds bare pointers. Declaring the shoe before the seat means it is destroyed after
    // it.
    QueryCards shoe;
    std::vector<DDZCard*> hand;
    if (!shoe.take(*handValue, "hand", hand, error)) return makeErrorAnswer(error);
    // Checked after the cards are taken, so an unreadable card is reported ahead of a wrong count.
    if (hand.empty() || hand.size() > kMostHandCards) return makeErrorAnswer("a hand holds 1 to 27 cards");

    // Stays in scope until the return, covering both the deal and the reading of the analysis.
    SilentDiagnostics silent;
    DDZAIPlayer seat;
    seat.setPlayMode(*mode);
    seat.dealHand(hand);
    JsonValue answer = JsonValue::makeObject();
    answer.set("ok", JsonValue::makeBool(true));
    answer.set("shots", JsonValue::makeNumber(seat.getCardShots()));
    answer.set("analysis", describeAnalysis(seat.getAnalysis()));
    return answer;
}
