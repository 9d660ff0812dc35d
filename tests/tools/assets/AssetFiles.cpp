/*
 * Checks asset files by their raw bytes alone. The PNG check reads fixed offsets of the first
 * chunk. The MP3 checks share two steps: audioStart finds where an ID3v2 tag ends, and
 * isMpegFrameHeader judges the four bytes found there. looksLikeMp3 stops after that one header,
 * while mp3Duration goes on from frame to frame to the end. No state is kept between calls, and
 * bad input comes back as an invalid result, false or nothing.
 */
#include "AssetFiles.h"

#include <fstream>
#include <sstream>

namespace {

// Callers must make sure that at + 4 lies within bytes, since the indexing is unchecked. The bytes
// 00 00 00 60 give 96.
std::uint32_t readBigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The cast matters where plain char is signed: 0xFF would otherwise become -1 and never equal
// 0xFF.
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
    // Width and height are filled in even when this comes out false, so callers must look at valid
    // first.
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

namespace {

// Where the audio starts: after an ID3v2 tag if there is one, whose size is a 28-bit syncsafe
// integer after its 10-byte header. Nothing when the tag is malformed.
std::optional<std::size_t> audioStart(std::string_view bytes) {
    // An untagged stream starts at 0, which is different from the empty result for a malformed
    // tag.
    if (bytes.size() < 10 || bytes.substr(0, 3) != "ID3") return 0;
    std::size_t size = 0;
    for (std::size_t i = 6; i < 10; ++i) {
        if (byteAt(bytes, i) & 0x80) return std::nullopt;
        // Each size byte carries seven bits, so 00 00 02 01 gives 2 * 128 + 1 = 257.
        size = (size << 7) | byteAt(bytes, i);
    }
    return 10 + size;
}

}  // namespace

bool AssetFiles::looksLikeMp3(std::string_view bytes) {
    auto start = audioStart(bytes);
    // The bounds test must come before substr, which throws when a tag claims more bytes than
    // there are.
    return start && *start < bytes.size() && isMpegFrameHeader(bytes.substr(*start));
}

std::optional<double> AssetFiles::mp3Duration(std::string_view bytes) {
    static constexpr int kBitrateV1[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                           112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr int kBitrateV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static constexpr int kRates[3][3] = {{11025, 12000, 8000}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    auto start = audioStart(bytes);
    if (!start) return std::nullopt;
    std::size_t at = *start;
    double seconds = 0;
    int frames = 0;
    while (at < bytes.size()) {
        std::string_view rest = bytes.substr(at);
        if (rest.size() >= 3 && rest.substr(0, 3) == "TAG") break;  // ID3v1 trailer
        if (!isMpegFrameHeader(rest)) return std::nullopt;
        const unsigned b1 = byteAt(rest, 1);
        const unsigned b2 = byteAt(rest, 2);
        const unsigned version = (b1 >> 3) & 0x3;         // 0: 2.5, 2: 2, 3: 1
        if (((b1 >> 1) & 0x3) != 1) return std::nullopt;  // layer III only
        const bool mpeg1 = version == 3;
        const int kbps = (mpeg1 ? kBitrateV1 : kBitrateV2)[(b2 >> 4) & 0xF];
        // isMpegFrameHeader has already refused rate index 3, so the column stays within 0 to 2.
        const int rate = kRates[version == 0 ? 0 : version == 2 ? 1 : 2][(b2 >> 2) & 0x3];
        if (kbps == 0) return std::nullopt;  // free format is not used here
        const int samples = mpeg1 ? 1152 : 576;
        // Integer division drops the fraction: 576 / 8 * 32 * 1000 / 22050 gives 104 bytes, plus
        // one when the padding bit is set.
        const std::size_t length =
            static_cast<std::size_t>(samples / 8 * kbps * 1000 / rate) + ((b2 >> 1) & 0x1);
        // A minimum length keeps the walk moving forward, and a frame cut off by the end of the
        // data refuses the whole stream.
        if (length < 4 || at + length > bytes.size()) return std::nullopt;
        seconds += static_cast<double>(samples) / rate;
        at += length;
        ++frames;
    }
    // Reached with no frames when the data is empty, holds only tags, or the ID3v2 size points
    // past the end.
    if (frames == 0) return std::nullopt;
    return seconds;
}
