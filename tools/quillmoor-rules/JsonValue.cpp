/*
 * Builds and edits tagged JSON values: each factory starts from a null value, sets the kind and
 * fills only the matching payload, so the other payloads keep their empty defaults. Objects are
 * plain vectors searched from the front, which keeps the written order and makes a lookup linear.
 */
#include "JsonValue.h"

JsonValue JsonValue::makeBool(bool value) {
    JsonValue json;
    json.kindValue = Kind::Bool;
    json.boolValue = value;
    return json;
}

JsonValue JsonValue::makeNumber(double value) {
    JsonValue json;
    json.kindValue = Kind::Number;
    json.numberValue = value;
    return json;
}

JsonValue JsonValue::makeString(std::string value) {
    JsonValue json;
    json.kindValue = Kind::String;
    json.stringValue = std::move(value);
    return json;
}

JsonValue JsonValue::makeArray(Array items) {
    JsonValue json;
    json.kindValue = Kind::Array;
    json.arrayValue = std::move(items);
    return json;
}

JsonValue JsonValue::makeObject(Object members) {
    JsonValue json;
    json.kindValue = Kind::Object;
    json.objectValue = std::move(members);
    return json;
}

// The pointer refers into this object's own vector, so adding a member afterwards can leave it
// dangling.
const JsonValue* JsonValue::find(std::string_view key) const {
    if (kindValue != Kind::Object) return nullptr;
    for (const Member& member : objectValue) {
        if (member.first == key) return &member.second;
    }
    return nullptr;
}

// A value that is neither null nor an array stays as it is, and the item is dropped without
// notice.
void JsonValue::push(JsonValue item) {
    if (kindValue == Kind::Null) kindValue = Kind::Array;
    if (kindValue == Kind::Array) arrayValue.push_back(std::move(item));
}

void JsonValue::set(std::string key, JsonValue value) {
    if (kindValue == Kind::Null) kindValue = Kind::Object;
    if (kindValue != Kind::Object) return;
    // A name already present keeps its position and only its value changes.
    for (Member& member : objectValue) {
        if (member.first == key) {
            member.second = std::move(value);
            return;
        }
    }
    objectValue.emplace_back(std::move(key), std::move(value));
}

void JsonValue::appendMember(std::string key, JsonValue value) {
    if (kindValue == Kind::Null) kindValue = Kind::Object;
    if (kindValue == Kind::Object) objectValue.emplace_back(std::move(key), std::move(value));
}
