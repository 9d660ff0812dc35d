/*
 * Feeds argument lists to the command-line parser and checks the options or the refusal that comes
 * back. A bad list is reported through the result's ok and error, so tests of good lists look at
 * ok before they read the options. Most cases are table rows: a good list carries a small check of
 * its values, a bad one carries a part of the message it must give. The remaining tests cover the
 * argv form, the shortening of long values and the fixed texts for the user. The tests share no
 * state and can run in any order.
 */
#include "app/AppCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// Naming the parameter type lets a test pass a braced list, so parse({}) means no arguments at
// all. The list starts at the first real argument; only the argv form carries a program name.
AppCommandLine::Result parse(const Args& args) {
    return AppCommandLine::parse(args);
}

// Pins the value of an option that was not given. The size is 1280x720 while windowGiven stays
// false, which is how a caller tells the default from a size that was typed. Seed and quit time
// are empty rather than 0, because 0 is a value the user may ask for.
TEST(AppCommandLineTest, NoArgumentsStartTheGameWithDefaults) {
    AppCommandLine::Result result = parse({});
    ASSERT_TRUE(result.ok) << result.error;
    const AppOptions& options = result.options;
    EXPECT_EQ(options.command, AppOptions::Command::Run);
    EXPECT_EQ(options.windowWidth, 1280);
    EXPECT_EQ(options.windowHeight, 720);
    EXPECT_FALSE(options.windowGiven);
    EXPECT_FALSE(options.fullscreen);
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.autoplay);
    EXPECT_EQ(options.room, PlayMode::Normal);
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_FALSE(options.quitAfterSeconds.has_value());
    EXPECT_TRUE(options.dataDir.empty());
    EXPECT_TRUE(options.assetDir.empty());
    EXPECT_TRUE(options.screenshotPath.empty());
}

TEST(AppCommandLineTest, HelpAndVersionAreCommands) {
    struct Case {
        Args args;
        AppOptions::Command command;
    };
    // The last row shows that a command need not come first: a valid option may stand before it,
    // and the result is still ShowVersion rather than Run.
    const Case cases[] = {
        {{"--help"}, AppOptions::Command::ShowHelp},
        {{"-h"}, AppOptions::Command::ShowHelp},
        {{"--version"}, AppOptions::Command::ShowVersion},
        // Whatever follows a help request is not read: help is always reachable.
        {{"--help", "--no-such-option"}, AppOptions::Command::ShowHelp},
        {{"--seed", "3", "--version"}, AppOptions::Command::ShowVersion},
    };
    for (const Case& c : cases) {
        AppCommandLine::Result result = parse(c.args);
        // Naming a row by its first argument needs a row with at least one argument; an empty list
        // here would make front() undefined.
        ASSERT_TRUE(result.ok) << c.args.front() << ": " << result.error;
        EXPECT_EQ(result.options.command, c.command) << c.args.front();
    }
}

