/*
 * Turns a value tree into one line of JSON text by appending to a single output string. writeValue
 * walks the tree depth first, calling itself for items and members, so its stack use grows with
 * the nesting of the value. Member names and string values both go through quote, which copies
 * well-formed UTF-8 unchanged, escapes control characters and replaces bad bytes.
 */
#include "JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace {

// Length of the valid UTF-8 sequence at text[pos], or 0 when it is not one.
size_t validUtf8Length(std::string_view text, size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        // Neither a continuation byte (0x80 to 0xBF) nor 0xC0, 0xC1 or anything above 0xF4 can
        // start a sequence.
        return 0;
    }
    // Checked before any later byte is read; pos is inside the text, so the subtraction cannot
    // wrap.
    if (text.size() - pos < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 0;
    }
    // The lead byte alone does not settle these four cases: E0 80 80 has the right shape, yet it
    // spells U+0000 in three bytes.
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    if (lead == 0xE0 && second < 0xA0) return 0;   // overlong
    if (lead == 0xED && second >= 0xA0) return 0;  // surrogate
    if (lead == 0xF0 && second < 0x90) return 0;   // overlong
    if (lead == 0xF4 && second >= 0x90) return 0;  // above U+10FFFF
    return length;
}

void writeNumber(std::string& out, double value) {
    // JSON has no spelling for NaN or infinity, so both are written as null.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    // Whole numbers below 1e15 print plainly, 42.0 as 42. Others get 17 significant digits, enough
    // to read back the same double, at the price of 0.1 appearing as 0.10000000000000001. Either
    // form fits the 32 bytes.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
    }
    out += buffer;
}

void writeValue(std::string& out, const JsonValue& value) {
    switch (value.kind()) {
        case JsonValue::Kind::Null:
            out += "null";
            break;
        case JsonValue::Kind::Bool:
            out += value.asBool() ? "true" : "false";
            break;
        case JsonValue::Kind::Number:
            writeNumber(out, value.asNumber());
            break;
        case JsonValue::Kind::String:
            out += JsonWriter::quote(value.asString());
            break;
        case JsonValue::Kind::Array: {
            out += '[';
            bool first = true;
            for (const JsonValue& item : value.asArray()) {
                if (!first) out += ", ";
                first = false;
                writeValue(out, item);
            }
            out += ']';
            break;
        }
        case JsonValue::Kind::Object: {
            out += '{';
            bool first = true;
            for (const JsonValue::Member& member : value.asObject()) {
                if (!first) out += ", ";
                first = false;
                out += JsonWriter::quote(member.first);
                out += ": ";
                writeValue(out, member.second);
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

std::string JsonWriter::quote(std::string_view text) {
    std::string out = "\"";
    for (size_t pos = 0; pos < text.size();) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c >= 0x80) {
            const size_t length = validUtf8Length(text, pos);
            if (length == 0) {
                out += "\\ufffd";
                // Only one byte is skipped, so a good character right after a broken sequence
                // survives: E2 82 41 gives two replacements and then "A".
                ++pos;
            } else {
                out.append(text.substr(pos, length));
                pos += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++pos;
    }
    out += '"';
    return out;
}

std::string JsonWriter::write(const JsonValue& value) {
    std::string out;
    writeValue(out, value);
    return out;
}
