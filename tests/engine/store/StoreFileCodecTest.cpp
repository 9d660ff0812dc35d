/*
 * Checks the text format of the store without touching a file: encode turns values into text and
 * decode turns text back into values. A text has a header line, one line for each entry and an end
 * line with the number of entries. Decoding has three outcomes: not ok, with no values, when the
 * header is wrong; ok with a list of problems when single lines are damaged; and clean.
 */
#include "engine/store/StoreFileCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace std::string_literals;

TEST(StoreFileCodec, EncodesReadableLinesInKeyOrder) {
    // The lines come out in byte order of the keys, where capitals sort before small letters:
    // MusicVolume, TotalScore, then isUserAgreed. The order in which they are given here does not
    // matter.
    StoredValues values{{"TotalScore", std::int32_t{10000}}, {"MusicVolume", 0.5f}, {"isUserAgreed", true}};
    EXPECT_EQ(StoreFileCodec::encode(values),
              "quillmoor-store 1\n"
              "float MusicVolume = 0.5\n"
              "int TotalScore = 10000\n"
              "bool isUserAgreed = true\n"
              "end 3\n");
}

TEST(StoreFileCodec, RoundTripsExtremeValuesExactly) {
    StoredValues values{
        {"minInt", std::numeric_limits<std::int32_t>::min()},
        {"maxInt", std::numeric_limits<std::int32_t>::max()},
        {"tinyFloat", std::numeric_limits<float>::denorm_min()},
        {"thirdFloat", 1.0f / 3.0f},
        {"bigDouble", std::numeric_limits<double>::max()},
        {"thirdDouble", 1.0 / 3.0},
        {"negativeZero", -0.0},
        {"infinity", std::numeric_limits<double>::infinity()},
    };
    auto parsed = StoreFileCodec::decode(StoreFileCodec::encode(values));
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.values, values);
    // -0.0 and 0.0 compare equal, so the comparison above would miss a lost sign.
    EXPECT_TRUE(std::signbit(std::get<double>(parsed.values.at("negativeZero"))));
}

TEST(StoreFileCodec, RoundTripsAwkwardKeys) {
    for (std::string key :
         {"with space", "a=b", "100%", "line\nbreak", "tab\there", "\xe9\x87\x91\xe5\xb8\x81", " = "}) {
        StoredValues values{{key, true}};
        std::string text = StoreFileCodec::encode(values);
        // The keys include the characters the format itself uses: the line end, the percent sign
        // of its escapes, and " = ", which is the separator between key and value.
        auto parsed = StoreFileCodec::decode(text);
        ASSERT_TRUE(parsed.ok) << key << ": " << parsed.error;
        EXPECT_EQ(parsed.values, values) << key;
        // Every entry stays on one line whatever the key holds.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << key;
    }
}

