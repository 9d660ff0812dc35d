/*
 * Turns property-list text into a tree of PlistValue and reads the brace notation for rectangles
 * and sizes. PlistReader::parse checks the root element through a Cursor, whose value method calls
 * itself for the contents of dicts and arrays. The Cursor methods share one position, which only
 * moves forward, and one error text, so they must be called in document order. A failure travels
 * up as an empty optional or false, and parse hands the recorded message to its caller.
 */
#include "PlistReader.h"

#include <cctype>
#include <charconv>

// The pointer refers into this value's own map, so it lasts only as long as that entry does.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (kind != Kind::Dict) return nullptr;
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

namespace {

// A recursive-descent reader over the text; every failure leaves a message and stops.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    // An empty message stands for no failure. That works because fail always appends an offset, so
    // a recorded message is never empty.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    void fail(const std::string& message) {
        // The first failure wins: callers may fail again while they unwind, and a later message
        // would hide the cause.
        if (error_.empty()) error_ = message + " at offset " + std::to_string(pos_);
    }

    void skipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

    // Skips the XML declaration, the doctype and comments before the next element.
    void skipProlog() {
        for (;;) {
            skipSpace();
            if (startsWith("<?")) {
                skipPast("?>");
            } else if (startsWith("<!--")) {
                // Comments are tested before other "<!" markup because a comment may contain a ">"
                // that would end the skip too early.
                skipPast("-->");
            } else if (startsWith("<!")) {
                skipPast(">");
            } else {
                return;
            }
        }
    }

    // substr shortens the piece near the end of the text but throws when pos_ is beyond the size,
    // so pos_ must never exceed it.
    bool startsWith(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }

    void skipPast(std::string_view s) {
        auto at = text_.find(s, pos_);
        if (at == std::string_view::npos) {
            fail("unterminated markup");
            // At the end of the text no prefix matches any more, which lets the loop in skipProlog
            // return.
            pos_ = text_.size();
        } else {
            pos_ = at + s.size();
        }
    }

    // Reads "<name ...>" or "<name/>"; returns the name and whether the element is empty.
    std::optional<std::pair<std::string, bool>> openTag() {
        skipProlog();
        if (pos_ >= text_.size() || text_[pos_] != '<' || startsWith("</")) {
            fail("expected an element");
            return std::nullopt;
        }
        auto end = text_.find('>', pos_);
        if (end == std::string_view::npos) {
            fail("unterminated tag");
            return std::nullopt;
        }
        std::string_view inner = text_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        // For "<string/>" inner is "string/"; the slash marks it empty and is cut off, leaving
        // "string".
        bool empty = !inner.empty() && inner.back() == '/';
        if (empty) inner.remove_suffix(1);
        // Attributes are dropped: plist version="1.0" gives the name plist. Without white space
        // nameEnd is npos, and substr takes the whole of inner.
        auto nameEnd = inner.find_first_of(" \t\r\n");
        return std::make_pair(std::string(inner.substr(0, nameEnd)), empty);
    }

    bool closeTag(const std::string& name) {
        skipProlog();
        const std::string tag = "</" + name + ">";
        // The tag is compared literally, and the position moves only on a match.
        if (!startsWith(tag)) {
            fail("expected " + tag);
            return false;
        }
        pos_ += tag.size();
        return true;
    }

    bool atCloseTag() {
        skipProlog();
        return startsWith("</");
    }

    // Character data up to the closing tag of name, with entities decoded.
    std::optional<std::string> textUntilClose(const std::string& name) {
        const std::string tag = "</" + name + ">";
        // White space around the text is kept, since nothing is skipped first. The search stops at
        // the first matching closing tag; decode then refuses any element in between.
        auto end = text_.find(tag, pos_);
        if (end == std::string_view::npos) {
            fail("missing " + tag);
            return std::nullopt;
        }
        std::string_view raw = text_.substr(pos_, end - pos_);
        pos_ = end + tag.size();
        return decode(raw);
    }

    std::optional<std::string> decode(std::string_view raw) {
        std::string out;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '<') {
                fail("markup inside text");
                return std::nullopt;
            }
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            static const std::pair<std::string_view, char> kEntities[] = {
                {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool known = false;
            for (const auto& [entity, ch] : kEntities) {
                if (raw.substr(i, entity.size()) == entity) {
                    out += ch;
                    // The loop's own ++i adds the last step. With "&amp;lt;" i goes from 0 to 4
                    // and then 5, so the rest is copied plainly and the result is "&lt;", decoded
                    // once.
                    i += entity.size() - 1;
                    known = true;
                    break;
                }
            }
            if (!known) {
                fail("unknown entity");
                return std::nullopt;
            }
        }
        return out;
    }

    std::optional<PlistValue> value(int depth) {
        // Bounds the recursion so that deeply nested input cannot exhaust the stack. The root
        // value has depth 0, so depth 64 is still read and 65 is refused.
        if (depth > 64) {
            fail("nesting too deep");
            return std::nullopt;
        }
        auto tag = openTag();
        if (!tag) return std::nullopt;
        const auto& [name, empty] = *tag;
        PlistValue v;
        if (name == "true" || name == "false") {
            v.kind = PlistValue::Kind::Bool;
            v.flag = name == "true";
            // "<true/>" has no closing tag to consume, while "<true></true>" does.
            if (!empty && !closeTag(name)) return std::nullopt;
            return v;
        }
        if (name == "string" || name == "integer" || name == "real") {
            v.kind = name == "string"    ? PlistValue::Kind::String
                     : name == "integer" ? PlistValue::Kind::Integer
                                         : PlistValue::Kind::Real;
            if (empty) return v;
            auto text = textUntilClose(name);
            if (!text) return std::nullopt;
            // Numbers stay as text here, so a caller that needs a number converts it.
            v.text = *text;
            return v;
        }
        if (name == "dict") {
            v.kind = PlistValue::Kind::Dict;
            if (empty) return v;
            // atCloseTag can itself fail on unterminated markup. Every pass either consumes a key
            // with its value or returns, so the loop ends.
            while (!failed() && !atCloseTag()) {
                auto key = openTag();
                if (!key) return std::nullopt;
                if (key->first != "key" || key->second) {
                    fail("expected <key> in dict");
                    return std::nullopt;
                }
                auto keyText = textUntilClose("key");
                if (!keyText) return std::nullopt;
                auto entry = value(depth + 1);
                if (!entry) return std::nullopt;
                // emplace leaves an existing entry alone and reports false, which turns a repeated
                // key into an error instead of silently keeping one of the two.
                if (!v.dict.emplace(*keyText, std::move(*entry)).second) {
                    fail("duplicate key " + *keyText);
                    return std::nullopt;
                }
            }
            if (!closeTag("dict")) return std::nullopt;
            return v;
        }
        if (name == "array") {
            v.kind = PlistValue::Kind::Array;
            if (empty) return v;
            while (!failed() && !atCloseTag()) {
                auto item = value(depth + 1);
                if (!item) return std::nullopt;
                v.array.push_back(std::move(*item));
            }
            if (!closeTag("array")) return std::nullopt;
            return v;
        }
        fail("unknown element <" + name + ">");
        return std::nullopt;
    }

    bool atEnd() {
        skipProlog();
        return pos_ >= text_.size();
    }

