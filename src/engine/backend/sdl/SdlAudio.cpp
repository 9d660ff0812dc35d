#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/EngineLog.h"
#include "engine/backend/sdl/SdlAudioDriverChoice.h"

namespace {

constexpr int kChannels = 32;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio() {
    const SdlAudioDriverChoice::Choice choice =
        SdlAudioDriverChoice::choose(SdlAudioDriverChoice::lookAtThisMachine());
    if (choice.action == SdlAudioDriverChoice::Action::StaySilent) {
        EngineLog::warn("audio", "no audio device (no sound server or sound card found); running silently");
        return;
    }
    // Only the drivers that can play are tried, so a missing one costs no probing.
    if (choice.action == SdlAudioDriverChoice::Action::TryDrivers)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, choice.drivers.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        EngineLog::warn("audio", std::string("no audio device (") + SDL_GetError() + "); running silently");
        return;
    }
    subsystemStarted = true;
    soundOnChannel.assign(kChannels, 0);
    gainOnChannel.assign(kChannels, 1.0f);
    opener = std::thread([this] { openDevice(); });
}

void SdlAudio::openDevice() {
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        EngineLog::warn("audio", std::string("no audio device (") + Mix_GetError() + "); running silently");
        Mix_Quit();
    } else {
        Mix_AllocateChannels(kChannels);
        available = true;
    }
    openerDone.store(true);
}

bool SdlAudio::isOpenerFinished() const {
    return !opener.joinable() || openerDone.load();
}

bool SdlAudio::ready() {
    if (opener.joinable()) opener.join();
    if (pendingMusicVolume) {
        if (available) Mix_VolumeMusic(mixerVolume(*pendingMusicVolume));
        pendingMusicVolume.reset();
    }
    if (pendingMusic) {
        const PendingMusic music = *pendingMusic;
        pendingMusic.reset();
        if (available) startMusic(music.path, music.loop);
    }
    return available;
}

void SdlAudio::releaseIfMissing() {
    if (!isOpenerFinished()) return;
    ready();
    // Stopping SDL's audio waits for its device-watching thread (up to a tenth of a second), so
    // it is done here, when the main loop rests, never on the way to the first frame.
    if (!available && subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
    }
}

bool SdlAudio::isAvailable() const {
    if (opener.joinable()) opener.join();
    return available;
}

SdlAudio::~SdlAudio() {
    pendingMusic.reset();  // asked for but never started: nothing to start now
    bool opened = ready();
    if (opened) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : chunks) Mix_FreeChunk(chunk);
        for (auto& [path, music] : musics) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::logLoadFailureOnce(const std::string& path, const char* error) {
    if (failedPaths.insert(path).second) EngineLog::warn("audio", "cannot load " + path + ": " + error);
}

Mix_Chunk* SdlAudio::loadChunk(const std::string& path) {
    auto found = chunks.find(path);
    if (found != chunks.end()) return found->second;
    if (failedPaths.count(path)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        logLoadFailureOnce(path, Mix_GetError());
        return nullptr;
    }
    chunks.emplace(path, chunk);
    return chunk;
}

Mix_Music* SdlAudio::loadMusic(const std::string& path) {
    auto found = musics.find(path);
    if (found != musics.end()) return found->second;
    if (failedPaths.count(path)) return nullptr;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music == nullptr) {
        logLoadFailureOnce(path, Mix_GetError());
        return nullptr;
    }
    musics.emplace(path, music);
    return music;
}

void SdlAudio::preloadMusic(const std::string& path) {
    // A preload never makes the caller wait for the device.
    if (isOpenerFinished() && ready()) loadMusic(path);
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    if (!isOpenerFinished()) {
        pendingMusic = PendingMusic{path, loop};
        return;
    }
    if (ready()) startMusic(path, loop);
}

void SdlAudio::startMusic(const std::string& path, bool loop) {
    Mix_Music* music = loadMusic(path);
    if (music == nullptr) return;
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        EngineLog::warn("audio", "cannot play " + path + ": " + Mix_GetError());
        return;
    }
    currentMusic = music;
}

void SdlAudio::stopMusic() {
    pendingMusic.reset();
    if (isOpenerFinished() && ready()) Mix_HaltMusic();
}

void SdlAudio::pauseMusic() {
    if (ready()) Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    if (ready()) Mix_ResumeMusic();
}

bool SdlAudio::isMusicPlaying() {
    return ready() && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudio::setMusicVolume(float volume) {
    if (!isOpenerFinished()) {
        pendingMusicVolume = volume;
        return;
    }
    if (ready()) Mix_VolumeMusic(mixerVolume(volume));
}

void SdlAudio::unloadEffect(const std::string& path) {
    if (!ready()) return;
    auto found = chunks.find(path);
    if (found == chunks.end()) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_GetChunk(channel) == found->second && Mix_Playing(channel)) Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(found->second);
    chunks.erase(found);
}

SoundId SdlAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (!ready()) return 0;
    Mix_Chunk* chunk = loadChunk(path);
    if (chunk == nullptr) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;  // every channel busy: the effect is dropped
    float clampedPan = std::clamp(pan, -1.0f, 1.0f);
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - clampedPan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + clampedPan)));
    Mix_SetPanning(channel, left, right);
    gainOnChannel[channel] = std::clamp(gain, 0.0f, 1.0f);
    Mix_Volume(channel, mixerVolume(gainOnChannel[channel] * effectsVolume));
    SoundId id = nextSoundId++;
    if (nextSoundId == 0) nextSoundId = 1;
    soundOnChannel[channel] = id;
    return id;
}

int SdlAudio::channelOf(SoundId id) const {
    if (id == 0) return -1;
    for (int channel = 0; channel < static_cast<int>(soundOnChannel.size()); ++channel)
        if (soundOnChannel[channel] == id && Mix_Playing(channel)) return channel;
    return -1;
}

void SdlAudio::stopEffect(SoundId id) {
    if (int channel = channelOf(id); channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudio::pauseEffect(SoundId id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
}

void SdlAudio::resumeEffect(SoundId id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
}

void SdlAudio::stopAllEffects() {
    if (ready()) Mix_HaltChannel(-1);
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // Effects started later take the volume from here; none plays before the device is open.
    if (!isOpenerFinished() || !ready()) return;
    for (int channel = 0; channel < kChannels; ++channel)
        Mix_Volume(channel, mixerVolume(gainOnChannel[channel] * effectsVolume));
}
