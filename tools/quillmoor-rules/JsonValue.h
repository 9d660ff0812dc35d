#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A parsed JSON value. Objects keep their members in the order they were written (the writer
// emits them in that order too). Accessors of the wrong kind return an empty or zero value, so
// callers check kind() first where it matters.
class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    using Array = std::vector<JsonValue>;
    using Member = std::pair<std::string, JsonValue>;
    using Object = std::vector<Member>;

    JsonValue() = default;
    static JsonValue makeNull() { return JsonValue(); }
    static JsonValue makeBool(bool value);
    static JsonValue makeNumber(double value);
    static JsonValue makeString(std::string value);
    static JsonValue makeArray(Array items = {});
    static JsonValue makeObject(Object members = {});

    Kind kind() const { return kindValue; }
    bool isNull() const { return kindValue == Kind::Null; }
    bool isBool() const { return kindValue == Kind::Bool; }
    bool isNumber() const { return kindValue == Kind::Number; }
    bool isString() const { return kindValue == Kind::String; }
    bool isArray() const { return kindValue == Kind::Array; }
    bool isObject() const { return kindValue == Kind::Object; }

    bool asBool() const { return boolValue; }
    double asNumber() const { return numberValue; }
    const std::string& asString() const { return stringValue; }
    const Array& asArray() const { return arrayValue; }
    const Object& asObject() const { return objectValue; }

    // The member named key of an object, or null when absent or when this is no object.
    const JsonValue* find(std::string_view key) const;

    // Appends to an array / an object (turning a null value into one).
    void push(JsonValue item);
    void set(std::string key, JsonValue value);
    // Appends a member without looking for one of the same name (set() does, at linear cost):
    // for a caller that has made sure the name is new.
    void appendMember(std::string key, JsonValue value);

private:
    Kind kindValue = Kind::Null;
    bool boolValue = false;
    double numberValue = 0.0;
    std::string stringValue;
    Array arrayValue;
    Object objectValue;
};
