/*
 * Checks how text is cut into units that may not be broken, and how runs of such units are set
 * into lines. Texts and fonts are parallel lists, and each resulting piece names its run by index,
 * so a run that wraps yields several pieces. Boxes count y up from the bottom of the whole block,
 * so the first line has the highest y. A wrap width of 0 leaves only newlines to break lines. A
 * fake measure keeps the widths easy to add up by hand.
 */
#include "engine/widgets/RichTextLayout.h"

#include <gtest/gtest.h>

namespace {

// Every byte of an ASCII character is 10 points wide per 10 points of font size; a CJK
// character (three bytes) is one font size wide. Heights are the font size.
Size fakeMeasure(const RichTextFont& font, std::string_view text) {
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // In UTF-8 a lead byte of 0xE0 or more opens a sequence of at least three bytes. The step
        // of 3 fits the CJK characters and marks used here; texts for this measure should hold
        // only those and ASCII.
        if (c >= 0xE0) {
            width += font.fontSize;
            i += 3;
        } else {
            width += font.fontSize;
            i += 1;
        }
    }
    return Size(width, font.fontSize);
}

const RichTextFont kSmall{"Arial", 10.0f};
const RichTextFont kLarge{"Arial", 20.0f};

TEST(RichTextLayout, SplitsIntoWordsCjkCharactersAndLineBreaks) {
    // A space stays at the end of the word before it, a newline is a unit of its own, and each CJK
    // character may be parted from the next, while a Latin word may not.
    const std::vector<std::string> expected = {"ab ", "cd", "\n", "用", "户", "x"};
    EXPECT_EQ(RichTextLayout::splitIntoBreakUnits("ab cd\n用户x"), expected);
    EXPECT_TRUE(RichTextLayout::splitIntoBreakUnits("").empty());
    EXPECT_EQ(RichTextLayout::splitIntoBreakUnits("  a"), (std::vector<std::string>{"  ", "a"}));
}

