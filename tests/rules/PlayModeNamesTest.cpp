/*
 * Checks the two directions of the room naming: playModeName must give lower-case text, and
 * parsePlayMode must turn that text back into the same mode or, for anything else, into an empty
 * optional.
 */
#include "rules/PlayModeNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlayModeNamesTest, EveryRoomsNameReadsBackAsThatRoom) {
    for (PlayMode mode : {PlayMode::Normal, PlayMode::HuoPin, PlayMode::QianBian, PlayMode::JingBao}) {
        EXPECT_EQ(parsePlayMode(playModeName(mode)), mode) << playModeName(mode);
    }
    EXPECT_STREQ(playModeName(PlayMode::Normal), "normal");
    EXPECT_STREQ(playModeName(PlayMode::HuoPin), "huopin");
    EXPECT_STREQ(playModeName(PlayMode::QianBian), "qianbian");
    EXPECT_STREQ(playModeName(PlayMode::JingBao), "jingbao");
}

TEST(PlayModeNamesTest, LetterCaseDoesNotMatter) {
    EXPECT_EQ(parsePlayMode("JingBao"), PlayMode::JingBao);
    EXPECT_EQ(parsePlayMode("HUOPIN"), PlayMode::HuoPin);
    EXPECT_EQ(parsePlayMode("QianBian"), PlayMode::QianBian);
}

TEST(PlayModeNamesTest, OtherTextNamesNoRoom) {
    for (const char* text : {"", "casino", "norma", "normal ", " normal", "normals", "huoping", "1"}) {
        EXPECT_FALSE(parsePlayMode(text).has_value()) << '"' << text << '"';
    }
    // The explicit length of 8 keeps the embedded zero byte and the x after it. A parser that
    // stopped at the zero byte would see only "normal" and accept it.
    EXPECT_FALSE(parsePlayMode(std::string("normal\0x", 8)).has_value());
}

TEST(PlayModeNamesTest, AValueOutsideTheRoomsReadsAsNormal) {
    // The cast makes a value that none of the four rooms has, so the fallback name is what gets
    // compared.
    EXPECT_STREQ(playModeName(static_cast<PlayMode>(42)), "normal");
}

}  // namespace
