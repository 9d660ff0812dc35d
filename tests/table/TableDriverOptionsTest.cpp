// The table driver's command line: options that parse, and the ones that are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableDriverOptions.h"

namespace {

bool parse(std::vector<const char*> args, TableDriverOptions& options, std::string& error) {
    // Fills the program name's place at index 0, as in main's argv, so the options under test
    // start at index 1.
    args.insert(args.begin(), "quillmoor-table-driver");
    return options.parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(TableDriverOptionsTest, HelpIsAnswerNotAnError) {
    for (const char* flag : {"--help", "-h"}) {
        TableDriverOptions options;
        std::string error;
        // Parsing succeeds and only sets the flag; showing the usage text is left to the caller.
        EXPECT_TRUE(parse({flag}, options, error)) << flag << ": " << error;
        EXPECT_TRUE(options.help) << flag;
    }
    EXPECT_NE(std::string(TableDriverOptions::usage()).find("--help"), std::string::npos);
}

TEST(TableDriverOptionsTest, ParsesRoomSeedAndMoment) {
    TableDriverOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--room", "jingbao", "--seed", "7", "--screenshot-when", "bomb", "--no-pause"},
                      options, error))
        << error;
    EXPECT_EQ(options.room, PlayMode::JingBao);
    // Stops the test here if the seed is empty, since the next line dereferences it.
    ASSERT_TRUE(options.seed.has_value());
    EXPECT_EQ(*options.seed, 7u);
    EXPECT_EQ(options.screenshotWhen, TableDriverOptions::Moment::Bomb);
    EXPECT_TRUE(options.noPause);
    EXPECT_FALSE(options.help);
}

// The counterpart of the last refused line below: a headless run accepts --screenshot-when but not
// --screenshot with a file.
TEST(TableDriverOptionsTest, HeadlessRunsMayStillStopAtAMoment) {
    TableDriverOptions options;
    std::string error;
    EXPECT_TRUE(parse({"--headless", "--autoplay", "--screenshot-when", "result"}, options, error)) << error;
    EXPECT_EQ(options.screenshotWhen, TableDriverOptions::Moment::Result);
}

TEST(TableDriverOptionsTest, RefusesBadCommandLines) {
    // Each entry is parsed into fresh options, so no refusal depends on an earlier one. Among them
    // are an unknown flag, an unknown room, a negative seed and a --quit-after without its value.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},      {"--room", "attic"}, {"--seed", "-3"},
        {"--speed", "2"}, {"--quit-after"},    {"--headless", "--screenshot", "x.png"},
    };
    for (const auto& args : bad) {
        TableDriverOptions options;
        std::string error;
        EXPECT_FALSE(parse(args, options, error)) << args.front();
        // A refusal must also say why, not just return false.
        EXPECT_FALSE(error.empty()) << args.front();
    }
}

}  // namespace
