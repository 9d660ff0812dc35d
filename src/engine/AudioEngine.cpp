#include "engine/AudioEngine.h"

#include <algorithm>

#include "engine/FileLocator.h"

AudioEngine::AudioEngine(Backend& backend, const FileLocator& files) : backend_(backend), files_(files) {}

void AudioEngine::preloadBackgroundMusic(std::string_view name) {
    backend_.preloadMusic(files_.resolve(name));
}

void AudioEngine::playBackgroundMusic(std::string_view name, bool loop) {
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

void AudioEngine::preloadEffect(std::string_view name) {
    backend_.preloadEffect(files_.resolve(name));
}
void AudioEngine::unloadEffect(std::string_view name) {
    backend_.unloadEffect(files_.resolve(name));
}

SoundId AudioEngine::playEffect(std::string_view name, bool loop, float pitch, float pan, float gain) {
    return backend_.playEffect(files_.resolve(name), loop, pitch, std::clamp(pan, -1.0f, 1.0f),
                               std::clamp(gain, 0.0f, 1.0f));
}

void AudioEngine::stopEffect(SoundId id) {
    backend_.stopEffect(id);
}
void AudioEngine::pauseEffect(SoundId id) {
    backend_.pauseEffect(id);
}
void AudioEngine::resumeEffect(SoundId id) {
    backend_.resumeEffect(id);
}
void AudioEngine::stopAllEffects() {
    backend_.stopAllEffects();
}
void AudioEngine::pauseAllEffects() {
    backend_.pauseAllEffects();
}
void AudioEngine::resumeAllEffects() {
    backend_.resumeAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_.setEffectsVolume(effectsVolume_);
}
