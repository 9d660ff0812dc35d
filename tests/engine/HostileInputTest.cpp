// Damaged sheet descriptions and picture headers are refused, never crash: every prefix and
// many byte-level mutations of a good file are fed to the readers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "EngineTestBench.h"
#include "engine/EngineLog.h"
#include "engine/PlistParser.h"
#include "engine/backend/headless/PngHeader.h"

namespace {

// Feeds damaged input to the sheet and picture readers and checks that they come back with an
// answer. The sheet below is the good starting point: it is cut short at every length, then
// changed at random places and loaded through the sprite frame cache. It describes one frame by
// "frame" with "rotated" and the other by "textureRect", so damage can reach both spellings. The
// PNG test instead breaks one chosen field at a time.
const std::string kGoodSheet = R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
<key>a.png</key><dict><key>frame</key><string>{{0,0},{10,10}}</string><key>rotated</key><true/></dict>
<key>b.png</key><dict><key>textureRect</key><string>{{10,0},{5,5}}</string></dict>
</dict>
<key>metadata</key><dict><key>textureFileName</key><string>s.png</string></dict>
</dict></plist>)";

// A fixed little generator, so every run mutates the same way.
struct Lcg {
    std::uint32_t state;
    // Unsigned arithmetic wraps at 32 bits, which is well defined. From seed 7 the first value is
    // 7 * 1664525 + 1013904223 = 1025555898; modulo 4 that is 2, so the first mutated sheet gets
    // three edits.
    std::uint32_t next() { return state = state * 1664525u + 1013904223u; }
};

TEST(HostileInput, EveryPrefixOfASheetIsHandled) {
    for (std::size_t n = 0; n < kGoodSheet.size(); ++n) {
        PlistValue value;
        std::string error;
        // The result is ignored on purpose: a prefix has only to be parsed without crashing or
        // hanging.
        PlistParser::parse(std::string_view(kGoodSheet).substr(0, n), value, error);
    }
    PlistValue value;
    std::string error;
    EXPECT_TRUE(PlistParser::parse(kGoodSheet, value, error)) << error;
}

TEST(HostileInput, MutatedSheetsLoadOrAreRefused) {
    EngineTestBench bench;
    // The picture must exist, so that a refusal comes from the damaged text and not from a missing
    // texture.
    bench.writePng("s.png", 16, 16);
    EngineLog::setQuiet(true);
    Lcg random{7};
    const char alphabet[] = "<>/{}, \"&;01a\n";
    const int rounds = EngineTestBench::scaled(2000);
    int accepted = 0, refused = 0;
    for (int round = 0; round < rounds; ++round) {
        std::string text = kGoodSheet;
        const int edits = 1 + static_cast<int>(random.next() % 4);
        for (int e = 0; e < edits; ++e) {
            // The text cannot run empty here: four edits remove at most 32 characters from a sheet
            // of several hundred.
            const std::size_t at = random.next() % text.size();
            switch (random.next() % 3) {
                case 0:
                    // The - 1 leaves out the terminating zero of the array.
                    text[at] = alphabet[random.next() % (sizeof alphabet - 1)];
                    break;
                case 1:
                    text.erase(at, 1 + random.next() % 8);
                    break;
                default:
                    text.insert(at, 1, alphabet[random.next() % (sizeof alphabet - 1)]);
                    break;
            }
        }
        SpriteFrameCache& frames = bench.engine().getSpriteFrameCache();
        // Without this, a.png from an earlier round could pass for a frame of the current sheet.
        frames.removeAllSpriteFrames();
        if (frames.addSpriteFramesWithText(text, "", "s.png")) {
            ++accepted;
            // What was accepted is usable.
            if (frames.hasSpriteFrame("a.png")) {
                EXPECT_NE(frames.getSpriteFrameByName("a.png")->getTexture(), nullptr);
            }
        } else {
            ++refused;
        }
    }
    EngineLog::setQuiet(false);
    EXPECT_GT(accepted, 0) << "harmless edits still load";
    EXPECT_GT(refused, 0) << "damaging edits are refused";
}

TEST(HostileInput, DamagedPngHeadersAreRefused) {
    // The explicit length keeps the embedded zeros. Width sits in bytes 16 to 19 and height in 20
    // to 23, high byte first: 0x60 is 96 and 0x74 is 116.
    std::string good("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x60\0\0\0\x74", 24);
    Size size;
    ASSERT_TRUE(PngHeader::readSizeFromBytes(good, size));
    EXPECT_EQ(size, Size(96, 116));
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(PngHeader::readSizeFromBytes(good.substr(0, n), size));
    std::string zeroWidth = good;
    // Byte 19 is the one non-zero byte of the width.
    zeroWidth[19] = 0;
    EXPECT_FALSE(PngHeader::readSizeFromBytes(zeroWidth, size));
    std::string huge = good;
    // Setting the top byte makes the width 0xff000060, over four billion.
    huge[16] = '\xff';
    EXPECT_FALSE(PngHeader::readSizeFromBytes(huge, size));
    std::string otherChunk = good;
    otherChunk[12] = 'X';
    EXPECT_FALSE(PngHeader::readSizeFromBytes(otherChunk, size));
}

}  // namespace
