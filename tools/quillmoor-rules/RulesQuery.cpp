/*
 * Answers whether a selection may be played, as a lead or against the cards in "last". A malformed
 * query gets an "error" answer, while a well-formed selection that the rules reject gets "ok":
 * false. The query is checked first, then cards are drawn, then the rules decide.
 */
#include <string>
#include <vector>

#include "Queries.h"
#include "QueryCards.h"
#include "QueryFields.h"
#include "rules/CardRules.h"

namespace {

JsonValue describePlay(const ShotCards& shot) {
    JsonValue answer = JsonValue::makeObject();
    answer.set("ok", JsonValue::makeBool(true));
    QueryFields::addPlay(shot, answer);
    return answer;
}

JsonValue refusal() {
    JsonValue answer = JsonValue::makeObject();
    answer.set("ok", JsonValue::makeBool(false));
    return answer;
}

}  // namespace

JsonValue answerSelectionQuery(const JsonValue& query) {
    // Runs before anything is read, so a misspelt "lasst" is reported instead of the selection
    // being judged as a lead.
    if (const auto unknown = QueryFields::findUnknownField(query, {"mode", "cards", "last"})) {
        return makeErrorAnswer(*unknown);
    }
    std::string error;
    const auto mode = QueryFields::readMode(query, error);
    if (!mode) return makeErrorAnswer(error);
    const JsonValue* cardsValue = query.find("cards");
    if (cardsValue == nullptr) return makeErrorAnswer("missing field \"cards\"");
    const JsonValue* lastValue = query.find("last");

    // Both lists draw from one fresh shoe, so together they hold at most what it holds.
    QueryCards shoe;
    std::vector<DDZCard*> selection;
    std::vector<DDZCard*> lastCards;
    if (!shoe.take(*cardsValue, "cards", selection, error)) return makeErrorAnswer(error);
    if (lastValue != nullptr && !shoe.take(*lastValue, "last", lastCards, error))
        return makeErrorAnswer(error);

    ShotCards shot;
    // Only a missing "last" means a lead; an empty list counts as present and is judged as the
    // table's play below.
    if (lastValue == nullptr) {
        if (!CardRules::isCanShotWithCard(selection, RuleContext::forMode(*mode), shot)) return refusal();
        return describePlay(shot);
    }
    ShotCards table;
    // The earlier cards are first recognised as a lead of their own, which fills the table play
    // that the follow check compares with. Failure here is an error, not a refusal, because the
    // question itself makes no sense.
    if (!CardRules::isCanShotWithCard(lastCards, RuleContext::forMode(*mode), table)) {
        return makeErrorAnswer("last is not a valid lead in this room");
    }
    if (!CardRules::isCanFollowWithCard(selection, RuleContext::forMode(*mode, &table), shot))
        return refusal();
    return describePlay(shot);
}
