#pragma once

#include <string>
#include <string_view>

#include "JsonValue.h"

// Writes a JSON value on one line, members as `"key": value` separated by ", ". Strings are
// escaped; bytes that are not valid UTF-8 become U+FFFD, so the output is always valid JSON.
class JsonWriter {
public:
    static std::string write(const JsonValue& value);
    static std::string quote(std::string_view text);
};
