/*
 * Turns property-list XML into a PlistValue tree and brace-wrapped number text into points, sizes
 * and rectangles. PlistParser::parse runs a recursive-descent reader for a single pass: one cursor
 * moves forward through the text, nextTag finds element tags, and readValue picks the reader for
 * each element, which calls readValue again for nested values. The first problem found is stored
 * and travels up through false returns to readDocument, which hands it to the caller. The geometry
 * functions don't use that reader; they share readNumbers and differ in how many numbers they
 * require.
 */
#include "engine/PlistParser.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

// Deeper nesting than any sheet uses is refused, so hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// One element tag without its brackets, slashes or attributes: </dict> gives name "dict" with
// closing set, and <true/> gives "true" with selfClosing set.
struct Tag {
    std::string name;
    bool closing = false;
    bool selfClosing = false;
};

// Serves one document: the cursor and the stored problem are never reset, so parse builds a new
// reader for each call.
class PlistReader {
public:
    explicit PlistReader(std::string_view text) : text_(text) {}

    bool readDocument(PlistValue& out, std::string& error) {
        Tag tag;
        // Skip the prolog, DOCTYPE and comments; find <plist>.
        while (true) {
            // Elements with other names ahead of <plist> are passed over as well.
            if (!nextTag(tag)) return fail(error, "no <plist> element");
            if (!tag.closing && tag.name == "plist") break;
        }
        if (tag.selfClosing) return fail(error, "empty <plist>");
        if (!nextTag(tag)) return fail(error, "<plist> holds no value");
        if (!readValue(tag, out, 0)) return fail(error, problem_);
        return true;
    }

private:
    bool fail(std::string& error, const std::string& message) {
        error = message.empty() ? "malformed plist" : message;
        return false;
    }

    // Reads the value that starts with the already read opening tag.
    bool readValue(const Tag& open, PlistValue& out, int depth) {
        // The root has depth 0 and each nested value adds 1, so depth 64 is still read and 65 is
        // refused, before any further recursion.
        if (depth > kMaxDepth) return problem("nesting too deep");
        if (open.closing) return problem("unexpected </" + open.name + ">");
        if (open.name == "true" || open.name == "false") {
            out = PlistValue::makeBoolean(open.name == "true");
            // <true/> is complete as it stands, while <true> must be followed by </true>, which is
            // consumed here so that the caller continues after it.
            return open.selfClosing || expectClose(open.name);
        }
        if (open.name == "dict") return readDictionary(open, out, depth);
        if (open.name == "array") return readArray(open, out, depth);
        if (open.name == "string" || open.name == "integer" || open.name == "real" || open.name == "date" ||
            open.name == "data") {
            // Stays empty for a self-closing element, so <string/> becomes an empty string. Date
            // and data bodies are kept as text, without conversion.
            std::string body;
            if (!open.selfClosing && !readText(open.name, body)) return false;
            if (open.name == "integer") {
                out = PlistValue::makeInteger(std::strtoll(body.c_str(), nullptr, 10));
            } else if (open.name == "real") {
                out = PlistValue::makeReal(std::strtod(body.c_str(), nullptr));
            } else {
                out = PlistValue::makeString(std::move(body));
            }
            return true;
        }
        return problem("unknown element <" + open.name + ">");
    }

    bool readDictionary(const Tag& open, PlistValue& out, int depth) {
        out = PlistValue::makeDictionary();
        if (open.selfClosing) return true;
        Tag tag;
        while (true) {
            if (!nextTag(tag)) return problem("unterminated <dict>");
            // The end has to be tested before the key check, which refuses closing tags.
            if (tag.closing && tag.name == "dict") return true;
            if (tag.closing || tag.name != "key") return problem("<dict> expects <key>");
            std::string key;
            // The key's selfClosing flag must be used before the next nextTag call overwrites tag
            // with the value's opening tag.
            if (!tag.selfClosing && !readText("key", key)) return false;
            if (!nextTag(tag)) return problem("key \"" + key + "\" has no value");
            PlistValue value;
            if (!readValue(tag, value, depth + 1)) return false;
            out.setMember(key, std::move(value));
        }
    }

    bool readArray(const Tag& open, PlistValue& out, int depth) {
        out = PlistValue::makeArray();
        if (open.selfClosing) return true;
        Tag tag;
        while (true) {
            if (!nextTag(tag)) return problem("unterminated <array>");
            // Must come before readValue, which treats a closing tag as an error; a stray </dict>
            // in an array therefore fails there.
            if (tag.closing && tag.name == "array") return true;
            PlistValue value;
            if (!readValue(tag, value, depth + 1)) return false;
            out.appendElement(std::move(value));
        }
    }

    // Reads character data up to </name>, decoding entities.
    bool readText(const std::string& name, std::string& out) {
        // nextTag leaves the cursor just past the opening tag's '>', so the body starts exactly at
        // pos_. The cursor then stops on the next '<', where expectClose picks up the closing tag.
        const std::size_t end = text_.find('<', pos_);
        if (end == std::string_view::npos) return problem("unterminated <" + name + ">");
        out = decodeEntities(text_.substr(pos_, end - pos_));
        pos_ = end;
        return expectClose(name);
    }

