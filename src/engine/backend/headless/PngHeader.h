#pragma once

#include <string>
#include <string_view>

#include "engine/Size.h"

// Reads a PNG file's pixel size from its IHDR chunk without decoding it. Any thread.
class PngHeader {
public:
    // Sets size from the file at path; false when it is missing or not a PNG.
    static bool readSize(const std::string& path, Size& size);
    // Same from the first bytes of a file (at least 24).
    static bool readSizeFromBytes(std::string_view bytes, Size& size);
};
