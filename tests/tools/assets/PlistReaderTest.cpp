/*
 * Exercises PlistReader from outside through its three static functions. One sheet is parsed and
 * its tree walked with find, a table of malformed documents must each give no value and a message,
 * and the brace notation is tried with good and bad text.
 */
#include "PlistReader.h"

#include <gtest/gtest.h>

namespace {

// Covers the declaration and doctype skipped before the root, an entity inside a key, empty
// elements, and a final newline that must not count as text after the root.
constexpr const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>a&amp;b.png</key>
        <dict>
            <key>frame</key><string>{{2,4},{30,40}}</string>
            <key>rotated</key><false/>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>list</key><array><true/><string/></array>
    </dict>
</dict>
</plist>
)";

TEST(PlistReader, ReadsNestedDictsArraysAndScalars) {
    std::string error;
    auto root = PlistReader::parse(kSheet, &error);
    ASSERT_TRUE(root.has_value()) << error;
    // The key is looked up in decoded form: "a&amp;b.png" in the sheet becomes "a&b.png".
    const PlistValue* frame = root->find("frames")->find("a&b.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->find("frame")->text, "{{2,4},{30,40}}");
    EXPECT_EQ(frame->find("rotated")->kind, PlistValue::Kind::Bool);
    EXPECT_FALSE(frame->find("rotated")->flag);
    const PlistValue* metadata = root->find("metadata");
    EXPECT_EQ(metadata->find("format")->text, "2");
    ASSERT_EQ(metadata->find("list")->array.size(), 2u);
    EXPECT_TRUE(metadata->find("list")->array[0].flag);
    EXPECT_EQ(metadata->find("missing"), nullptr);
}

TEST(PlistReader, RefusesMalformedText) {
    // Each entry breaks one rule, such as a key without a value, a repeated key, an entity outside
    // the five known ones, or a second element after the root.
    const char* cases[] = {
        "",
        "<dict></dict>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><key>a</key><string>x</string><key>a</key><string>y</string></dict></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><string>&nbsp;</string></plist>",
        "<plist><string>open</plist>",
        "<plist><date>2020</date></plist>",
        "<plist><dict></dict></plist><plist/>",
        "<plist/>",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(PlistReader::parse(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(PlistReader, ParsesRectanglesAndSizes) {
    auto rect = PlistReader::parseRect("{{12,34},{56,78}}");
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(rect->x, 12);
    EXPECT_EQ(rect->y, 34);
    EXPECT_EQ(rect->width, 56);
    EXPECT_EQ(rect->height, 78);
    EXPECT_EQ(PlistReader::parseSize("{854,480}"), std::make_pair(854, 480));
    // "{{1,2},{3,4}" does hold four numbers but ends at depth 1, so the brace balance refuses it;
    // "{{1,2},{3}}" balances but holds three.
    for (const char* bad : {"", "{1,2}", "{{1,2},{3}}", "{{1,2},{3,4}", "{{a,2},{3,4}}"})
        EXPECT_FALSE(PlistReader::parseRect(bad).has_value()) << bad;
    // "1,2" passes the count and the balance, and only the check for an opening brace refuses it.
    for (const char* bad : {"", "1,2", "{1}", "{1,2,3}", "{1,x}"})
        EXPECT_FALSE(PlistReader::parseSize(bad).has_value()) << bad;
}

}  // namespace
