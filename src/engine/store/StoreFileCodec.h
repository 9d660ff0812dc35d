#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

// One stored scalar: the four types the key-value store knows.
using StoredValue = std::variant<bool, std::int32_t, float, double>;
using StoredValues = std::map<std::string, StoredValue, std::less<>>;

// Text form of the store's file: readable and editable by hand, exact for every value.
//
//     quillmoor-store 1
//     int TotalScore = 10000
//     float MusicVolume = 0.5
//     end 2
//
// Keys are written with '%', '=', spaces and control characters percent-encoded; floats and
// doubles in their shortest form that reads back to the same bits. The closing "end N" line
// counts the entries, so a file cut short is recognised as damaged.
class StoreFileCodec {
public:
    struct ParseResult {
        bool ok = false;
        std::string error;  // what is wrong, with its line number, when !ok
        StoredValues values;
    };

    // Text of a whole file holding values, in key order.
    static std::string encode(const StoredValues& values);
    // Reads the text of a whole file. Never throws; a damaged text gives ok == false.
    static ParseResult decode(std::string_view text);

    static std::string encodeKey(std::string_view key);
    // False when the text holds a malformed escape.
    static bool decodeKey(std::string_view text, std::string& key);
};
