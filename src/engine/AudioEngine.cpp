/*
 * Resolves asset names to file paths and passes music and effect calls on to the backend. The two
 * volumes are kept here after clamping, so the getters return what the backend was last sent, not
 * what the caller asked for.
 */
#include "engine/AudioEngine.h"

#include <algorithm>

#include "engine/FileLocator.h"

AudioEngine::AudioEngine(Backend& backend, const FileLocator& files) : backend_(backend), files_(files) {}

void AudioEngine::preloadBackgroundMusic(std::string_view name) {
    backend_.preloadMusic(files_.resolve(name));
}

void AudioEngine::playBackgroundMusic(std::string_view name, bool loop) {
    // Sent before the start, so the new music does not begin at another volume.
    backend_.setMusicVolume(musicVolume_);
    backend_.playMusic(files_.resolve(name), loop);
}

void AudioEngine::stopBackgroundMusic() {
    backend_.stopMusic();
}
void AudioEngine::pauseBackgroundMusic() {
    backend_.pauseMusic();
}
void AudioEngine::resumeBackgroundMusic() {
    backend_.resumeMusic();
}
bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend_.isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_.setMusicVolume(musicVolume_);
}

// Pan and gain are clamped (pan 1.5 becomes 1), but pitch passes unchanged. The effects volume is
// not multiplied in here; the backend has it from setEffectsVolume.
SoundId AudioEngine::playEffect(std::string_view name, bool loop, float pitch, float pan, float gain) {
    return backend_.playEffect(files_.resolve(name), loop, pitch, std::clamp(pan, -1.0f, 1.0f),
                               std::clamp(gain, 0.0f, 1.0f));
}

void AudioEngine::stopEffect(SoundId id) {
    backend_.stopEffect(id);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_.setEffectsVolume(effectsVolume_);
}
