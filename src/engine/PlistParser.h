#pragma once

#include <string>
#include <string_view>

#include "engine/PlistValue.h"
#include "engine/Rect.h"

// Reads the XML property-list subset that sprite sheets use (dict, array, key, string,
// integer, real, true, false; comments, prolog and DOCTYPE skipped; the five XML entities).
// Pure functions, any thread. Malformed input gives false plus a message, never a crash.
class PlistParser {
public:
    // Parses text into out (the root value inside <plist>). False and error set on failure.
    static bool parse(std::string_view text, PlistValue& out, std::string& error);
    // Reads "{x,y}" into p; false when the text has another shape.
    static bool parsePoint(std::string_view text, Vec2& p);
    // Reads "{w,h}" into s; false when the text has another shape.
    static bool parseSize(std::string_view text, Size& s);
    // Reads "{{x,y},{w,h}}" into r; false when the text has another shape.
    static bool parseRect(std::string_view text, Rect& r);
};