    bool expectClose(const std::string& name) {
        Tag tag;
        if (!nextTag(tag) || !tag.closing || tag.name != name) return problem("expected </" + name + ">");
        return true;
    }

    // Moves to the next element tag, skipping text, comments, the prolog and DOCTYPE.
    bool nextTag(Tag& tag) {
        while (true) {
            const std::size_t open = text_.find('<', pos_);
            if (open == std::string_view::npos) return false;
            pos_ = open;
            // Comments are handled before the search for '>', because a comment may itself contain
            // '>' or whole tags. Searching from pos_ + 4 keeps the opening dashes from counting as
            // part of the end mark.
            if (text_.compare(pos_, 4, "<!--") == 0) {
                const std::size_t close = text_.find("-->", pos_ + 4);
                if (close == std::string_view::npos) return false;
                pos_ = close + 3;
                continue;
            }
            const std::size_t close = text_.find('>', pos_);
            if (close == std::string_view::npos) return false;
            std::string_view inside = text_.substr(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
            if (!inside.empty() && (inside.front() == '?' || inside.front() == '!')) continue;
            // Callers reuse one Tag across calls, so flags from the previous element must be
            // cleared.
            tag = Tag{};
            if (!inside.empty() && inside.front() == '/') {
                tag.closing = true;
                inside.remove_prefix(1);
            }
            if (!inside.empty() && inside.back() == '/') {
                tag.selfClosing = true;
                inside.remove_suffix(1);
            }
            // The name ends at the first whitespace, which drops attributes: <plist version="1.0">
            // gives "plist", and <true /> gives "true" once its slash is removed.
            std::size_t nameEnd = 0;
            while (nameEnd < inside.size() && !std::isspace(static_cast<unsigned char>(inside[nameEnd])))
                ++nameEnd;
            tag.name = std::string(inside.substr(0, nameEnd));
            if (tag.name.empty()) return false;
            return true;
        }
    }

    // A single pass, so decoded output is never decoded again: "&amp;lt;" becomes "&lt;", not "<".
    static std::string decodeEntities(std::string_view raw) {
        std::string out;
        out.reserve(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out.push_back(raw[i]);
                continue;
            }
            static const std::pair<std::string_view, char> entities[] = {
                {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool decoded = false;
            for (const auto& [entity, ch] : entities) {
                if (raw.compare(i, entity.size(), entity) == 0) {
                    out.push_back(ch);
                    // The loop's own ++i supplies the last step: for "&lt;b" i goes from 0 to 3,
                    // then to 4, the 'b'.
                    i += entity.size() - 1;
                    decoded = true;
                    break;
                }
            }
            // An ampersand that starts no known entity is kept, and the characters after it are
            // copied as ordinary text.
            if (!decoded) out.push_back('&');
        }
        return out;
    }

    bool problem(const std::string& message) {
        // Keeps the first message, the one closest to the cause. Returning false lets callers
        // report and fail in one statement.
        if (problem_.empty()) problem_ = message;
        return false;
    }

    // A view, not a copy: the caller's text must outlive the reader.
    std::string_view text_;
    std::size_t pos_ = 0;
    std::string problem_;
};

// Reads the numbers of a text such as "{{1,2},{3,4}}", ignoring braces and spaces.
bool readNumbers(std::string_view text, std::vector<float>& numbers) {
    numbers.clear();
    std::string token;
    // Converts the collected token. An empty one is no error, since separators often adjoin: in
    // "{{1,2},{3,4}}" the '}' after 2 stores it, and the ',' and '{' that follow find nothing to
    // store.
    auto flush = [&]() -> bool {
        if (token.empty()) return true;
        char* end = nullptr;
        const double value = std::strtod(token.c_str(), &end);
        // The whole token must be a number, so "3px" is refused rather than read as 3.
        if (end == token.c_str() || *end != '\0') return false;
        numbers.push_back(static_cast<float>(value));
        token.clear();
        return true;
    };
    for (char ch : text) {
        if (ch == '{' || ch == '}' || ch == ',' || std::isspace(static_cast<unsigned char>(ch))) {
            if (!flush()) return false;
        } else {
            token.push_back(ch);
        }
    }
    // Stores a last number that no separator follows.
    return flush();
}

}  // namespace

bool PlistParser::parse(std::string_view text, PlistValue& out, std::string& error) {
    PlistReader reader(text);
    // Parsing fills a local value, so out keeps its old content when the document fails.
    PlistValue value;
    if (!reader.readDocument(value, error)) return false;
    out = std::move(value);
    return true;
}

bool PlistParser::parsePoint(std::string_view text, Vec2& p) {
    std::vector<float> n;
    // The count check also guards the indexing below; p is unchanged on failure.
    if (!readNumbers(text, n) || n.size() != 2) return false;
    p = {n[0], n[1]};
    return true;
}

bool PlistParser::parseSize(std::string_view text, Size& s) {
    std::vector<float> n;
    if (!readNumbers(text, n) || n.size() != 2) return false;
    s = {n[0], n[1]};
    return true;
}

bool PlistParser::parseRect(std::string_view text, Rect& r) {
    std::vector<float> n;
    if (!readNumbers(text, n) || n.size() != 4) return false;
    r = {n[0], n[1], n[2], n[3]};
    return true;
}
