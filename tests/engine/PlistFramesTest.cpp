// Sprite sheets: frames read from plist descriptions, cut from the sheet's texture.
#include <gtest/gtest.h>

#include "EngineTestBench.h"
#include "engine/EngineLog.h"
#include "engine/PlistParser.h"
#include "engine/Sprite.h"

namespace {

// Three frames, each for another case: a plain one; a rotated one trimmed from 34 by 66 to 30 by
// 60, with an offset; and one written with the other set of key names. A rectangle reads
// {{x,y},{width,height}}.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>game_start.png</key>
        <dict>
            <key>frame</key><string>{{2,4},{120,48}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{120,48}</string>
        </dict>
        <key>game_pass_tip.png</key>
        <dict>
            <key>frame</key><string>{{130,4},{30,60}}</string>
            <key>offset</key><string>{1,-2}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{34,66}</string>
        </dict>
        <!-- the newer key names -->
        <key>winner.png</key>
        <dict>
            <key>textureRect</key><string>{{0,100},{64,32}}</string>
            <key>spriteOffset</key><string>{0,0}</string>
            <key>textureRotated</key><false/>
            <key>spriteSourceSize</key><string>{64,32}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>game_widgets.png</string>
        <key>size</key><string>{256,256}</string>
    </dict>
</dict>
</plist>
)";

// Gives each test its own engine with the picture and its description on disk. Loading the sheet
// is left to the tests, since one of them wants the lookups to fail.
class PlistFrames : public ::testing::Test {
protected:
    void SetUp() override {
        // As large as the sheet's metadata says, so the frames lie inside the picture.
        bench.writePng("images/game_widgets.png", 256, 256);
        bench.writeFile("images/game_widgets.plist", kSheet);
    }
    SpriteFrameCache& frames() { return bench.engine().getSpriteFrameCache(); }
    EngineTestBench bench;
};

TEST_F(PlistFrames, EveryFrameOfTheSheetIsCutFromItsTexture) {
    // An ASSERT, because the lookups below would find nothing if the sheet did not load.
    ASSERT_TRUE(frames().addSpriteFramesWithFile("images/game_widgets.plist"));
    EXPECT_EQ(frames().getFrameCount(), 3u);
    SpriteFrame* start = frames().getSpriteFrameByName("game_start.png");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getRect(), Rect(2, 4, 120, 48));
    EXPECT_FALSE(start->isRotated());
    // The metadata holds only the file name; the folder comes from the path of the plist.
    EXPECT_EQ(start->getTexture()->getSourceName(), "images/game_widgets.png");

    SpriteFrame* tip = frames().getSpriteFrameByName("game_pass_tip.png");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isRotated());
    // The offset is kept beside the untrimmed size below, so that a trimmed frame can be placed
    // where it stood in the full picture.
    EXPECT_EQ(tip->getOffset(), Vec2(1, -2));
    EXPECT_EQ(tip->getOriginalSize(), Size(34, 66));

    SpriteFrame* winner = frames().getSpriteFrameByName("winner.png");
    ASSERT_NE(winner, nullptr);
    // The values under the newer key names must end up in the same fields as the older ones.
    EXPECT_EQ(winner->getRect(), Rect(0, 100, 64, 32));
}

