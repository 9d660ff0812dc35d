/*
 * Looks for traces of sound servers and devices in the environment and the file system, then turns
 * them into one answer: leave the driver to SDL, try a list of drivers, or start no audio.
 * Gathering the signs and judging them are separate steps, so the judging depends on its argument
 * alone. The probes only test that something exists; none connects to a server or opens a device.
 */
#include "engine/backend/sdl/SdlAudioDriverChoice.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

// Unset and set to nothing both come back empty, so callers treat them alike.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool pathExists(const std::filesystem::path& path) {
    std::error_code error;
    // With the error_code overload a path that cannot be examined counts as absent instead of
    // throwing.
    return !path.empty() && std::filesystem::exists(path, error);
}

// The folder sound servers put their sockets in: $XDG_RUNTIME_DIR, else the usual place.
std::filesystem::path runtimeFolder() {
    std::string folder = environmentValue("XDG_RUNTIME_DIR");
    if (!folder.empty()) return folder;
    return std::filesystem::path("/run/user") / std::to_string(getuid());
}

bool hasPulseServer() {
    if (!environmentValue("PULSE_SERVER").empty()) return true;
    return pathExists(runtimeFolder() / "pulse" / "native") || pathExists("/run/pulse/native") ||
           pathExists("/var/run/pulse/native");
}

bool hasPipewireServer() {
    std::string remote = environmentValue("PIPEWIRE_REMOTE");
    // An absolute remote replaces the runtime folder in the join: /tmp/pw is looked up as /tmp/pw.
    return pathExists(runtimeFolder() / (remote.empty() ? "pipewire-0" : remote));
}

// Playback and capture devices are named pcmC<card>D<device>p / c.
bool hasAlsaDevices() {
    std::error_code error;
    std::filesystem::directory_iterator entries("/dev/snd", error);
    if (error) return false;
    for (const auto& entry : entries) {
        // Searching from position 0 only makes this a prefix test: pcmC0D0p matches, controlC0
        // does not.
        if (entry.path().filename().string().rfind("pcmC", 0) == 0) return true;
    }
    return false;
}

bool hasAlsaConfig() {
    if (!environmentValue("ALSA_CONFIG_PATH").empty()) return true;
    std::string home = environmentValue("HOME");
    return pathExists("/etc/asound.conf") ||
           (!home.empty() && pathExists(std::filesystem::path(home) / ".asoundrc"));
}

void addDriver(std::string& list, std::string_view name) {
    if (!list.empty()) list += ',';
    list += name;
}

}  // namespace

SdlAudioDriverChoice::Choice SdlAudioDriverChoice::choose(const Signs& signs) {
    if (!signs.namedDriver.empty()) return Choice{Action::LeaveToSdl, signs.namedDriver};
    // In SDL's own order of preference, each only where it can play.
    std::string drivers;
    // A Pulse socket and an ALSA configuration without PipeWire give "pulseaudio,alsa".
    if (signs.pulseServer) addDriver(drivers, "pulseaudio");
    if (signs.pipewireServer) addDriver(drivers, "pipewire");
    if (signs.alsaDevices || signs.alsaConfig) addDriver(drivers, "alsa");
    if (drivers.empty()) return Choice{Action::StaySilent, ""};
    return Choice{Action::TryDrivers, drivers};
}

SdlAudioDriverChoice::Signs SdlAudioDriverChoice::lookAtThisMachine() {
    Signs signs;
    signs.namedDriver = environmentValue("SDL_AUDIODRIVER");
    signs.pulseServer = hasPulseServer();
    signs.pipewireServer = hasPipewireServer();
    signs.alsaDevices = hasAlsaDevices();
    signs.alsaConfig = hasAlsaConfig();
    return signs;
}
