#include "engine/store/StoreFileCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(StoreFileCodec, EncodesReadableLinesInKeyOrder) {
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
    EXPECT_TRUE(std::signbit(std::get<double>(parsed.values.at("negativeZero"))));
}

TEST(StoreFileCodec, RoundTripsAwkwardKeys) {
    for (std::string key :
         {"with space", "a=b", "100%", "line\nbreak", "tab\there", "\xe9\x87\x91\xe5\xb8\x81", " = "}) {
        StoredValues values{{key, true}};
        std::string text = StoreFileCodec::encode(values);
        auto parsed = StoreFileCodec::decode(text);
        ASSERT_TRUE(parsed.ok) << key << ": " << parsed.error;
        EXPECT_EQ(parsed.values, values) << key;
        // Every entry stays on one line whatever the key holds.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << key;
    }
}

TEST(StoreFileCodec, AcceptsCommentsAndBlankLines) {
    auto parsed = StoreFileCodec::decode("quillmoor-store 1\n# edited by hand\n\nint SignCount = 3\nend 1\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(std::get<std::int32_t>(parsed.values.at("SignCount")), 3);
}

TEST(StoreFileCodec, RejectsDamagedTexts) {
    const char* damaged[] = {
        "",
        "garbage\n",
        "quillmoor-store 2\nend 0\n",
        "quillmoor-store 1\n",                    // no end line
        "quillmoor-store 1\nint a = 1\nend 1",    // cut before the last line end
        "quillmoor-store 1\nint a = 1\nend 2\n",  // count does not match
        "quillmoor-store 1\nint a = 1\n",         // cut after an entry
        "quillmoor-store 1\nint a = 1x\nend 1\n",
        "quillmoor-store 1\nint a = 99999999999\nend 1\n",  // outside 32 bits
        "quillmoor-store 1\nint a = +1\nend 1\n",
        "quillmoor-store 1\nbool a = yes\nend 1\n",
        "quillmoor-store 1\nlong a = 1\nend 1\n",
        "quillmoor-store 1\nfloat a = \nend 1\n",
        "quillmoor-store 1\nint a=1\nend 1\n",
        "quillmoor-store 1\nint  = 1\nend 1\n",
        "quillmoor-store 1\nint a%4 = 1\nend 1\n",  // broken escape
        "quillmoor-store 1\nint a%zz = 1\nend 1\n",
        "quillmoor-store 1\nint a = 1\nint a = 2\nend 2\n",  // key twice
        "quillmoor-store 1\nend 0\nint a = 1\n",             // text after the end
        "quillmoor-store 1\nint a = 1\0\nend 1\n",
    };
    for (const char* text : damaged) {
        auto parsed = StoreFileCodec::decode(text);
        EXPECT_FALSE(parsed.ok) << "accepted: " << text;
        EXPECT_FALSE(parsed.error.empty());
    }
}