private:
    // Only a view: the caller's text must outlive the Cursor.
    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

// Reads the integers of a brace expression such as "{{1,2},{3,4}}" in order.
std::optional<std::vector<int>> bracedIntegers(std::string_view text, std::size_t count) {
    std::vector<int> numbers;
    int depth = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (ch == '{') {
            ++depth;
            ++i;
        } else if (ch == '}') {
            // Refuses a closing brace that comes before its opening one, which the final depth
            // test alone would miss in "}1{".
            if (--depth < 0) return std::nullopt;
            ++i;
        } else if (ch == ',' || ch == ' ') {
            ++i;
        } else {
            int value = 0;
            auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
            // from_chars accepts a minus sign but no plus sign, and reports a value too large for
            // int as an error, so overflow is refused too.
            if (ec != std::errc() || end == text.data() + i) return std::nullopt;
            numbers.push_back(value);
            i = static_cast<std::size_t>(end - text.data());
        }
    }
    // "{{1,2},{3,4}}" ends at depth 0 with 1, 2, 3, 4 and passes for a count of 4. Empty text
    // yields no numbers and fails for any count above zero.
    if (depth != 0 || numbers.size() != count) return std::nullopt;
    return numbers;
}

}  // namespace

std::optional<PlistValue> PlistReader::parse(std::string_view xml, std::string* error) {
    Cursor cursor(xml);
    auto root = cursor.openTag();
    std::optional<PlistValue> result;
    if (root && root->first != "plist") cursor.fail("root element is not <plist>");
    if (root && !cursor.failed() && !root->second) {
        result = cursor.value(0);
        // Each test runs only if the one before held. result may still be filled when the closing
        // tag is missing, so the failed check below decides the outcome.
        if (result && cursor.closeTag("plist") && !cursor.atEnd()) cursor.fail("text after </plist>");
    } else if (root && !cursor.failed()) {
        cursor.fail("empty plist");
    }
    if (cursor.failed()) {
        if (error) *error = cursor.error();
        return std::nullopt;
    }
    return result;
}

std::optional<PlistRect> PlistReader::parseRect(std::string_view text) {
    auto n = bracedIntegers(text, 4);
    // The count alone would let "{1,2,3,4}" through; the prefix test demands the nested form.
    if (!n || text.substr(0, 2) != "{{") return std::nullopt;
    return PlistRect{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

std::optional<std::pair<int, int>> PlistReader::parseSize(std::string_view text) {
    auto n = bracedIntegers(text, 2);
    // "1,2" has balanced braces, namely none, and two numbers, so the opening brace is checked
    // separately.
    if (!n || text.empty() || text.front() != '{') return std::nullopt;
    return std::make_pair((*n)[0], (*n)[1]);
}
