#include <string>
#include <vector>

#include "CardTokens.h"
#include "JsonWriter.h"
#include "Queries.h"
#include "QueryCards.h"
#include "rules/CardRules.h"

namespace {

JsonValue describePlay(const ShotCards& shot) {
    JsonValue answer = JsonValue::makeObject();
    answer.set("ok", JsonValue::makeBool(true));
    answer.set("type", JsonValue::makeString(comboTypeName(shot.type)));
    answer.set("typeValue", JsonValue::makeNumber(toInt(shot.type)));
    answer.set("first", JsonValue::makeNumber(shot.firstScore));
    answer.set("last", JsonValue::makeNumber(shot.lastScore));
    answer.set("count", JsonValue::makeNumber(static_cast<double>(shot.cardCount)));
    JsonValue cards = JsonValue::makeArray();
    for (const DDZCard* card : shot.cards) cards.push(JsonValue::makeString(CardTokens::describeCard(*card)));
    answer.set("cards", std::move(cards));
    return answer;
}

JsonValue refusal() {
    JsonValue answer = JsonValue::makeObject();
    answer.set("ok", JsonValue::makeBool(false));
    return answer;
}

// Only the three known members; anything else is most likely a typo worth reporting.
bool findUnknownMember(const JsonValue& query, std::string& name) {
    for (const JsonValue::Member& member : query.asObject()) {
        if (member.first != "mode" && member.first != "cards" && member.first != "last") {
            name = member.first;
            return true;
        }
    }
    return false;
}

}  // namespace

JsonValue answerSelectionQuery(const JsonValue& query) {
    std::string unknown;
    if (findUnknownMember(query, unknown)) {
        return makeErrorAnswer("unknown field " + JsonWriter::quote(CardTokens::shortenForMessage(unknown)));
    }
    const JsonValue* modeValue = query.find("mode");
    if (modeValue == nullptr) return makeErrorAnswer("missing field \"mode\"");
    if (!modeValue->isString()) return makeErrorAnswer("mode must be a string");
    const auto mode = parsePlayModeName(modeValue->asString());
    if (!mode) {
        return makeErrorAnswer("unknown mode " +
                               JsonWriter::quote(CardTokens::shortenForMessage(modeValue->asString())) +
                               " (normal, huopin, qianbian or jingbao)");
    }
    const JsonValue* cardsValue = query.find("cards");
    if (cardsValue == nullptr) return makeErrorAnswer("missing field \"cards\"");
    const JsonValue* lastValue = query.find("last");

    // Both lists draw from one fresh shoe, so together they hold at most what it holds.
    QueryCards shoe;
    std::string error;
    std::vector<DDZCard*> selection;
    std::vector<DDZCard*> lastCards;
    if (!shoe.take(*cardsValue, "cards", selection, error)) return makeErrorAnswer(error);
    if (lastValue != nullptr && !shoe.take(*lastValue, "last", lastCards, error))
        return makeErrorAnswer(error);

    ShotCards shot;
    if (lastValue == nullptr) {
        if (!CardRules::isCanShotWithCard(selection, RuleContext::forMode(*mode), shot)) return refusal();
        return describePlay(shot);
    }
    ShotCards table;
    if (!CardRules::isCanShotWithCard(lastCards, RuleContext::forMode(*mode), table)) {
        return makeErrorAnswer("last is not a valid lead in this room");
    }
    if (!CardRules::isCanFollowWithCard(selection, RuleContext::forMode(*mode, &table), shot))
        return refusal();
    return describePlay(shot);
}
