#pragma once

#include <string>

// Which of SDL's sound drivers are worth starting on this machine. SDL on its own tries each
// driver it was built with in turn, and on a machine without any sound (a server, a container,
// CI under Xvfb) that costs hundreds of file opens and tens of milliseconds of the start for a
// device that is not there. Here a driver is tried only when its server or device can be seen;
// when none can, sound is silent without asking SDL at all. A driver the user names in
// SDL_AUDIODRIVER is always left to SDL. Any thread; reads the environment and the file system.
class SdlAudioDriverChoice {
public:
    // What the machine shows of its sound, gathered by lookAtThisMachine.
    struct Signs {
        std::string namedDriver;      // SDL_AUDIODRIVER as set by the user (empty: not set)
        bool pulseServer = false;     // a PulseAudio socket (PipeWire's pulse server makes one too)
        bool pipewireServer = false;  // a PipeWire socket
        bool alsaDevices = false;     // /dev/snd holds a playback or capture device
        bool alsaConfig = false;      // an ALSA configuration that may route sound elsewhere
    };

    // What to do with SDL's audio.
    enum class Action {
        LeaveToSdl,  // the user named a driver: SDL picks as it always does
        TryDrivers,  // set SDL's driver list to `drivers`
        StaySilent,  // nothing can play: do not start SDL's audio at all
    };
    struct Choice {
        Action action = Action::StaySilent;
        std::string drivers;  // comma-separated SDL driver names, most likely first
    };

    // The choice for the given signs (pure: tests give their own).
    static Choice choose(const Signs& signs);
    // The signs of this process's machine: its environment ($PULSE_SERVER, $PIPEWIRE_REMOTE,
    // $XDG_RUNTIME_DIR, $HOME, $ALSA_CONFIG_PATH) and a few well-known paths.
    static Signs lookAtThisMachine();
};
