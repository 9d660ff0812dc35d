#include "AssetFiles.h"

#include <fstream>
#include <sstream>

namespace {

std::uint32_t readBigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

unsigned char byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

}  // namespace

std::optional<std::string> AssetFiles::readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

PngInfo AssetFiles::inspectPng(std::string_view bytes) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // Signature, then the IHDR chunk: length 13, type, width, height, depth, colour type,
    // compression, filter, interlace, CRC.
    if (bytes.size() < 8 + 8 + 13 + 4 || bytes.substr(0, 8) != kSignature) return {};
    if (readBigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") return {};
    PngInfo info;
    info.width = readBigEndian32(bytes, 16);
    info.height = readBigEndian32(bytes, 20);
    const unsigned depth = byteAt(bytes, 24);
    const unsigned colourType = byteAt(bytes, 25);
    const bool knownDepth = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    const bool knownColour =
        colourType == 0 || colourType == 2 || colourType == 3 || colourType == 4 || colourType == 6;
    info.valid = info.width > 0 && info.height > 0 && knownDepth && knownColour && byteAt(bytes, 26) == 0 &&
                 byteAt(bytes, 27) == 0 && byteAt(bytes, 28) <= 1;
    return info;
}

bool AssetFiles::isMpegFrameHeader(std::string_view bytes) {
    if (bytes.size() < 4) return false;
    const unsigned b1 = byteAt(bytes, 1);
    const unsigned b2 = byteAt(bytes, 2);
    if (byteAt(bytes, 0) != 0xFF || (b1 & 0xE0) != 0xE0) return false;
    const unsigned version = (b1 >> 3) & 0x3;  // 1 is reserved
    const unsigned layer = (b1 >> 1) & 0x3;    // 0 is reserved
    const unsigned bitrate = (b2 >> 4) & 0xF;  // 15 is invalid
    const unsigned rate = (b2 >> 2) & 0x3;     // 3 is reserved
    return version != 1 && layer != 0 && bitrate != 15 && rate != 3;
}

bool AssetFiles::looksLikeMp3(std::string_view bytes) {
    if (bytes.size() >= 10 && bytes.substr(0, 3) == "ID3") {
        // The tag size is a 28-bit syncsafe integer after the 10-byte header.
        std::size_t size = 0;
        for (std::size_t i = 6; i < 10; ++i) {
            if (byteAt(bytes, i) & 0x80) return false;
            size = (size << 7) | byteAt(bytes, i);
        }
        const std::size_t audio = 10 + size;
        return audio < bytes.size() && isMpegFrameHeader(bytes.substr(audio));
    }
    return isMpegFrameHeader(bytes);
}
