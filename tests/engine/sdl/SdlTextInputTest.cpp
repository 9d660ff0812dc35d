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
