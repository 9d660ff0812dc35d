#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
//
// Reading forgives what a text editor does to a file: CRLF line ends, a UTF-8 byte-order mark
// and a last line without its line end read as a good file. A line that cannot be read loses
// only its own key; the other entries are kept and the line is named in the result's problems.
class StoreFileCodec {
public:
    struct ParseResult {
        bool ok = false;    // the text is a store file; values holds every entry that could be read
        std::string error;  // why the text is not a store file at all, when !ok
        StoredValues values;
        // "line N: what" for each line that could not be read (its key is lost), a key given twice
        // (the later line wins), or an end line missing or not matching the entries.
        std::vector<std::string> problems;

        // True when the text was read whole, as the store writes it.
        bool isClean() const { return ok && problems.empty(); }
    };

    // Text of a whole file holding values, in key order.
    static std::string encode(const StoredValues& values);
    // Reads the text of a whole file. Never throws; a text that is not a store file gives
    // ok == false, one with unreadable lines ok == true and its problems listed.
    static ParseResult decode(std::string_view text);

    static std::string encodeKey(std::string_view key);
    // False when the text holds a malformed escape.
    static bool decodeKey(std::string_view text, std::string& key);
};
