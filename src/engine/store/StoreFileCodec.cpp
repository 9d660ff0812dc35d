/*
 * Turns a map of typed values into line-based text and back. encode writes the header, a line per
 * map entry and the end line; decode cuts the text with takeLine and passes each entry line
 * through splitEntry, decodeKey and decodeValue. Both directions rely on the same header, end tag
 * and type words, so a change on one side must be matched on the other. Once the header has
 * matched, a bad line only adds a problem and reading goes on.
 */
#include "engine/store/StoreFileCodec.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace {

constexpr std::string_view kHeader = "quillmoor-store 1";
// The trailing space is part of the tag. No type word is "end", so an entry line written by encode
// cannot be taken for the end line.
constexpr std::string_view kEndTag = "end ";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Cuts the next line off text: up to its line end (LF or CRLF) or the end of the text.
std::string_view takeLine(std::string_view& text) {
    // Without a newline, find gives npos: the whole rest becomes the line and text ends up empty.
    // Each call on non-empty text shortens it, which is what ends decode's loop.
    auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

// Takes an unsigned char so that bytes from 0x80 up, as in UTF-8 letters, compare as large and
// stay unescaped. '=' is included so that an encoded key cannot contain the " = " that splitEntry
// looks for.
bool needsEscape(unsigned char c) {
    return c <= 0x20 || c == 0x7f || c == '%' || c == '=';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

template <typename Number>
std::string formatNumber(Number value) {
    // The shortest form depends on the type: the float 0.1f gives "0.1", but widened to double
    // first it would need many more digits.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <typename Number>
bool parseNumber(std::string_view text, Number& value) {
    // Must come first, since the code below reads the first character. The number has to use up
    // the whole text and fit its type, so "12x" fails, as does 3000000000 for an int.
    if (text.empty()) return false;
    const char* begin = text.data();
    if (*begin == '+') return false;
    auto result = std::from_chars(begin, text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::string encodeValue(const StoredValue& value) {
    struct Visitor {
        std::string operator()(bool v) const { return std::string("bool ") + (v ? "true" : "false"); }
        std::string operator()(std::int32_t v) const { return "int " + formatNumber(v); }
        std::string operator()(float v) const { return "float " + formatNumber(v); }
        std::string operator()(double v) const { return "double " + formatNumber(v); }
    };
    return std::visit(Visitor{}, value);
}

// Sets value only on success. The type word picks the alternative, so "1" comes back as an int, a
// float or a double according to its line.
bool decodeValue(std::string_view type, std::string_view text, StoredValue& value) {
    if (type == "bool") {
        if (text == "true")
            value = true;
        else if (text == "false")
            value = false;
        else
            return false;
        return true;
    }
    if (type == "int") {
        std::int32_t number = 0;
        if (!parseNumber(text, number)) return false;
        value = number;
        return true;
    }
    if (type == "float") {
        float number = 0;
        if (!parseNumber(text, number)) return false;
        value = number;
        return true;
    }
    if (type == "double") {
        double number = 0;
        if (!parseNumber(text, number)) return false;
        value = number;
        return true;
    }
    return false;
}

// Splits "TYPE KEY = VALUE" into its three parts.
bool splitEntry(std::string_view line, std::string_view& type, std::string_view& key,
                std::string_view& value) {
    // "int Lives = 3" splits into "int", "Lives" and "3". Extra spaces stay in the key or value,
    // where decodeKey or decodeValue refuses them.
    auto firstSpace = line.find(' ');
    if (firstSpace == std::string_view::npos) return false;
    type = line.substr(0, firstSpace);
    auto rest = line.substr(firstSpace + 1);
    auto separator = rest.find(" = ");
    if (separator == std::string_view::npos) return false;
    key = rest.substr(0, separator);
    value = rest.substr(separator + 3);
    return !key.empty();
}

std::string lineError(std::size_t lineNumber, const char* what) {
    return "line " + std::to_string(lineNumber) + ": " + what;
}

}  // namespace

std::string StoreFileCodec::encodeKey(std::string_view key) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(key.size());
    for (char ch : key) {
        auto c = static_cast<unsigned char>(ch);
        if (needsEscape(c)) {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xf]);
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

bool StoreFileCodec::decodeKey(std::string_view text, std::string& key) {
    key.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch != '%') {
            if (needsEscape(static_cast<unsigned char>(ch))) return false;
            key.push_back(ch);
            continue;
        }
        // Both digits must be there: "%4" has size 2 and fails at i = 0, while "%41" gives 'A'.
        // After a failure key may hold the part decoded so far.
        if (i + 2 >= text.size()) return false;
        int high = hexDigit(text[i + 1]);
        int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        key.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return true;
}

std::string StoreFileCodec::encode(const StoredValues& values) {
    std::string out(kHeader);
    out.push_back('\n');
    for (const auto& [key, value] : values) {
        // For "int 10000" the key goes in at the first space, giving "int TotalScore = 10000".
        std::string typed = encodeValue(value);
        auto space = typed.find(' ');
        out.append(typed, 0, space);
        out.push_back(' ');
        out.append(encodeKey(key));
        out.append(" = ");
        out.append(typed, space + 1, std::string::npos);
        out.push_back('\n');
    }
    out.append(kEndTag);
    out.append(std::to_string(values.size()));
    out.push_back('\n');
    return out;
}

StoreFileCodec::ParseResult StoreFileCodec::decode(std::string_view text) {
    ParseResult result;
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::size_t lineNumber = 0;
    bool sawHeader = false;
    bool sawEnd = false;
    std::size_t entryLines = 0;
    while (!text.empty()) {
        std::string_view line = takeLine(text);
        ++lineNumber;
        if (!sawHeader) {
            // Even a blank or '#' line ahead of the header makes the text no store file.
            if (line != kHeader) {
                result.error = lineError(lineNumber, "not a store file");
                return result;
            }
            sawHeader = true;
            continue;
        }
        if (line.empty() || line.front() == '#') continue;
        if (line.starts_with(kEndTag) && !sawEnd) {
            std::size_t count = 0;
            // This also catches a cut inside the number: "end 12" shortened to "end 1" no longer
            // matches twelve entries.
            if (!parseNumber(line.substr(kEndTag.size()), count) || count != entryLines)
                result.problems.push_back(lineError(lineNumber, "entry count does not match"));
            sawEnd = true;
            continue;
        }
        if (sawEnd) result.problems.push_back(lineError(lineNumber, "text after the end line"));
        // Counted before parsing, so malformed and repeated entries are included: one bad line
        // among three still agrees with "end 3" and is reported once.
        ++entryLines;
        std::string_view type, encodedKey, encodedValue;
        std::string key;
        StoredValue value;
        if (!splitEntry(line, type, encodedKey, encodedValue) || !decodeKey(encodedKey, key) ||
            !decodeValue(type, encodedValue, value)) {
            result.problems.push_back(lineError(lineNumber, "malformed entry"));
            continue;
        }
        // try_emplace leaves an existing entry as it is, so the later value has to be assigned
        // separately.
        auto [slot, added] = result.values.try_emplace(std::move(key), value);
        if (!added) {
            slot->second = value;
            result.problems.push_back(lineError(lineNumber, "key given twice"));
        }
    }
    if (!sawHeader) {
        result.error = "empty file";
        return result;
    }
    if (!sawEnd) result.problems.push_back("line " + std::to_string(lineNumber) + ": no end line");
    result.ok = true;
    return result;
}