TEST_F(PlistFrames, ASpriteFromAFrameTakesTheUntrimmedSize) {
    ASSERT_TRUE(frames().addSpriteFramesWithFile("images/game_widgets.plist"));
    auto sprite = Sprite::createWithSpriteFrameName("game_pass_tip.png");
    ASSERT_NE(sprite, nullptr);
    // The size before trimming, 34 by 66, not the 30 by 60 cut from the sheet. Layout therefore
    // does not depend on how much of the border was trimmed.
    EXPECT_EQ(sprite->getContentSize(), Size(34, 66));
    // Changes the frame of the existing sprite. The new frame was not trimmed, so its size is the
    // 120 by 48 of its rectangle.
    EXPECT_TRUE(sprite->setSpriteFrame("game_start.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(120, 48));
}

TEST_F(PlistFrames, MissingThingsGiveNullAndOneLogLine) {
    EngineLog::setQuiet(true);
    // The counter is shared by the whole program and may already hold warnings, so the test
    // compares a difference. It goes on counting while the log is quiet.
    const int before = EngineLog::getWarningCount();
    EXPECT_FALSE(frames().addSpriteFramesWithFile("images/absent.plist"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithFile("images/absent.png"), nullptr);
    // One for the sheet, one for the frame and two for the picture: 1 + 1 + 2 = 4. A further
    // warning on any of these paths changes the sum.
    EXPECT_EQ(EngineLog::getWarningCount() - before, 4)
        << "sheet; frame; texture by the backend and the cache";
    // The switch is global; left on, it would silence the tests that run after this one.
    EngineLog::setQuiet(false);
}

TEST_F(PlistFrames, FramesNameTheirTextureRelativeToTheSheet) {
    // This file exists only in the subfolder, so a name resolved against images/ would not find
    // it.
    bench.writePng("images/sub/hua.png", 32, 32);
    // The frame carries neither offset, rotation nor source size, so the reader has to manage
    // without them.
    const std::string sheet = R"(<plist><dict><key>frames</key><dict>
        <key>taohua1.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string></dict>
        </dict><key>metadata</key><dict><key>textureFileName</key><string>hua.png</string></dict></dict></plist>)";
    bench.writeFile("images/sub/hua.plist", sheet);
    ASSERT_TRUE(frames().addSpriteFramesWithFile("images/sub/hua.plist"));
    // With no source size given, the original size falls back to that of the frame, 16 by 16.
    EXPECT_EQ(frames().getSpriteFrameByName("taohua1.png")->getOriginalSize(), Size(16, 16));
}

TEST(PlistParsing, MalformedTextIsRefusedWithAMessage) {
    // In order: empty text, an element left open, a key without a value, a value without a key, a
    // string left open, an unknown element, and text without markup.
    const char* const broken[] = {
        "",
        "<plist>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>x</string></dict></plist>",
        "<plist><dict><key>a</key><string>unterminated</dict></plist>",
        "<plist><array><weird/></array></plist>",
        "not xml at all",
    };
    for (const char* text : broken) {
        // Declared inside the loop, so a message left by one text cannot make the check for the
        // next one pass.
        PlistValue value;
        std::string error;
        EXPECT_FALSE(PlistParser::parse(text, value, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// A parser that calls itself for each level would exhaust the stack on 10000 levels unless it
// bounds the depth. The input must come back as an ordinary failure.
TEST(PlistParsing, DeepNestingIsRefusedNotCrashed) {
    std::string deep = "<plist>";
    for (int i = 0; i < 10000; ++i) deep += "<array>";
    PlistValue value;
    std::string error;
    EXPECT_FALSE(PlistParser::parse(deep, value, error));
}

TEST(PlistParsing, ValuesEntitiesAndGeometryStrings) {
    PlistValue root;
    std::string error;
    ASSERT_TRUE(
        PlistParser::parse("<plist><dict><key>n</key><integer>-3</integer><key>r</key><real>2.5</real>"
                           "<key>s</key><string>a &amp; b &lt;c&gt;</string><key>t</key><true/>"
                           "<key>list</key><array><string>x</string><false/></array></dict></plist>",
                           root, error))
        << error;
    // Exact comparison is fine here, because -3 and 2.5 have exact binary representations.
    EXPECT_EQ(root.find("n")->asNumber(), -3.0);
    EXPECT_EQ(root.find("r")->asNumber(), 2.5);
    // The entities are decoded while parsing, so callers receive plain characters.
    EXPECT_EQ(root.find("s")->getText(), "a & b <c>");
    EXPECT_TRUE(root.find("t")->asBool());
    ASSERT_EQ(root.find("list")->getElements().size(), 2u);
    // A missing key gives null instead of an empty value, so a result of find() needs checking
    // wherever the key is not certain to exist.
    EXPECT_EQ(root.find("absent"), nullptr);

    Rect r;
    // Blanks after the commas are accepted.
    EXPECT_TRUE(PlistParser::parseRect("{{1, 2}, {3.5, 4}}", r));
    EXPECT_EQ(r, Rect(1, 2, 3.5f, 4));
    Vec2 p;
    // A point needs both numbers. Text that has the right braces but no numbers, as in the next
    // line, is refused too.
    EXPECT_FALSE(PlistParser::parsePoint("{1}", p));
    EXPECT_FALSE(PlistParser::parseRect("{{a,b},{c,d}}", r));
}

}  // namespace
