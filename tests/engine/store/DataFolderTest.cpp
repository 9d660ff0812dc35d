/*
 * Checks where the game's data folder is looked for: an override comes first, then
 * QUILLMOOR_DATA_DIR, then XDG_DATA_HOME, then a path below HOME. The override is shared by the
 * whole process and applyCommandLine sets it too, so the fixture clears it after each test. The
 * environment is shared as well, and ScopedEnv objects restore it in reverse order as their scopes
 * end.
 */
#include "engine/store/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

// Sets or clears one environment variable for a test and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* variable, const char* value) : name(variable) {
        // Copied into a string, because the pointer from getenv may not survive the setenv or
        // unsetenv that follows.
        if (const char* old = getenv(variable)) saved = old;
        if (value != nullptr)
            setenv(variable, value, 1);
        else
            unsetenv(variable);
    }
    ~ScopedEnv() {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    // Empty when the variable was not set at all, which differs from set to an empty text, so the
    // destructor knows whether to unset it.
    std::optional<std::string> saved;
};

}  // namespace

class DataFolderTest : public ::testing::Test {
protected:
    void TearDown() override { DataFolder::clearOverride(); }
};

TEST_F(DataFolderTest, FollowsPrecedenceOfOverrideEnvironmentAndXdg) {
    ScopedEnv home("HOME", "/home/someone");
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv dir("QUILLMOOR_DATA_DIR", nullptr);
    EXPECT_EQ(DataFolder::getPath(), "/home/someone/.local/share/quillmoor");
    {
        ScopedEnv xdgSet("XDG_DATA_HOME", "/xdg");
        EXPECT_EQ(DataFolder::getPath(), "/xdg/quillmoor");
        ScopedEnv dirSet("QUILLMOOR_DATA_DIR", "/chosen");
        EXPECT_EQ(DataFolder::getPath(), "/chosen");
        DataFolder::setOverride("/from-command-line");
        EXPECT_EQ(DataFolder::getPath(), "/from-command-line");
    }
}

TEST_F(DataFolderTest, EmptyVariablesCountAsUnset) {
    ScopedEnv home("HOME", "/h");
    ScopedEnv xdg("XDG_DATA_HOME", "");
    ScopedEnv dir("QUILLMOOR_DATA_DIR", "");
    EXPECT_EQ(DataFolder::getPath(), "/h/.local/share/quillmoor");
}

TEST_F(DataFolderTest, CommandLineOptionInBothFormsIsTakenOut) {
    const char* separate[] = {"game", "--data-dir", "/d1", "--other"};
    EXPECT_EQ(DataFolder::applyCommandLine(4, separate), (std::vector<std::string>{"game", "--other"}));
    EXPECT_EQ(DataFolder::getPath(), "/d1");

    const char* joined[] = {"game", "--data-dir=/d2"};
    EXPECT_EQ(DataFolder::applyCommandLine(2, joined), (std::vector<std::string>{"game"}));
    EXPECT_EQ(DataFolder::getPath(), "/d2");

    DataFolder::clearOverride();
    const char* dangling[] = {"game", "--data-dir"};
    // An option without a value stays in the list and sets no override, which is why the
    // environment decides below.
    EXPECT_EQ(DataFolder::applyCommandLine(2, dangling), (std::vector<std::string>{"game", "--data-dir"}));
    ScopedEnv dir("QUILLMOOR_DATA_DIR", "/env");
    EXPECT_EQ(DataFolder::getPath(), "/env");
}
