/*
 * Parses one JSON text into a JsonValue by recursive descent, within limits on bytes, number of
 * values and nesting depth. The parse methods share one position in the text and return false on
 * failure, which each caller passes straight up. The first failure leaves its message and byte
 * position in a shared error string, and run turns that into the result. Nothing but white space
 * may follow the value.
 */
#include "JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace {

// Good for one run, since the position, count and error are not reset. It keeps only a view of the
// text and a reference to the limits, so both must outlive it.
class Parser {
public:
    Parser(std::string_view input, const JsonReader::Limits& parseLimits)
        : text(input), limits(parseLimits) {}

    JsonReader::Result run() {
        JsonReader::Result result;
        if (text.size() > limits.maxBytes) return failWith("input is too large");
        skipSpace();
        if (!parseValue(result.value, 0)) return failWith(error);
        skipSpace();
        // For "1 2" this reports byte 2, the start of the second number.
        if (pos != text.size()) return failWith(where("unexpected text after the value"));
        result.ok = true;
        return result;
    }

private:
    // Starts from a fresh result, so a half-built value is not handed out with the error.
    JsonReader::Result failWith(std::string message) {
        JsonReader::Result result;
        result.error = std::move(message);
        return result;
    }

    std::string where(const char* what) const {
        return std::string(what) + " at byte " + std::to_string(pos);
    }

    // Keeps the first message only, and returns false so that callers can write "return
    // fail(...)".
    bool fail(const char* what) {
        if (error.empty()) error = where(what);
        return false;
    }

    bool atEnd() const { return pos >= text.size(); }
    // Does no bounds check; callers test atEnd() first.
    char peek() const { return text[pos]; }

