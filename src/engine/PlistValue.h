#pragma once

#include <map>
#include <string>
#include <vector>

// One value of a property-list file: a dictionary, an array, a string, a number or a bool.
// Plain value type, any thread.
class PlistValue {
public:
    enum class Kind { Empty, Dictionary, Array, String, Integer, Real, Boolean };

    PlistValue() = default;
    static PlistValue makeDictionary();
    static PlistValue makeArray();
    static PlistValue makeString(std::string text);
    static PlistValue makeInteger(long long value);
    static PlistValue makeReal(double value);
    static PlistValue makeBoolean(bool value);

    bool isDictionary() const { return kind_ == Kind::Dictionary; }
    // The member key of a dictionary, or null when absent or not a dictionary.
    const PlistValue* find(const std::string& key) const;
    // The members of a dictionary, in key order (empty for other kinds).
    const std::map<std::string, PlistValue>& getMembers() const { return members_; }
    // The elements of an array (empty for other kinds).
    const std::vector<PlistValue>& getElements() const { return elements_; }
    // The text of a string value (numbers and bools give their written form; others "").
    const std::string& getText() const { return text_; }
    // The value as a bool: Boolean as is, numbers not zero; other kinds give fallback.
    bool asBool(bool fallback = false) const;
    // The value as a number: Integer, Real, or a String holding a number; else fallback.
    double asNumber(double fallback = 0.0) const;

    // Builders used by the parser.
    void setMember(const std::string& key, PlistValue value);
    void appendElement(PlistValue value);

private:
    Kind kind_ = Kind::Empty;
    std::string text_;
    double number_ = 0.0;
    bool flag_ = false;
    std::map<std::string, PlistValue> members_;
    std::vector<PlistValue> elements_;
};
