#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What the header of a PNG file says.
struct PngInfo {
    bool valid = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Byte-level checks of the asset file formats; no decoding library involved.
class AssetFiles {
public:
    // The whole file, or nothing when it cannot be read.
    static std::optional<std::string> readFile(const std::filesystem::path& path);

    // Valid when the bytes start with the PNG signature followed by a well-formed IHDR chunk.
    static PngInfo inspectPng(std::string_view bytes);

    // True when the bytes start with an ID3v2 tag followed by an MPEG audio frame, or with an
    // MPEG audio frame header whose version, layer, bitrate and sample rate are all valid.
    static bool looksLikeMp3(std::string_view bytes);

    // True for a frame header at the start of bytes (11 sync bits and no reserved field).
    static bool isMpegFrameHeader(std::string_view bytes);

    // Playing time in seconds of an MPEG layer III stream, found by walking its frames (after
    // an optional ID3v2 tag, up to an optional ID3v1 tag); nothing when a frame is broken.
    static std::optional<double> mp3Duration(std::string_view bytes);
};
