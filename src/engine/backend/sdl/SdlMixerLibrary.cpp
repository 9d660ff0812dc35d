/*
 * Loads the mixer's shared library at run time and fills an object with pointers to its functions,
 * through which callers then reach the mixer. The object is handed out only when every lookup has
 * succeeded, so its holder need not test single pointers. Any failure logs one warning and yields
 * null.
 */
#include "engine/backend/sdl/SdlMixerLibrary.h"

#include <SDL.h>

#include <string>

#include "engine/EngineLog.h"

namespace {

// The mixer's run-time name; the loader's own search path finds it.
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

// Looks name up in object; false (naming it in the log) when it is missing.
template <typename Function>
bool find(void* object, const char* name, Function& function) {
    // The cast is unchecked: Function comes from the member passed in, so the name must be that of
    // the function the member was declared from.
    function = reinterpret_cast<Function>(SDL_LoadFunction(object, name));
    if (function != nullptr) return true;
    EngineLog::warn("audio", std::string("the sound library lacks ") + name + "; running silently");
    return false;
}

}  // namespace

std::unique_ptr<SdlMixerLibrary> SdlMixerLibrary::load() {
    void* object = SDL_LoadObject(kLibraryName);
    if (object == nullptr) {
        EngineLog::warn(
            "audio", std::string("cannot load the sound library: ") + SDL_GetError() + "; running silently");
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<SdlMixerLibrary> library(new SdlMixerLibrary());
    SdlMixerLibrary& m = *library;
    // The && chain stops at the first missing function, so only that one is logged and the members
    // after it stay null.
    const bool complete =
        find(object, "Mix_Init", m.init) && find(object, "Mix_Quit", m.quit) &&
        find(object, "Mix_OpenAudio", m.openAudio) && find(object, "Mix_CloseAudio", m.closeAudio) &&
        find(object, "Mix_AllocateChannels", m.allocateChannels) &&
        find(object, "Mix_LoadWAV_RW", m.loadWavRw) && find(object, "Mix_LoadMUS", m.loadMusic) &&
        find(object, "Mix_FreeChunk", m.freeChunk) && find(object, "Mix_FreeMusic", m.freeMusic) &&
        find(object, "Mix_PlayMusic", m.playMusic) && find(object, "Mix_HaltMusic", m.haltMusic) &&
        find(object, "Mix_PauseMusic", m.pauseMusic) && find(object, "Mix_ResumeMusic", m.resumeMusic) &&
        find(object, "Mix_PlayingMusic", m.playingMusic) && find(object, "Mix_PausedMusic", m.pausedMusic) &&
        find(object, "Mix_VolumeMusic", m.volumeMusic) &&
        find(object, "Mix_PlayChannelTimed", m.playChannelTimed) &&
        find(object, "Mix_HaltChannel", m.haltChannel) && find(object, "Mix_Pause", m.pause) &&
        find(object, "Mix_Resume", m.resume) && find(object, "Mix_Playing", m.playing) &&
        find(object, "Mix_GetChunk", m.getChunk) && find(object, "Mix_SetPanning", m.setPanning) &&
        find(object, "Mix_Volume", m.volume);
    // This frees the object with its pointers, while the shared library stays loaded.
    if (!complete) return nullptr;
    return library;
}