TEST(AppCommandLineTest, GoodArgumentListsGiveTheirValues) {
    struct Case {
        Args args;
        // A plain function pointer is enough because the lambdas in the table capture nothing. A
        // check that captured a variable would not convert and would not compile.
        void (*check)(const AppOptions&);
    };
    // Values are accepted both as the next argument and after an equals sign, and the equals form
    // keeps spaces in the value. Rows with --room or --autoplay-level also carry --autoplay,
    // before or after, so the dependency must not hang on the order of the arguments. The limits
    // are inclusive: 320x240 and 16384x16384 both pass, as does 18446744073709551615, the largest
    // 64-bit unsigned number, as a seed.
    const Case cases[] = {
        {{"--data-dir", "/tmp/q"}, [](const AppOptions& o) { EXPECT_EQ(o.dataDir, "/tmp/q"); }},
        {{"--data-dir=/tmp/with space"},
         [](const AppOptions& o) { EXPECT_EQ(o.dataDir, "/tmp/with space"); }},
        {{"--assets", "assets"}, [](const AppOptions& o) { EXPECT_EQ(o.assetDir, "assets"); }},
        {{"--fullscreen"}, [](const AppOptions& o) { EXPECT_TRUE(o.fullscreen); }},
        {{"--window", "854x480"},
         [](const AppOptions& o) {
             EXPECT_EQ(o.windowWidth, 854);
             EXPECT_EQ(o.windowHeight, 480);
         }},
        {{"--window=1920X1080"},
         [](const AppOptions& o) {
             // The separator may be a capital X as well as a small one.
             EXPECT_EQ(o.windowWidth, 1920);
             EXPECT_EQ(o.windowHeight, 1080);
         }},
        {{"--window", "320x240"},
         [](const AppOptions& o) {
             EXPECT_EQ(o.windowWidth, 320);
             EXPECT_EQ(o.windowHeight, 240);
             // The smallest size allowed still counts as given, in contrast to the untouched
             // default.
             EXPECT_TRUE(o.windowGiven);
         }},
        {{"--window", "16384x16384"}, [](const AppOptions& o) { EXPECT_EQ(o.windowWidth, 16384); }},
        {{"--headless"}, [](const AppOptions& o) { EXPECT_TRUE(o.headless); }},
        {{"--headless", "--window", "640x480"}, [](const AppOptions& o) { EXPECT_EQ(o.windowHeight, 480); }},
        {{"--autoplay"},
         [](const AppOptions& o) {
             // Autoplay alone settles the two options that depend on it: the normal room and the
             // classic level.
             EXPECT_TRUE(o.autoplay);
             EXPECT_EQ(o.room, PlayMode::Normal);
             EXPECT_EQ(o.autoplayLevel, PlayerLevel::Classic);
         }},
        {{"--autoplay", "--autoplay-level", "expert"},
         [](const AppOptions& o) { EXPECT_EQ(o.autoplayLevel, PlayerLevel::Expert); }},
        {{"--autoplay-level=classic", "--autoplay"},
         [](const AppOptions& o) { EXPECT_EQ(o.autoplayLevel, PlayerLevel::Classic); }},
        {{"--autoplay", "--room", "normal"},
         [](const AppOptions& o) { EXPECT_EQ(o.room, PlayMode::Normal); }},
        {{"--autoplay", "--room", "huopin"},
         [](const AppOptions& o) { EXPECT_EQ(o.room, PlayMode::HuoPin); }},
        {{"--room=qianbian", "--autoplay"},
         [](const AppOptions& o) { EXPECT_EQ(o.room, PlayMode::QianBian); }},
        {{"--autoplay", "--room", "jingbao"},
         [](const AppOptions& o) { EXPECT_EQ(o.room, PlayMode::JingBao); }},
        {{"--seed", "0"}, [](const AppOptions& o) { EXPECT_EQ(o.seed, 0u); }},
        {{"--seed=18446744073709551615"},
         [](const AppOptions& o) { EXPECT_EQ(o.seed, 18446744073709551615u); }},
        {{"--quit-after", "2.5"}, [](const AppOptions& o) { EXPECT_DOUBLE_EQ(*o.quitAfterSeconds, 2.5); }},
        {{"--quit-after", "0"}, [](const AppOptions& o) { EXPECT_DOUBLE_EQ(*o.quitAfterSeconds, 0.0); }},
        {{"--screenshot", "out.png"}, [](const AppOptions& o) { EXPECT_EQ(o.screenshotPath, "out.png"); }},
        {{"--fast"}, [](const AppOptions& o) { EXPECT_TRUE(o.fast); }},
        {{"--autoplay", "--my-turns"}, [](const AppOptions& o) { EXPECT_TRUE(o.myTurns); }},
        {{"--renderer", "software"}, [](const AppOptions& o) { EXPECT_TRUE(o.softwareRenderer); }},
        {{"--renderer=auto"}, [](const AppOptions& o) { EXPECT_FALSE(o.softwareRenderer); }},
        {{"--report-first-frame"}, [](const AppOptions& o) { EXPECT_TRUE(o.reportFirstFrame); }},
        // A repeated option keeps its last value.
        {{"--seed", "1", "--seed", "2"}, [](const AppOptions& o) { EXPECT_EQ(o.seed, 2u); }},
        {{"--headless", "--autoplay", "--room", "huopin", "--seed", "7", "--quit-after", "30", "--data-dir",
          "d"},
         [](const AppOptions& o) {
             // Several options in one list must not disturb each other, whether they take a value
             // or not.
             EXPECT_TRUE(o.headless && o.autoplay);
             EXPECT_EQ(o.room, PlayMode::HuoPin);
             EXPECT_EQ(o.seed, 7u);
             EXPECT_DOUBLE_EQ(*o.quitAfterSeconds, 30.0);
             EXPECT_EQ(o.dataDir, "d");
         }},
    };
    for (const Case& c : cases) {
        AppCommandLine::Result result = parse(c.args);
        std::string shown;
        // Joins the row into one readable line, since a row of this table has no name of its own.
        for (const std::string& arg : c.args) shown += arg + " ";
        // A refused row ends the whole test here, so a check never runs on the options of a
        // refused list.
        ASSERT_TRUE(result.ok) << shown << ": " << result.error;
        EXPECT_EQ(result.options.command, AppOptions::Command::Run) << shown;
        // The expectations inside the checks do not say which row they belong to. The trace adds
        // the arguments to their failures and lasts until the end of this turn of the loop, so it
        // has to stand before the call.
        SCOPED_TRACE(shown);
        c.check(result.options);
    }
}

