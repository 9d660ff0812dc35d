#include <string>
#include <vector>

#include "CardTokens.h"
#include "JsonWriter.h"
#include "Queries.h"
#include "QueryCards.h"
#include "players/DDZAIPlayer.h"
#include "players/PlayerDiagnostics.h"

namespace {
constexpr std::size_t kMostHandCards = 27;

JsonValue cardList(const std::vector<DDZCard*>& cards) {
    JsonValue list = JsonValue::makeArray();
    for (const DDZCard* card : cards) list.push(JsonValue::makeString(CardTokens::describeCard(*card)));
    return list;
}

template <class List, class Append>
JsonValue recordList(const List& records, Append append) {
    JsonValue list = JsonValue::makeArray();
    std::vector<DDZCard*> cards;
    for (const auto& record : records) {
        cards.clear();
        append(*record, cards);
        list.push(cardList(cards));
    }
    return list;
}

template <class Group>
void appendGroup(const Group& group, std::vector<DDZCard*>& out) {
    out.insert(out.end(), group.cards.begin(), group.cards.end());
}

bool findUnknownMember(const JsonValue& body, std::string& name) {
    for (const JsonValue::Member& member : body.asObject()) {
        if (member.first != "mode" && member.first != "hand") {
            name = member.first;
            return true;
        }
    }
    return false;
}

// The diagnostic lines would land in the middle of the JSON answers.
class SilentDiagnostics {
public:
    SilentDiagnostics() : previous(PlayerDiagnostics::setSink({})) {}
    ~SilentDiagnostics() { PlayerDiagnostics::setSink(previous); }

private:
    PlayerDiagnostics::Sink previous;
};

JsonValue describeAnalysis(DDZAIPlayer& seat) {
    JsonValue analysis = JsonValue::makeObject();
    analysis.set("king4", cardList(seat.king4Cards));
    analysis.set("king3", cardList(seat.king3Cards));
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
    analysis.set("rest", cardList(seat.restCards));
    return analysis;
}
}  // namespace

JsonValue answerAnalyzeQuery(const JsonValue& body) {
    if (!body.isObject()) return makeErrorAnswer("analyze must be an object");
    std::string unknown;
    if (findUnknownMember(body, unknown)) {
        return makeErrorAnswer("unknown field " + JsonWriter::quote(CardTokens::shortenForMessage(unknown)));
    }
    const JsonValue* modeValue = body.find("mode");
    if (modeValue == nullptr) return makeErrorAnswer("missing field \"mode\"");
    if (!modeValue->isString()) return makeErrorAnswer("mode must be a string");
    const auto mode = parsePlayModeName(modeValue->asString());
    if (!mode) return makeErrorAnswer("unknown mode (normal, huopin, qianbian or jingbao)");
    const JsonValue* handValue = body.find("hand");
    if (handValue == nullptr) return makeErrorAnswer("missing field \"hand\"");

    QueryCards shoe;
    std::string error;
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
