/*
 * Checks JSON parsing and writing without running any tool. Parsing is tested on values of every
 * kind, on escapes, on malformed text and on configurable limits. Writing is tested on exact text,
 * and then by feeding written text back to the parser. A parse result carries ok, a value and an
 * error, so tests assert ok before they use the value.
 */
#include <gtest/gtest.h>

#include <string>

#include "JsonReader.h"
#include "JsonWriter.h"

namespace {

TEST(JsonReaderTest, ParsesEveryKind) {
    // The blanks around the object belong to the test: outer white space is accepted. 3e2 must
    // come back as 300.
    const auto result = JsonReader::parse(R"( {"a": [1, -2.5, 3e2, true, false, null], "b": {"c": "d"}} )");
    ASSERT_TRUE(result.ok) << result.error;
    const JsonValue& a = *result.value.find("a");
    ASSERT_TRUE(a.isArray());
    ASSERT_EQ(a.asArray().size(), 6u);
    EXPECT_EQ(a.asArray()[0].asNumber(), 1.0);
    EXPECT_EQ(a.asArray()[1].asNumber(), -2.5);
    EXPECT_EQ(a.asArray()[2].asNumber(), 300.0);
    EXPECT_TRUE(a.asArray()[3].asBool());
    EXPECT_TRUE(a.asArray()[4].isBool());
    EXPECT_TRUE(a.asArray()[5].isNull());
    EXPECT_EQ(result.value.find("b")->find("c")->asString(), "d");
    // A missing name gives a null pointer, not an error.
    EXPECT_EQ(result.value.find("zzz"), nullptr);
}

TEST(JsonReaderTest, DecodesEscapesAndSurrogatePairs) {
    const auto result = JsonReader::parse(R"("q\"b\\s\/n\n\t\u00e9\ud83d\ude00")");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.value.asString(), "q\"b\\s/n\n\t\xc3\xa9\xf0\x9f\x98\x80");
}