// Each message is matched by a part only, so its wording may grow around that part, but the option
// at fault must stay named in it.
TEST(AppCommandLineTest, BadArgumentListsAreRefusedWithAMessageNamingTheFault) {
    struct Case {
        Args args;
        std::string messagePart;
    };
    // A missing value is told from a bad one: --seed at the end of the list or --seed= needs a
    // value, while -1 is taken as the value and refused as a number. Names are case-sensitive, for
    // options and rooms alike. 18446744073709551616 is one more than 64 bits hold. For the window,
    // 1280x is malformed, but 319x720 is well formed and one below the minimum, so the messages
    // differ. Words such as nan and inf are refused although C++ number parsing knows them, and
    // the finite 1e300 is refused too. The rest are options that clash or lack their partner.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--Headless"}, "unknown option '--Headless'"},
        {{"-x"}, "unexpected argument '-x'"},
        {{"game"}, "unexpected argument 'game'"},
        {{"--"}, "unexpected argument '--'"},
        {{""}, "unexpected argument ''"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed="}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed wants a whole number"},
        {{"--seed", "+1"}, "--seed wants a whole number"},
        {{"--seed", "12abc"}, "--seed wants a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed wants a whole number"},
        {{"--seed", "1.5"}, "--seed wants a whole number"},
        {{"--quit-after", "soon"}, "--quit-after wants a number of seconds"},
        {{"--quit-after", "-3"}, "--quit-after wants a number of seconds"},
        {{"--quit-after", "nan"}, "--quit-after wants a number of seconds"},
        {{"--quit-after", "inf"}, "--quit-after wants a number of seconds"},
        {{"--quit-after", "1e300"}, "--quit-after wants a number of seconds"},
        {{"--quit-after"}, "--quit-after needs a value"},
        {{"--window", "1280"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "1280x"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "x720"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "-1280x720"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "1280x720x3"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "99999999999x720"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "100x720"}, "--window must be from 320x240 to 16384x16384"},
        {{"--window", "200x200"}, "--window must be from 320x240 to 16384x16384"},
        {{"--window", "319x720"}, "--window must be from 320x240 to 16384x16384"},
        {{"--window", "1280x239"}, "--window must be from 320x240 to 16384x16384"},
        {{"--window", "1280x20000"}, "--window must be from 320x240 to 16384x16384"},
        {{"--window", "16385x720"}, "--window must be from 320x240 to 16384x16384"},
        {{"--autoplay", "--room", "vip"}, "--room is normal, huopin, qianbian or jingbao, not 'vip'"},
        {{"--autoplay", "--room", "Normal"}, "--room is normal"},
        {{"--autoplay", "--room"}, "--room needs a value"},
        {{"--room", "huopin"}, "--room chooses the room that --autoplay enters"},
        {{"--autoplay", "--autoplay-level", "master"}, "--autoplay-level is classic or expert, not 'master'"},
        {{"--autoplay", "--autoplay-level"}, "--autoplay-level needs a value"},
        {{"--autoplay-level", "expert"}, "--autoplay-level chooses how --autoplay plays your seat"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--assets"}, "--assets needs a value"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"--headless", "--fullscreen"}, "--fullscreen needs a window"},
        {{"--my-turns"}, "--my-turns changes what --autoplay does"},
        {{"--renderer", "vulkan"}, "--renderer is auto or software, not 'vulkan'"},
        {{"--headless", "--renderer", "software"}, "--renderer needs a window"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window"},
    };
    for (const Case& c : cases) {
        AppCommandLine::Result result = parse(c.args);
        std::string shown;
        // Brackets keep empty arguments visible: the row with one empty string shows as [], and
        // --data-dir with an empty value as [--data-dir][].
        for (const std::string& arg : c.args) shown += "[" + arg + "]";
        // These are expectations rather than assertions, so one wrong row does not hide the rows
        // after it.
        EXPECT_FALSE(result.ok) << shown;
        EXPECT_NE(result.error.find(c.messagePart), std::string::npos) << shown << " gave: " << result.error;
        // The message must be a single line, because refusalText puts the program name before it
        // and adds the line break and the help hint itself.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << shown;
    }
}

// The value is echoed in the message, so its length has to be bounded: 5000 digits must give fewer
// than 200 characters, with dots to show that something was cut.
TEST(AppCommandLineTest, AHugeBadValueIsEchoedShortened) {
    AppCommandLine::Result result = parse({"--seed", std::string(5000, '9')});
    ASSERT_FALSE(result.ok);
    EXPECT_LT(result.error.size(), 200u);
    EXPECT_NE(result.error.find("..."), std::string::npos);
}

TEST(AppCommandLineTest, ArgvFormSkipsTheProgramNameAndSurvivesNullEntries) {
    const char* argv[] = {"quillmoor", "--seed", "9", nullptr};
    // The count of 3 includes the program name, so two arguments are read, --seed and 9. The null
    // at index 3 is the usual end mark of argv and lies outside the count.
    AppCommandLine::Result result = AppCommandLine::parse(3, argv);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.options.seed, 9u);

    const char* withNull[] = {"quillmoor", nullptr, nullptr};
    // With a count of 2 the null at index 1 is inside the range and is met as an argument. It must
    // give a refusal, not a crash.
    EXPECT_FALSE(AppCommandLine::parse(2, withNull).ok);
}

TEST(AppCommandLineTest, TextsForTheUser) {
    const std::string usage = AppCommandLine::usage();
    // Checks only that the help mentions the options, some with the placeholder of their value;
    // layout and wording around them are free to change.
    for (const char* option :
         {"--help", "--version", "--data-dir DIR", "--fullscreen", "--window WxH", "--headless", "--autoplay",
          "--room", "--autoplay-level", "--seed N", "--quit-after", "--screenshot FILE", "--assets DIR"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // line begins with the program name and a space.
    EXPECT_EQ(AppCommandLine::versionLine().rfind("quillmoor ", 0), 0u);
    // The whole text is compared, including both line breaks, so a caller can print it as it is.
    EXPECT_EQ(AppCommandLine::refusalText("unknown option '--x'"),
              "quillmoor: unknown option '--x'\nTry 'quillmoor --help' for more information.\n");
    // 2 is the status that command-line tools commonly return for wrong usage.
    EXPECT_EQ(AppCommandLine::kUsageExitStatus, 2);
}

}  // namespace
