#pragma once

#include <SDL_mixer.h>

#include <memory>

// SDL2_mixer's functions, looked up in the library when sound is about to start instead of
// linked into the program. The mixer brings its codecs and synthesisers with it (fluidsynth with
// JACK, PulseAudio, glib, readline, ...): linked, they cost every start about 9 ms of the dynamic
// loader's work and their pages, even where no sound can play. SdlAudio loads it on its helper
// thread once a sound driver is worth trying, so neither the first frame nor a machine without
// sound pays for it. Any thread; one load at a time.
class SdlMixerLibrary {
public:
    // The library and every function used; null (and one "audio" log line) when it is missing.
    // Never unloaded: the libraries it brought may have exit handlers of their own.
    static std::unique_ptr<SdlMixerLibrary> load();

    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PauseMusic) pauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) resumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_PausedMusic) pausedMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_GetChunk) getChunk = nullptr;
    decltype(&Mix_SetPanning) setPanning = nullptr;
    decltype(&Mix_Volume) volume = nullptr;

private:
    SdlMixerLibrary() = default;
};
