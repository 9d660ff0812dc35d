#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "JsonValue.h"

// A strict JSON parser for one document from outside input. It never throws and never recurses
// deeper than its limits: too deep, too large or malformed input comes back as an error message.
class JsonReader {
public:
    struct Limits {
        size_t maxBytes = 1 << 20;
        size_t maxDepth = 32;
        size_t maxValues = 20000;
    };

    struct Result {
        bool ok = false;
        JsonValue value;
        // What is wrong and where ("unexpected character at byte 12"); empty when ok.
        std::string error;
    };

    static Result parse(std::string_view text);
    static Result parse(std::string_view text, const Limits& limits);
};