    void skipSpace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++pos;
    }

    bool countValue() {
        // Containers count as well as their contents, but member names don't: [1,2] counts three
        // values and {"a":1} two.
        if (++valueCount > limits.maxValues) return fail("too many values");
        return true;
    }

    // Expects the position on the first character of the value, with white space already skipped.
    // The depth is the number of containers around it, and only an array or object adds one: with
    // maxDepth 2, [[1]] passes and [[[1]]] fails.
    bool parseValue(JsonValue& out, size_t depth) {
        if (atEnd()) return fail("unexpected end of input");
        if (!countValue()) return false;
        switch (peek()) {
            case '{':
                return parseObject(out, depth + 1);
            case '[':
                return parseArray(out, depth + 1);
            case '"': {
                std::string decoded;
                if (!parseString(decoded)) return false;
                out = JsonValue::makeString(std::move(decoded));
                return true;
            }
            case 't':
                return parseLiteral("true", JsonValue::makeBool(true), out);
            case 'f':
                return parseLiteral("false", JsonValue::makeBool(false), out);
            case 'n':
                return parseLiteral("null", JsonValue::makeNull(), out);
            default:
                if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return parseNumber(out);
                return fail("unexpected character");
        }
    }

    bool parseLiteral(std::string_view word, JsonValue value, JsonValue& out) {
        // substr clips at the end of the text, so a cut-off "tru" simply compares unequal. What
        // follows the word is left to the caller, which refuses the x in "truex".
        if (text.substr(pos, word.size()) != word) return fail("unknown literal");
        pos += word.size();
        out = std::move(value);
        return true;
    }

    // Returns false when there was no digit at all, which is how "1." and "1e" are refused.
    bool skipDigits() {
        const size_t start = pos;
        while (!atEnd() && peek() >= '0' && peek() <= '9') ++pos;
        return pos > start;
    }

    bool parseNumber(JsonValue& out) {
        const size_t start = pos;
        if (peek() == '-') ++pos;
        if (atEnd()) return fail("bad number");
        // A leading zero must stand alone. For "01" the number ends after the 0, and the caller
        // then refuses the 1.
        if (peek() == '0') {
            ++pos;
        } else if (!skipDigits()) {
            return fail("bad number");
        }
        if (!atEnd() && peek() == '.') {
            ++pos;
            if (!skipDigits()) return fail("bad number");
        }
        if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
            ++pos;
            if (!atEnd() && (peek() == '+' || peek() == '-')) ++pos;
            if (!skipDigits()) return fail("bad number");
        }
        double value = 0.0;
        // The scan above has fixed the JSON form, so from_chars only converts, without regard to
        // the locale. A number such as 1e999 passes the scan and is refused here, because a double
        // can't hold it.
        const auto [end, code] = std::from_chars(text.data() + start, text.data() + pos, value);
        if (code != std::errc() || end != text.data() + pos || !std::isfinite(value)) {
            return fail("number out of range");
        }
        out = JsonValue::makeNumber(value);
        return true;
    }

    // Puts the high bits in the lead byte and six bits in each byte after it: 0x20AC becomes E2 82
    // AC. Callers pass no surrogates.
    static void appendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool readHex4(uint32_t& code) {
        // The position never passes the end of the text, so the subtraction can't wrap around.
        if (text.size() - pos < 4) return fail("bad \\u escape");
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text[pos++];
            code <<= 4;
            if (c >= '0' && c <= '9') {
                code |= static_cast<uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                code |= static_cast<uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                code |= static_cast<uint32_t>(c - 'A' + 10);
            } else {
                return fail("bad \\u escape");
            }
        }
        return true;
    }

    bool parseUnicodeEscape(std::string& out) {
        uint32_t code = 0;
        if (!readHex4(code)) return false;
        // A low surrogate is valid only as the second half of a pair, which is read below, so
        // meeting one first is an error.
        if (code >= 0xDC00 && code <= 0xDFFF) return fail("lone low surrogate");
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (text.substr(pos, 2) != "\\u") return fail("lone high surrogate");
            pos += 2;
            uint32_t low = 0;
            if (!readHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail("bad surrogate pair");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    bool parseEscape(std::string& out) {
        if (atEnd()) return fail("unterminated string");
        // The backslash is already consumed; this takes the character after it.
        const char c = text[pos++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                return parseUnicodeEscape(out);
            default:
                return fail("bad escape");
        }
    }

    // Copies one UTF-8 encoded character, refusing overlong forms, surrogates and stray bytes.
    bool copyUtf8(std::string& out) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        size_t length = 0;
        uint32_t code = 0;
        // C0 and C1 could only begin overlong two-byte forms, and leads above F4 only codes beyond
        // 0x10FFFF. That is why length 2 needs no overlong test below.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return fail("invalid UTF-8");
        }
        if (text.size() - pos < length) return fail("invalid UTF-8");
        for (size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[pos + i]);
            if ((next & 0xC0) != 0x80) return fail("invalid UTF-8");
            code = (code << 6) | (next & 0x3F);
        }
        // The lead byte alone can't rule these out: E0 80 80 decodes to 0, ED A0 80 to the
        // surrogate 0xD800, and F4 90 80 80 to 0x110000.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return fail("invalid UTF-8");
        // Copies the original bytes; the decoded code served only for the checks.
        out.append(text.substr(pos, length));
        pos += length;
        return true;
    }

    // Appends to out, so callers pass an empty string. The caller has already seen the opening
    // quote.
    bool parseString(std::string& out) {
        ++pos;  // the opening quote
        while (true) {
            if (atEnd()) return fail("unterminated string");
            const auto c = static_cast<unsigned char>(peek());
            if (c == '"') {
                ++pos;
                return true;
            }
            if (c == '\\') {
                ++pos;
                if (!parseEscape(out)) return false;
            } else if (c < 0x20) {
                // A raw line break or tab inside a string is refused; it has to be written as an
                // escape.
                return fail("control character in string");
            } else if (c < 0x80) {
                out += static_cast<char>(c);
                ++pos;
            } else if (!copyUtf8(out)) {
                return false;
            }
        }
    }

    bool parseArray(JsonValue& out, size_t depth) {
        // Tested before going any deeper, so the recursion is bounded by maxDepth and not by the
        // input.
        if (depth > limits.maxDepth) return fail("nested too deeply");
        ++pos;
        out = JsonValue::makeArray();
        skipSpace();
        // Only here may the closing bracket come without a value before it. After a comma the loop
        // goes back to parseValue, so [1,] fails on the bracket.
        if (!atEnd() && peek() == ']') {
            ++pos;
            return true;
        }
        while (true) {
            skipSpace();
            JsonValue item;
            if (!parseValue(item, depth)) return false;
            out.push(std::move(item));
            skipSpace();
            if (atEnd()) return fail("unterminated array");
            if (peek() == ',') {
                ++pos;
                continue;
            }
            if (peek() == ']') {
                ++pos;
                return true;
            }
            return fail("expected , or ]");
        }
    }

    bool parseObject(JsonValue& out, size_t depth) {
        if (depth > limits.maxDepth) return fail("nested too deeply");
        ++pos;
        out = JsonValue::makeObject();
        // The names seen so far, so that a duplicate is found in constant time per member.
        std::unordered_set<std::string> names;
        skipSpace();
        if (!atEnd() && peek() == '}') {
            ++pos;
            return true;
        }
        while (true) {
            skipSpace();
            // Also catches a trailing comma: in {"a":1,} the closing brace stands where a name
            // must start.
            if (atEnd() || peek() != '"') return fail("expected a member name");
            std::string key;
            if (!parseString(key)) return false;
            if (!names.insert(key).second) return fail("duplicate member name");
            skipSpace();
            if (atEnd() || peek() != ':') return fail("expected :");
            ++pos;
            skipSpace();
            JsonValue value;
            if (!parseValue(value, depth)) return false;
            out.appendMember(std::move(key), std::move(value));
            skipSpace();
            if (atEnd()) return fail("unterminated object");
            if (peek() == ',') {
                ++pos;
                continue;
            }
            if (peek() == '}') {
                ++pos;
                return true;
            }
            return fail("expected , or }");
        }
    }

    std::string_view text;
    const JsonReader::Limits& limits;
    // Index of the next unread byte, at most text.size(); error messages report it.
    size_t pos = 0;
    size_t valueCount = 0;
    std::string error;
};

}  // namespace

JsonReader::Result JsonReader::parse(std::string_view text) {
    // The temporary Limits lives until the call returns, which is as long as the parser refers to
    // it.
    return parse(text, Limits{});
}

JsonReader::Result JsonReader::parse(std::string_view text, const Limits& limits) {
    return Parser(text, limits).run();
}
