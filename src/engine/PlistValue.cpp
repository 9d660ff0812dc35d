/*
 * Builds and reads one tagged value. Each factory sets kind_, and that tag decides which readers
 * and builders respond: a call that does not suit the kind gives null, a fallback or no change,
 * never an error. Numbers and bools store their text beside number_ when made, while a string is
 * parsed each time asNumber is called.
 */
#include "engine/PlistValue.h"

#include <cstdlib>

PlistValue PlistValue::makeDictionary() {
    PlistValue v;
    v.kind_ = Kind::Dictionary;
    return v;
}

PlistValue PlistValue::makeArray() {
    PlistValue v;
    v.kind_ = Kind::Array;
    return v;
}

PlistValue PlistValue::makeString(std::string text) {
    PlistValue v;
    v.kind_ = Kind::String;
    v.text_ = std::move(text);
    return v;
}

PlistValue PlistValue::makeInteger(long long value) {
    PlistValue v;
    v.kind_ = Kind::Integer;
    v.number_ = static_cast<double>(value);
    // The text comes from the integer itself, so 9007199254740993 keeps every digit here although
    // number_ rounds it to 9007199254740992.
    v.text_ = std::to_string(value);
    return v;
}

PlistValue PlistValue::makeReal(double value) {
    PlistValue v;
    v.kind_ = Kind::Real;
    v.number_ = value;
    // std::to_string writes six decimals: 0.5 becomes "0.500000", and 0.0000001 becomes "0.000000"
    // while number_ keeps it.
    v.text_ = std::to_string(value);
    return v;
}

PlistValue PlistValue::makeBoolean(bool value) {
    PlistValue v;
    v.kind_ = Kind::Boolean;
    v.flag_ = value;
    v.number_ = value ? 1.0 : 0.0;
    v.text_ = value ? "true" : "false";
    return v;
}

const PlistValue* PlistValue::find(const std::string& key) const {
    if (kind_ != Kind::Dictionary) return nullptr;
    auto found = members_.find(key);
    // Points into the map, so it is valid only while this dictionary keeps the member.
    return found == members_.end() ? nullptr : &found->second;
}

bool PlistValue::asBool(bool fallback) const {
    switch (kind_) {
        case Kind::Boolean:
            return flag_;
        case Kind::Integer:
        case Kind::Real:
            return number_ != 0.0;
        default:
            // Strings land here too: even "true" gives fallback.
            return fallback;
    }
}

double PlistValue::asNumber(double fallback) const {
    switch (kind_) {
        case Kind::Integer:
        case Kind::Real:
        case Kind::Boolean:
            return number_;
        case Kind::String: {
            const char* begin = text_.c_str();
            char* end = nullptr;
            const double value = std::strtod(begin, &end);
            // Leading digits are enough: "12px" gives 12, while "abc" consumes nothing and gives
            // fallback.
            return end == begin ? fallback : value;
        }
        default:
            return fallback;
    }
}

void PlistValue::setMember(const std::string& key, PlistValue value) {
    // A repeated key overwrites the earlier value.
    if (kind_ == Kind::Dictionary) members_[key] = std::move(value);
}

void PlistValue::appendElement(PlistValue value) {
    if (kind_ == Kind::Array) elements_.push_back(std::move(value));
}