// Chinese line breaking: a closing mark never starts a line, an opening mark never ends one.
TEST(RichTextLayout, MarksStayWithTheirCharacters) {
    struct Case {
        const char* text;
        std::vector<std::string> units;
    };
    // A closing mark joins the unit before it and an opening mark the unit after it, so "户》" and
    // "《用" each move as one. A newline, like a space, gives a mark nothing to join.
    const Case cases[] = {
        {"道具。", {"道", "具。"}},
        {"用户，好！", {"用", "户，", "好！"}},
        {"读《用户》", {"读", "《用", "户》"}},
        {"快!", {"快!"}},
        {"a 。", {"a ", "。"}},  // after a space a mark has nothing to hold on to
        {"。\n。", {"。", "\n", "。"}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichTextLayout::splitIntoBreakUnits(c.text), c.units) << c.text;
}

TEST(RichTextLayout, AClosingMarkTakesItsCharacterToTheNextLine) {
    // Four characters fit a line; the fifth, "。", may not start the next one alone.
    const auto result = RichTextLayout::layOut({"一二三四。"}, {kSmall}, 45.0f, TextAlign::Left, fakeMeasure);
    // The units are 一, 二, 三 and "四。", the last 20 wide. After three characters the line is at 30,
    // and 30 + 20 = 50 passes 45, so both go down together.
    ASSERT_EQ(result.lineCount, 2);
    ASSERT_EQ(result.pieces.size(), 2u);
    EXPECT_EQ(result.pieces[0].text, "一二三");
    EXPECT_EQ(result.pieces[1].text, "四。");
}

TEST(RichTextLayout, RunsStandSideBySideOnOneLine) {
    const auto result = RichTextLayout::layOut({"ab", "《用户》", "c"}, {kSmall, kSmall, kSmall}, 0.0f,
                                               TextAlign::Left, fakeMeasure);
    ASSERT_EQ(result.pieces.size(), 3u);
    EXPECT_EQ(result.lineCount, 1);
    EXPECT_EQ(result.pieces[0].box, Rect(0, 0, 20, 10));
    EXPECT_EQ(result.pieces[1].box, Rect(20, 0, 40, 10));
    EXPECT_EQ(result.pieces[1].text, "《用户》");
    EXPECT_EQ(result.pieces[2].box, Rect(60, 0, 10, 10));
    // Without a wrap width the block is as wide as its content: 20 + 40 + 10.
    EXPECT_EQ(result.size, Size(70, 10));
}

TEST(RichTextLayout, WrapsBeforeTheUnitThatWouldPassTheWidth) {
    // 10 CJK characters at 10 points in a 45-point box: lines of 4, 4 and 2.
    const auto result =
        RichTextLayout::layOut({"一二三四五六七八九十"}, {kSmall}, 45.0f, TextAlign::Left, fakeMeasure);
    ASSERT_EQ(result.lineCount, 3);
    ASSERT_EQ(result.pieces.size(), 3u);
    EXPECT_EQ(result.pieces[0].text, "一二三四");
    // A fifth character would bring the line to 50, past 45. The first of three lines stands above
    // two others of 10, hence y 20.
    EXPECT_EQ(result.pieces[0].box, Rect(0, 20, 40, 10));
    EXPECT_EQ(result.pieces[2].text, "九十");
    EXPECT_EQ(result.pieces[2].box, Rect(0, 0, 20, 10));
    // With a wrap width the block reports that width, 45, and not the 40 of its longest line.
    EXPECT_EQ(result.size, Size(45, 30));
}

TEST(RichTextLayout, ALinkRunCanWrapAcrossLinesAsTwoPieces) {
    const auto result =
        RichTextLayout::layOut({"一二三", "四五六"}, {kSmall, kSmall}, 50.0f, TextAlign::Left, fakeMeasure);
    // 一二三 takes 30 and 四五 brings the line to exactly 50, which still fits; only 六 moves down. Both
    // parts of the second run keep run index 1, so a link can be recognised on either line.
    ASSERT_EQ(result.pieces.size(), 3u);
    EXPECT_EQ(result.pieces[1].runIndex, 1u);
    EXPECT_EQ(result.pieces[1].text, "四五");
    EXPECT_EQ(result.pieces[2].runIndex, 1u);
    EXPECT_EQ(result.pieces[2].text, "六");
    EXPECT_EQ(result.pieces[2].box.origin, Vec2(0, 0));
}

TEST(RichTextLayout, LongWordIsBrokenBetweenCharacters) {
    const auto result = RichTextLayout::layOut({"abcdefg"}, {kSmall}, 30.0f, TextAlign::Left, fakeMeasure);
    // The word is a single unit 70 wide, more than a whole line, so it falls back to breaks of
    // three characters: abc, def, g.
    ASSERT_EQ(result.lineCount, 3);
    EXPECT_EQ(result.pieces[0].text, "abc");
    EXPECT_EQ(result.pieces[2].text, "g");
}

TEST(RichTextLayout, NewlinesBreakAndEmptyLinesKeepTheirHeight) {
    const auto result = RichTextLayout::layOut({"a\n\nb"}, {kSmall}, 0.0f, TextAlign::Left, fakeMeasure);
    EXPECT_EQ(result.lineCount, 3);
    EXPECT_FLOAT_EQ(result.size.height, 30.0f);
    // The empty middle line yields no piece, yet its 10 points push "a" up to y 20.
    ASSERT_EQ(result.pieces.size(), 2u);
    EXPECT_FLOAT_EQ(result.pieces[0].box.origin.y, 20.0f);
    EXPECT_FLOAT_EQ(result.pieces[1].box.origin.y, 0.0f);
}

TEST(RichTextLayout, LineTakesTheHeightOfItsTallestRun) {
    const auto result =
        RichTextLayout::layOut({"a", "b"}, {kSmall, kLarge}, 0.0f, TextAlign::Left, fakeMeasure);
    // The widths add up to 10 + 20, and the small run rests on the bottom of the 20-high line.
    EXPECT_EQ(result.size, Size(30, 20));
    EXPECT_FLOAT_EQ(result.pieces[0].box.origin.y, 0.0f);
}

TEST(RichTextLayout, LinesAreAlignedInsideTheBox) {
    struct Case {
        TextAlign align;
        float secondLineX;
    };
    for (const Case& c :
         {Case{TextAlign::Left, 0.0f}, Case{TextAlign::Center, 10.0f}, Case{TextAlign::Right, 20.0f}}) {
        const auto result = RichTextLayout::layOut({"一二三四五六"}, {kSmall}, 40.0f, c.align, fakeMeasure);
        ASSERT_EQ(result.pieces.size(), 2u);
        // Four characters fill the first line of 40. The second is 20 wide, leaving 20 free: none
        // of it goes before the text on the left, half when centred, all on the right.
        EXPECT_FLOAT_EQ(result.pieces[1].box.origin.x, c.secondLineX);
    }
}

TEST(RichTextLayout, EmptyInputOrMissingMeasureGivesNothing) {
    EXPECT_EQ(RichTextLayout::layOut({}, {}, 0.0f, TextAlign::Left, fakeMeasure).lineCount, 0);
    EXPECT_TRUE(RichTextLayout::layOut({"a"}, {kSmall}, 0.0f, TextAlign::Left, {}).pieces.empty());
    // A run without a font is ignored rather than read past the end.
    EXPECT_TRUE(RichTextLayout::layOut({"a"}, {}, 0.0f, TextAlign::Left, fakeMeasure).pieces.empty());
}

}  // namespace
