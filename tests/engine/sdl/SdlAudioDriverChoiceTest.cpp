/*
 * Checks the choice of audio drivers in two halves. The table feeds hand-made signs to choose and
 * compares both the action and the driver list, so it does not depend on the machine running it.
 * The last test calls lookAtThisMachine with two environment variables set, to see that they end
 * up in the signs.
 */
#include "engine/backend/sdl/SdlAudioDriverChoice.h"

#include <gtest/gtest.h>

namespace {

using Action = SdlAudioDriverChoice::Action;
using Signs = SdlAudioDriverChoice::Signs;

struct ChoiceCase {
    const char* what;
    Signs signs;
    Action action;
    // Comma-separated and compared as a whole string, so the order of the drivers counts as well
    // as which ones are present.
    const char* drivers;
};

Signs signsWith(bool pulse, bool pipewire, bool alsaDevices, bool alsaConfig) {
    Signs signs;
    signs.pulseServer = pulse;
    signs.pipewireServer = pipewire;
    signs.alsaDevices = alsaDevices;
    signs.alsaConfig = alsaConfig;
    return signs;
}

// The server signs stay off, so in these cases only the name and the optional card can decide the
// result.
Signs namedDriver(const char* name, bool alsaDevices) {
    Signs signs = signsWith(false, false, alsaDevices, false);
    signs.namedDriver = name;
    return signs;
}

}  // namespace

TEST(SdlAudioDriverChoice, TriesOnlyTheDriversThatCanPlay) {
    const ChoiceCase cases[] = {
        {"nothing to play on: no probing at all", signsWith(false, false, false, false), Action::StaySilent,
         ""},
        {"a sound card only", signsWith(false, false, true, false), Action::TryDrivers, "alsa"},
        {"an ALSA set-up that may route elsewhere", signsWith(false, false, false, true), Action::TryDrivers,
         "alsa"},
        {"a PulseAudio server over a card", signsWith(true, false, true, false), Action::TryDrivers,
         "pulseaudio,alsa"},
        {"PipeWire with its pulse server", signsWith(true, true, true, true), Action::TryDrivers,
         "pulseaudio,pipewire,alsa"},
        {"PipeWire alone", signsWith(false, true, false, false), Action::TryDrivers, "pipewire"},
        {"the user's own driver, even with nothing seen", namedDriver("dummy", false), Action::LeaveToSdl,
         "dummy"},
        {"the user's own driver over a card", namedDriver("disk", true), Action::LeaveToSdl, "disk"},
    };
    for (const ChoiceCase& test : cases) {
        const SdlAudioDriverChoice::Choice choice = SdlAudioDriverChoice::choose(test.signs);
        EXPECT_EQ(choice.action, test.action) << test.what;
        EXPECT_EQ(choice.drivers, test.drivers) << test.what;
    }
}

TEST(SdlAudioDriverChoice, ReadsTheUsersDriverAndServerFromTheEnvironment) {
    const char* kept = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because the setenv call below may invalidate the pointer getenv
    // returned.
    const std::string keptValue = kept != nullptr ? kept : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Nothing exists at this path, so the sign has to come from the variable itself and not from
    // finding a socket.
    setenv("PULSE_SERVER", "unix:/nonexistent/quillmoor-test", 1);
    const Signs signs = SdlAudioDriverChoice::lookAtThisMachine();
    unsetenv("PULSE_SERVER");
    // The variable is put back before the expectations, and one that was unset is removed again
    // instead of being left as an empty string.
    if (kept != nullptr) {
        setenv("SDL_AUDIODRIVER", keptValue.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_EQ(signs.namedDriver, "dummy");
    EXPECT_TRUE(signs.pulseServer) << "a server named by the user counts as seen";
}
