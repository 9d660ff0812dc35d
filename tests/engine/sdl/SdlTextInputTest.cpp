/*
 * Checks that opening a window through the SDL backend leaves the process's environment as the
 * user set it, and that SDL text input is active when the window options ask for it and not by
 * default. The environment tests open a window once with a variable set and once with it unset,
 * compare the variable while the window is open, then restore the starting value, because later
 * tests in the same process would inherit it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SdlTestSupport.h"

namespace {

// XMODIFIERS as it is now; "(unset)" when it is not set.
std::string inputMethodModifiers() {
    const char* value = std::getenv("XMODIFIERS");
    return value != nullptr ? value : "(unset)";
}

}  // namespace

TEST(SdlTextInput, AWindowWithoutTextInputTakesNoTextAndLeavesTheUsersInputMethodAlone) {
    const char* kept = std::getenv("XMODIFIERS");
    // Copied because setenv and unsetenv may invalidate the pointer from getenv; afterwards kept
    // only tells whether the variable was set.
    const std::string keptValue = kept != nullptr ? kept : "";
    for (const char* users : {"@im=ibus", static_cast<const char*>(nullptr)}) {
        if (users != nullptr) {
            setenv("XMODIFIERS", users, 1);
        } else {
            unsetenv("XMODIFIERS");
        }
        auto backend = openTestBackend();
        ASSERT_NE(backend, nullptr);
        EXPECT_EQ(inputMethodModifiers(), users != nullptr ? users : "(unset)")
            << "programs started later get the user's input method";
        EXPECT_EQ(SDL_IsTextInputActive(), SDL_FALSE);
    }
    if (kept != nullptr) {
        setenv("XMODIFIERS", keptValue.c_str(), 1);
    } else {
        unsetenv("XMODIFIERS");
    }
}

TEST(SdlTextInput, AWindowThatAsksForTextInputTakesText) {
    // The options are filled in here because openTestBackend has no parameter for text input. The
    // 0 keeps a driver that is already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlWindowOptions options;
    options.width = 64;
    options.height = 64;
    options.hidden = true;
    options.renderer = SdlRendererKind::Software;
    options.textInput = SdlTextInput::On;
    auto backend = SdlBackend::create(options);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_TRUE);
}

// Where the user names no session bus, none is searched for while the window opens (no helper
// process); either way the user's setting is what programs started later see.
TEST(SdlTextInput, OpeningAWindowLeavesTheUsersSessionBusSettingAlone) {
    const char* kept = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string keptValue = kept != nullptr ? kept : "";
    for (const char* users : {"unix:path=/nonexistent-quillmoor-bus", static_cast<const char*>(nullptr)}) {
        if (users != nullptr) {
            setenv("DBUS_SESSION_BUS_ADDRESS", users, 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        auto backend = openTestBackend();
        ASSERT_NE(backend, nullptr);
        const char* now = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        // Wrapping in std::string makes this compare text; two plain char pointers would compare
        // by address.
        EXPECT_EQ(now != nullptr ? std::string(now) : "(unset)", users != nullptr ? users : "(unset)");
    }
    if (kept != nullptr) {
        setenv("DBUS_SESSION_BUS_ADDRESS", keptValue.c_str(), 1);
    } else {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
}