TEST(StoreFileCodec, AcceptsCommentsAndBlankLines) {
    // The end line says 1, so the comment and the blank line are not counted as entries.
    auto parsed = StoreFileCodec::decode("quillmoor-store 1\n# edited by hand\n\nint SignCount = 3\nend 1\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(std::get<std::int32_t>(parsed.values.at("SignCount")), 3);
}

TEST(StoreFileCodec, RejectsTextsThatAreNotStoreFiles) {
    // Another version number, a lone byte order mark, a blank line ahead of the header and a
    // missing header are all refused. The header must be the very first line.
    const char* notStoreFiles[] = {
        "",
        "garbage\n",
        "quillmoor-store 2\nend 0\n",
        "\xEF\xBB\xBF",
        "\nquillmoor-store 1\nend 0\n",
        "int a = 1\nend 1\n",
    };
    for (const char* text : notStoreFiles) {
        auto parsed = StoreFileCodec::decode(text);
        EXPECT_FALSE(parsed.ok) << "accepted: " << text;
        EXPECT_FALSE(parsed.error.empty());
        EXPECT_TRUE(parsed.values.empty());
    }
}

// Every damaged line is named and loses its own key only; "keep" stays readable beside it.
TEST(StoreFileCodec, ADamagedLineLosesOnlyItsKey) {
    struct Case {
        std::string text;
        std::string problemLine;  // the start of the first problem
        // False also where "a" never was in the text, or where it can still be read, as when it is
        // given twice.
        bool loses_a;             // the entry "a" cannot be read
    };
    const Case cases[] = {
        {"quillmoor-store 1\nint keep = 7\n", "line 2: no end line", false},  // cut after an entry
        {"quillmoor-store 1\nint keep = 7\nint a = 1\nend 3\n", "line 4: entry count", false},
        {"quillmoor-store 1\nint keep = 7\nint a = 1x\nend 2\n", "line 3: malformed", true},
        {"quillmoor-store 1\nint keep = 7\nint a = 99999999999\nend 2\n", "line 3: malformed", true},
        {"quillmoor-store 1\nint keep = 7\nint a = +1\nend 2\n", "line 3: malformed", true},
        {"quillmoor-store 1\nint keep = 7\nbool a = yes\nend 2\n", "line 3: malformed", true},
        {"quillmoor-store 1\nint keep = 7\nlong a = 1\nend 2\n", "line 3: malformed", true},
        {"quillmoor-store 1\nint keep = 7\nfloat a = \nend 2\n", "line 3: malformed", true},
        {"quillmoor-store 1\nint keep = 7\nint a=1\nend 2\n", "line 3: malformed", true},
        {"quillmoor-store 1\nint keep = 7\nint  = 1\nend 2\n", "line 3: malformed", true},
        {"quillmoor-store 1\nint keep = 7\nint a%4 = 1\nend 2\n", "line 3: malformed", true},
        {"quillmoor-store 1\nint keep = 7\nint a%zz = 1\nend 2\n", "line 3: malformed", true},
        {"quillmoor-store 1\nint keep = 7\nint a = 1\0\nend 2\n"s, "line 3: malformed", true},
        {"quillmoor-store 1\nint keep = 7\nint TotalSc", "line 3: malformed", false},
        {"quillmoor-store 1\nint keep = 7\nint a = 1\nint a = 2\nend 3\n", "line 4: key given twice", false},
        {"quillmoor-store 1\nint keep = 7\nend 1\nint a = 1\n", "line 4: text after the end", false},
    };
    for (const Case& c : cases) {
        auto parsed = StoreFileCodec::decode(c.text);
        // Damage to single lines leaves ok true; it shows in isClean and in the list of problems.
        ASSERT_TRUE(parsed.ok) << c.text << ": " << parsed.error;
        EXPECT_FALSE(parsed.isClean()) << "read as clean: " << c.text;
        ASSERT_FALSE(parsed.problems.empty()) << c.text;
        // rfind with position 0 tries only the start of the text, so 0 means that the problem
        // begins with the expected words. Further problems in the list are not compared.
        EXPECT_EQ(parsed.problems.front().rfind(c.problemLine, 0), 0u)
            << c.text << " -> " << parsed.problems.front();
        ASSERT_TRUE(parsed.values.contains("keep")) << c.text;
        EXPECT_EQ(std::get<std::int32_t>(parsed.values.at("keep")), 7);
        if (c.loses_a) {
            EXPECT_FALSE(parsed.values.contains("a")) << c.text;
        }
    }
}

TEST(StoreFileCodec, ALaterLineForTheSameKeyWins) {
    // Both lines for "a" count as entries, hence "end 2" for a single key.
    auto parsed = StoreFileCodec::decode("quillmoor-store 1\nint a = 1\nint a = 2\nend 2\n");
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(std::get<std::int32_t>(parsed.values.at("a")), 2);
}

// What a text editor does to a file is no damage.
TEST(StoreFileCodec, ReadsEditorLineEndsByteOrderMarkAndAMissingLastLineEndAsClean) {
    const StoredValues expected{{"TotalScore", std::int32_t{500}}, {"MusicVolume", 0.25f}};
    // The last text combines all three editor habits and adds a blank line, which with CR LF ends
    // holds a lone CR and must still count as blank.
    const char* texts[] = {
        "quillmoor-store 1\r\nint TotalScore = 500\r\nfloat MusicVolume = 0.25\r\nend 2\r\n",
        "\xEF\xBB\xBFquillmoor-store 1\nint TotalScore = 500\nfloat MusicVolume = 0.25\nend 2\n",
        "quillmoor-store 1\nint TotalScore = 500\nfloat MusicVolume = 0.25\nend 2",
        "\xEF\xBB\xBFquillmoor-store 1\r\nint TotalScore = 500\r\n\r\nfloat MusicVolume = 0.25\r\nend 2",
    };
    for (const char* text : texts) {
        auto parsed = StoreFileCodec::decode(text);
        EXPECT_TRUE(parsed.isClean())
            << text << ": " << parsed.error << (parsed.problems.empty() ? "" : parsed.problems.front());
        EXPECT_EQ(parsed.values, expected) << text;
    }
}
