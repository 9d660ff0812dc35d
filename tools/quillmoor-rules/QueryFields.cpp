/*
 * Shared reading and writing steps for the query handlers. The readers report trouble as text for
 * the caller to wrap in an error answer, and shorten and quote whatever they repeat from the
 * input. The writers turn cards and recognised plays into JSON members.
 */
#include "QueryFields.h"

#include "CardTokens.h"
#include "JsonWriter.h"
#include "rules/PlayModeNames.h"

// A value that is no object has no members to look at and so yields nothing here; callers have to
// check the kind themselves.
std::optional<std::string> QueryFields::findUnknownField(const JsonValue& object,
                                                         std::initializer_list<const char*> known) {
    for (const JsonValue::Member& member : object.asObject()) {
        bool isKnown = false;
        for (const char* key : known) isKnown = isKnown || member.first == key;
        if (!isKnown)
            return "unknown field " + JsonWriter::quote(CardTokens::shortenForMessage(member.first));
    }
    return std::nullopt;
}

std::optional<PlayMode> QueryFields::readMode(const JsonValue& object, std::string& error) {
    const JsonValue* modeValue = object.find("mode");
    if (modeValue == nullptr) {
        error = "missing field \"mode\"";
        return std::nullopt;
    }
    if (!modeValue->isString()) {
        error = "mode must be a string";
        return std::nullopt;
    }
    const auto mode = parsePlayMode(modeValue->asString());
    // An unknown name only sets the error; the empty optional then leaves through the shared
    // return below. On success the error text is left untouched.
    if (!mode) {
        error = "unknown mode " + JsonWriter::quote(CardTokens::shortenForMessage(modeValue->asString())) +
                " (normal, huopin, qianbian or jingbao)";
    }
    return mode;
}

JsonValue QueryFields::cardList(const std::vector<DDZCard*>& cards) {
    JsonValue list = JsonValue::makeArray();
    for (const DDZCard* card : cards) list.push(JsonValue::makeString(CardTokens::describeCard(*card)));
    return list;
}

// Members are added through set, so they follow what the answer already holds, and one of the same
// name would be replaced.
void QueryFields::addPlay(const ShotCards& shot, JsonValue& answer) {
    answer.set("type", JsonValue::makeString(comboTypeName(shot.type)));
    answer.set("typeValue", JsonValue::makeNumber(toInt(shot.type)));
    answer.set("first", JsonValue::makeNumber(shot.firstScore));
    answer.set("last", JsonValue::makeNumber(shot.lastScore));
    answer.set("count", JsonValue::makeNumber(static_cast<double>(shot.cardCount)));
    answer.set("cards", cardList(shot.cards));
}
