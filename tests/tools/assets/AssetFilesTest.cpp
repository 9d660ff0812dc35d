/*
 * Tests the byte checks on small inputs built in memory, so no asset file is needed. pngHeader and
 * mpeg2Frames build sound data, and the tests then damage one part at a time to show which check
 * refuses it. The tables carry a label or a byte count that is printed when a case fails.
 */
#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds exactly the 33 bytes inspectPng asks for at least: signature 8, length and type 8, IHDR
// data 13, CRC 4. The defaults are a depth and colour type that it accepts.
std::string pngHeader(std::uint32_t width, std::uint32_t height, unsigned depth = 8, unsigned colour = 6) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    auto put32 = [&](std::uint32_t v) {
        // Most significant byte first, so 96 is written as 00 00 00 60.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
    };
    put32(13);
    bytes += "IHDR";
    put32(width);
    put32(height);
    bytes += static_cast<char>(depth);
    bytes += static_cast<char>(colour);
    // Compression, filter and interlace, all zero.
    bytes += std::string(3, '\0');
    bytes += std::string(4, '\0');  // CRC: not checked
    return bytes;
}

struct PngCase {
    const char* what;
    std::string bytes;
    bool valid;
};

TEST(AssetFiles, InspectPngAcceptsOnlySignatureAndSoundHeader) {
    const std::string good = pngHeader(96, 116);
    std::string badSignature = good;
    badSignature[1] = 'Q';
    std::string wrongChunk = good;
    wrongChunk[12] = 'X';
    const PngCase cases[] = {
        {"well formed", good, true},
        {"palette picture", pngHeader(4, 4, 8, 3), true},
        {"empty", "", false},
        {"truncated header", good.substr(0, 20), false},
        {"wrong signature", badSignature, false},
        {"first chunk not IHDR", wrongChunk, false},
        {"zero width", pngHeader(0, 10), false},
        {"depth 7", pngHeader(10, 10, 7), false},
        {"colour type 5", pngHeader(10, 10, 8, 5), false},
    };
    for (const auto& c : cases) EXPECT_EQ(AssetFiles::inspectPng(c.bytes).valid, c.valid) << c.what;
    const PngInfo info = AssetFiles::inspectPng(good);
    EXPECT_EQ(info.width, 96u);
    EXPECT_EQ(info.height, 116u);
}

struct Mp3Case {
    const char* what;
    std::string bytes;
    bool valid;
};

TEST(AssetFiles, LooksLikeMp3NeedsAFrameHeaderOrAnId3TagBeforeOne) {
    const std::string frame("\xFF\xFB\x50\xC4", 4);  // MPEG-1 layer III, 64 kbit/s, 44.1 kHz
    // The size field says 2, which covers the "xx", so audio is expected at offset 12. The
    // explicit length keeps the zero bytes, at which a plain C string would end.
    const std::string id3("ID3\x04\x00\x00\x00\x00\x00\x02xx", 12);
    const Mp3Case cases[] = {
        {"bare frame", frame, true},
        {"MPEG-2 frame", std::string("\xFF\xF3\x40\xC4", 4), true},
        {"tag then frame", id3 + frame, true},
        {"tag with nothing after", id3, false},
        {"tag then garbage", id3 + "RIFF", false},
        {"tag size not syncsafe", std::string("ID3\x04\x00\x00\x00\x00\x80\x02", 10) + frame, false},
        {"wave file", std::string("RIFF\x24\x00\x00\x00WAVE", 12), false},
        {"reserved layer", std::string("\xFF\xF9\x50\xC4", 4), false},
        {"bad bitrate", std::string("\xFF\xFB\xF0\xC4", 4), false},
        {"reserved sample rate", std::string("\xFF\xFB\x5C\xC4", 4), false},
        {"too short", std::string("\xFF\xFB", 2), false},
    };
    // In the reserved cases one field is at fault: 0xF9 has layer 0, 0xF0 has bitrate index 15 and
    // 0x5C has sample rate index 3.
    for (const auto& c : cases) EXPECT_EQ(AssetFiles::looksLikeMp3(c.bytes), c.valid) << c.what;
}

// count frames of MPEG-2 layer III at 32 kbit/s and 22.05 kHz: 104 bytes and 576 samples each.
std::string mpeg2Frames(int count) {
    std::string frame("\xFF\xF3\x40\xC4", 4);
    // Only the header is examined, so zero bytes can stand for the audio data.
    frame.resize(104, '\0');
    std::string out;
    for (int i = 0; i < count; ++i) out += frame;
    return out;
}

TEST(AssetFiles, Mp3DurationAddsUpTheFrames) {
    const double frameSeconds = 576.0 / 22050.0;
    // value_or(-1) turns a refused stream into a number far from the expected one, so the test
    // fails without reading an empty optional.
    EXPECT_NEAR(AssetFiles::mp3Duration(mpeg2Frames(10)).value_or(-1), 10 * frameSeconds, 1e-9);
    const std::string id3("ID3\x04\x00\x00\x00\x00\x00\x02xx", 12);
    // Covers both tags at once: the walk must start after the 12 tag bytes and stop at "TAG"
    // without counting it.
    EXPECT_NEAR(AssetFiles::mp3Duration(id3 + mpeg2Frames(3) + "TAG trailer").value_or(-1), 3 * frameSeconds,
                1e-9);
    // MPEG-1 layer III at 128 kbit/s and 44.1 kHz: 417 bytes without padding.
    std::string v1("\xFF\xFB\x90\xC4", 4);
    // 144 * 128 * 1000 / 44100 is 417.96, cut down to 417. A wrong length would make the walk miss
    // the second header.
    v1.resize(417, '\0');
    EXPECT_NEAR(AssetFiles::mp3Duration(v1 + v1).value_or(-1), 2 * 1152.0 / 44100.0, 1e-9);
}

TEST(AssetFiles, Mp3DurationRefusesBrokenStreams) {
    std::string layer2("\xFF\xFD\x40\xC4", 4);
    layer2.resize(104, '\0');
    // A single bad frame refuses the stream, even when sound frames came before it: no partial
    // duration is returned.
    const std::string cases[] = {
        "",
        mpeg2Frames(4).substr(0, 4 * 104 - 10),                       // last frame cut short
        mpeg2Frames(2) + "junk",                                      // garbage after the frames
        layer2,                                                       // not layer III
        std::string("\xFF\xF3\x00\xC4", 4) + std::string(100, '\0'),  // free-format bitrate
    };
    for (const auto& bytes : cases) EXPECT_FALSE(AssetFiles::mp3Duration(bytes).has_value()) << bytes.size();
}

TEST(AssetFiles, ReadFileGivesNothingForAMissingFile) {
    EXPECT_FALSE(AssetFiles::readFile("/nonexistent/quillmoor/asset.png").has_value());
}

}  // namespace