// Besides broken syntax, the rows cover lone or mismatched surrogates, a raw tab inside a string,
// and bad UTF-8: a stray ff, the overlong c0 af, an encoded surrogate ed a0 80 and the cut-off e2
// 82. 1e400 is valid grammar but too large for a double.
TEST(JsonReaderTest, RefusesMalformedInput) {
    for (const std::string text : {
             "",
             "   ",
             "{",
             "[1,]",
             "[1 2]",
             "{\"a\" 1}",
             "{\"a\": 1,}",
             "{1: 2}",
             "01",
             "1.",
             "-",
             "+1",
             ".5",
             "1e",
             "tru",
             "nul",
             "\"abc",
             "\"a\\x\"",
             "\"\\u12\"",
             "\"\\ud800\"",
             "\"\\udc00\"",
             "\"\\ud800\\u0041\"",
             "\"tab\there\"",
             "\"\xff\"",
             "\"\xc0\xaf\"",
             "\"\xed\xa0\x80\"",
             "\"\xe2\x82\"",
             "[1] [2]",
             "{\"a\": 1, \"a\": 2}",
             "1e400",
             "NaN",
         }) {
        const auto result = JsonReader::parse(text);
        EXPECT_FALSE(result.ok) << "accepted: " << text;
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(JsonReaderTest, EnforcesLimits) {
    JsonReader::Limits limits;
    limits.maxDepth = 3;
    limits.maxValues = 10;
    limits.maxBytes = 100;
    // Three nested arrays fit a maxDepth of 3, so the number inside adds no level. The fourth
    // array is refused, as are eleven numbers against maxValues 10 and 102 bytes against maxBytes
    // 100.
    EXPECT_TRUE(JsonReader::parse("[[[1]]]", limits).ok);
    EXPECT_FALSE(JsonReader::parse("[[[[1]]]]", limits).ok);
    EXPECT_FALSE(JsonReader::parse("[1,2,3,4,5,6,7,8,9,10,11]", limits).ok);
    EXPECT_FALSE(JsonReader::parse(std::string(101, ' ') + "1", limits).ok);
    // Default limits hold against deep nesting without recursing into it.
    EXPECT_FALSE(JsonReader::parse(std::string(1000000, '[')).ok);
}

// An object as wide as the value limit allows: every member kept in order, and a repeated name
// found wherever it sits (also among names that share a long prefix).
TEST(JsonReaderTest, WideObjectKeepsEveryMemberAndFindsADuplicate) {
    constexpr int kMembers = 19990;
    const auto memberName = [](int i) { return "member-with-a-long-shared-prefix-" + std::to_string(i); };
    // The text stays without its closing brace, so the loop further down can append one more
    // member to it.
    std::string text = "{";
    for (int i = 0; i < kMembers; ++i) {
        if (i > 0) text += ',';
        text += '"' + memberName(i) + "\": " + std::to_string(i);
    }
    const auto wide = JsonReader::parse(text + "}");
    ASSERT_TRUE(wide.ok) << wide.error;
    const JsonValue::Object& members = wide.value.asObject();
    ASSERT_EQ(members.size(), static_cast<size_t>(kMembers));
    // Steps of 997 sample 21 members, from 0 to 19940, each expected at its own index.
    for (int i = 0; i < kMembers; i += 997) {
        EXPECT_EQ(members[static_cast<size_t>(i)].first, memberName(i));
        EXPECT_EQ(members[static_cast<size_t>(i)].second.asNumber(), i);
    }

    // Repeats the first, a middle (9995) and the last name. The message is checked as well, so
    // that a refusal for some other reason, such as a limit, doesn't pass.
    for (const int repeated : {0, kMembers / 2, kMembers - 1}) {
        const auto duplicate = JsonReader::parse(text + ",\"" + memberName(repeated) + "\": 1}");
        EXPECT_FALSE(duplicate.ok) << repeated;
        EXPECT_NE(duplicate.error.find("duplicate member name"), std::string::npos) << duplicate.error;
    }
    // The same name in two different objects is no duplicate.
    EXPECT_TRUE(JsonReader::parse(R"({"a": {"a": 1}, "b": {"a": 2}})").ok);
}

TEST(JsonWriterTest, WritesOnOneLineWithEscapes) {
    JsonValue value = JsonValue::makeObject();
    value.set("ok", JsonValue::makeBool(true));
    value.set("n", JsonValue::makeNumber(65535));
    value.set("half", JsonValue::makeNumber(0.5));
    value.set("s", JsonValue::makeString("a\"b\\c\nd\x01"));
    JsonValue list = JsonValue::makeArray();
    list.push(JsonValue::makeString("BJ=4"));
    list.push(JsonValue::makeNull());
    value.set("list", list);
    EXPECT_EQ(JsonWriter::write(value),
              R"({"ok": true, "n": 65535, "half": 0.5, "s": "a\"b\\c\nd\u0001", "list": ["BJ=4", null]})");
}

TEST(JsonWriterTest, InvalidUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(JsonWriter::quote("a\xff"
                                "b\xc3\xa9"),
              "\"a\\ufffdb\xc3\xa9\"");
    // An encoded surrogate and a code point above U+10FFFF: whatever quote makes of them, the
    // reader must accept.
    EXPECT_TRUE(JsonReader::parse(JsonWriter::quote("\xed\xa0\x80\xf4\x90\x80\x80")).ok);
}

TEST(JsonWriterTest, RoundTrips) {
    const std::string text = R"({"a": [1, 2.25, "x\u00e9"], "b": {"c": false, "d": null}})";
    const auto parsed = JsonReader::parse(text);
    ASSERT_TRUE(parsed.ok);
    const auto again = JsonReader::parse(JsonWriter::write(parsed.value));
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(JsonWriter::write(again.value), JsonWriter::write(parsed.value));
}

}  // namespace
