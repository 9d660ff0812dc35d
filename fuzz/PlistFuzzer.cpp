// Feeds a sprite sheet's property list to the plist reader, and its text to the point, size and
// rectangle readers that the frame descriptions use.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/PlistParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlistValue root;
    std::string error;
    PlistParser::parse(text, root, error);

    Vec2 point;
    Size extent;
    Rect rect;
    PlistParser::parsePoint(text, point);
    PlistParser::parseSize(text, extent);
    PlistParser::parseRect(text, rect);
    return 0;
}
