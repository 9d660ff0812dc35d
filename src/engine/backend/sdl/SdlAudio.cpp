/*
 * Plays music and effects through a mixer library that a second thread loads and opens, so
 * construction does not wait for the device. That thread writes mixer and available; ready joins
 * it before using them, then applies the music and volume asked for meanwhile. Calls that can be
 * put off test isOpenerFinished first and store their request or return, while the others wait in
 * ready. Loaded sounds are cached by path until unloaded or destroyed. Each channel remembers its
 * sound id and gain, which is how later calls find a sound and rescale its volume.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/EngineLog.h"
#include "engine/backend/sdl/SdlAudioDriverChoice.h"
#include "engine/backend/sdl/SdlMixerLibrary.h"

namespace {

constexpr int kChannels = 32;

// Maps 0..1 to the mixer's whole-number scale, where 0.5 becomes 64 of 128; values outside are
// clamped.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio() {
    const SdlAudioDriverChoice::Choice choice =
        SdlAudioDriverChoice::choose(SdlAudioDriverChoice::lookAtThisMachine());
    // Returning here starts no thread, so isOpenerFinished is true from the beginning and ready
    // has nothing to join.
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
    // Id 0 marks a channel that has had no sound yet; playEffect gives out only other values for
    // sounds it starts.
    soundOnChannel.assign(kChannels, 0);
    gainOnChannel.assign(kChannels, 1.0f);
    opener = std::thread([this] { openDevice(); });
}

// Runs on the opener thread. openerDone is set last on each path, so whoever sees it true can join
// with next to no wait.
void SdlAudio::openDevice() {
    mixer = SdlMixerLibrary::load();
    if (mixer == nullptr) {
        openerDone.store(true);
        return;
    }
    mixer->init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mixer->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        EngineLog::warn("audio", std::string("no audio device (") + SDL_GetError() + "); running silently");
        mixer->quit();
    } else {
        mixer->allocateChannels(kChannels);
        available = true;
    }
    openerDone.store(true);
}

bool SdlAudio::isOpenerFinished() const {
    // Not joinable means the thread was never started or has already been joined.
    return !opener.joinable() || openerDone.load();
}

bool SdlAudio::ready() {
    // The join also makes the opener's writes to mixer and available visible to this thread.
    if (opener.joinable()) opener.join();
    // The volume comes before the music, so the music starts at the level asked for. Without a
    // device both requests are dropped.
    if (pendingMusicVolume) {
        if (available) mixer->volumeMusic(mixerVolume(*pendingMusicVolume));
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
    // Returns while the device is still being opened, so a resting main loop is not held up; a
    // later call does the work.
    if (!isOpenerFinished()) return;
    ready();
    // Stopping SDL's audio waits for its device-watching thread (up to a tenth of a second), so
    // it is done here, when the main loop rests, never on the way to the first frame.
    if (!available && subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Keeps the destructor from closing the subsystem a second time.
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
        // Playback is halted before the chunks and music it uses are freed, and the device is
        // closed only after that.
        mixer->haltChannel(-1);
        mixer->haltMusic();
        for (auto& [path, chunk] : chunks) mixer->freeChunk(chunk);
        for (auto& [path, music] : musics) mixer->freeMusic(music);
        mixer->closeAudio();
        mixer->quit();
    }
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::logLoadFailureOnce(const std::string& path, const char* error) {
    // insert reports true only for a path not yet in the set, so a file that keeps failing is
    // logged once.
    if (failedPaths.insert(path).second) EngineLog::warn("audio", "cannot load " + path + ": " + error);
}

Mix_Chunk* SdlAudio::loadChunk(const std::string& path) {
    auto found = chunks.find(path);
    if (found != chunks.end()) return found->second;
    // A path that failed before is not tried again.
    if (failedPaths.count(path)) return nullptr;
    // The last argument makes the mixer close the file handle itself.
    Mix_Chunk* chunk = mixer->loadWavRw(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (chunk == nullptr) {
        logLoadFailureOnce(path, SDL_GetError());
        return nullptr;
    }
    chunks.emplace(path, chunk);
    return chunk;
}

Mix_Music* SdlAudio::loadMusic(const std::string& path) {
    auto found = musics.find(path);
    if (found != musics.end()) return found->second;
    if (failedPaths.count(path)) return nullptr;
    Mix_Music* music = mixer->loadMusic(path.c_str());
    if (music == nullptr) {
        logLoadFailureOnce(path, SDL_GetError());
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
        // Only the latest request is kept; ready starts it once the device is open.
        pendingMusic = PendingMusic{path, loop};
        return;
    }
    if (ready()) startMusic(path, loop);
}

void SdlAudio::startMusic(const std::string& path, bool loop) {
    Mix_Music* music = loadMusic(path);
    if (music == nullptr) return;
    // The count is the number of plays: 1 plays once, -1 repeats without end.
    if (mixer->playMusic(music, loop ? -1 : 1) != 0) {
        EngineLog::warn("audio", "cannot play " + path + ": " + SDL_GetError());
        return;
    }
    currentMusic = music;
}

void SdlAudio::stopMusic() {
    // While the device is still opening no music can be playing, so dropping the request is enough
    // and nothing has to wait.
    pendingMusic.reset();
    if (isOpenerFinished() && ready()) mixer->haltMusic();
}

void SdlAudio::pauseMusic() {
    // Unlike stopMusic this waits for the device, and ready starts any stored music first, so the
    // pause applies to it.
    if (ready()) mixer->pauseMusic();
}

void SdlAudio::resumeMusic() {
    if (ready()) mixer->resumeMusic();
}

bool SdlAudio::isMusicPlaying() {
    return ready() && mixer->playingMusic() != 0 && mixer->pausedMusic() == 0;
}

void SdlAudio::setMusicVolume(float volume) {
    if (!isOpenerFinished()) {
        pendingMusicVolume = volume;
        return;
    }
    if (ready()) mixer->volumeMusic(mixerVolume(volume));
}

void SdlAudio::unloadEffect(const std::string& path) {
    if (!ready()) return;
    auto found = chunks.find(path);
    if (found == chunks.end()) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        // A channel can still name the chunk it played last, so playing is tested too. Channels
        // using this chunk must be halted before it is freed.
        if (mixer->getChunk(channel) == found->second && mixer->playing(channel)) mixer->haltChannel(channel);
    }
    mixer->freeChunk(found->second);
    chunks.erase(found);
}

SoundId SdlAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (!ready()) return 0;
    Mix_Chunk* chunk = loadChunk(path);
    if (chunk == nullptr) return 0;
    // The first -1 picks a free channel and the last sets no time limit. Here the count is of
    // repeats after the first pass, so 0 plays once, unlike the music call.
    int channel = mixer->playChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0 || channel >= kChannels) return 0;  // every channel busy: the effect is dropped
    float clampedPan = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: a pan of 0.5 gives left 128 and right 255, and 0 leaves
    // both at 255.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - clampedPan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + clampedPan)));
    mixer->setPanning(channel, left, right);
    // Kept apart from the effects volume so that setEffectsVolume can work out the product again.
    // A gain of 0.5 at volume 0.5 gives 0.25, or 32 on the mixer's scale.
    gainOnChannel[channel] = std::clamp(gain, 0.0f, 1.0f);
    mixer->volume(channel, mixerVolume(gainOnChannel[channel] * effectsVolume));
    SoundId id = nextSoundId++;
    // 0 means no sound to callers, so it is skipped if the counter comes round to it.
    if (nextSoundId == 0) nextSoundId = 1;
    soundOnChannel[channel] = id;
    return id;
}

// Returns -1 once the sound has ended or its channel has been given to a newer one, so the calls
// below ignore old ids. It need not join the opener: a non-zero id from playEffect exists only
// after ready has done so.
int SdlAudio::channelOf(SoundId id) const {
    if (id == 0 || mixer == nullptr) return -1;
    for (int channel = 0; channel < static_cast<int>(soundOnChannel.size()); ++channel)
        if (soundOnChannel[channel] == id && mixer->playing(channel)) return channel;
    return -1;
}

void SdlAudio::stopEffect(SoundId id) {
    if (int channel = channelOf(id); channel >= 0) mixer->haltChannel(channel);
}

void SdlAudio::pauseEffect(SoundId id) {
    if (int channel = channelOf(id); channel >= 0) mixer->pause(channel);
}

void SdlAudio::resumeEffect(SoundId id) {
    if (int channel = channelOf(id); channel >= 0) mixer->resume(channel);
}

void SdlAudio::stopAllEffects() {
    // Channel -1 addresses all channels; music is not affected.
    if (ready()) mixer->haltChannel(-1);
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // Effects started later take the volume from here; none plays before the device is open.
    if (!isOpenerFinished() || !ready()) return;
    // Applies the new volume to sounds already playing, each with its own gain.
    for (int channel = 0; channel < kChannels; ++channel)
        mixer->volume(channel, mixerVolume(gainOnChannel[channel] * effectsVolume));
}
