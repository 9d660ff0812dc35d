#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One value of an XML property list.
struct PlistValue {
    enum class Kind { String, Integer, Real, Bool, Dict, Array };
    Kind kind = Kind::String;
    std::string text;  // string, integer and real values as written
    bool flag = false;
    std::map<std::string, PlistValue> dict;
    std::vector<PlistValue> array;

    // The entry under key when this is a dict holding it, else null.
    const PlistValue* find(const std::string& key) const;
};

struct PlistRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Reads the XML property-list format that sprite sheets are described in: dict, array,
// key, string, integer, real, true and false, with the five standard XML entities.
class PlistReader {
public:
    // The root value, or nothing with a message in error when the text is not a plist.
    static std::optional<PlistValue> parse(std::string_view xml, std::string* error);

    // "{{x,y},{w,h}}" as a rectangle, or nothing when malformed.
    static std::optional<PlistRect> parseRect(std::string_view text);

    // "{w,h}" as (w, h), or nothing when malformed.
    static std::optional<std::pair<int, int>> parseSize(std::string_view text);
};
