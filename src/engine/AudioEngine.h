#pragma once

#include <string>
#include <string_view>

#include "engine/Backend.h"

class FileLocator;

// Background music and sound effects by asset name; volumes 0..1. Forwards to the backend
// (SDL2_mixer in the window, a recording in headless runs). Main thread only.
class AudioEngine {
public:
    // Main thread. Made by the engine; names are resolved through files.
    AudioEngine(Backend& backend, const FileLocator& files);

    // Main thread. Loads name ahead of playBackgroundMusic (failure: one "audio" log line).
    void preloadBackgroundMusic(std::string_view name);
    // Main thread. Starts name as background music (replacing the current one).
    void playBackgroundMusic(std::string_view name, bool loop = true);
    // Main thread. Stop / pause / resume the music; true while it plays (not paused).
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // Main thread. Music volume 0..1 (clamped); kept and applied to later music too.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // Main thread. Starts an effect; pitch 1 = as recorded, pan -1..1, gain 0..1. Returns its
    // id, 0 when it could not start (the backend logs an "audio" line).
    SoundId playEffect(std::string_view name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                       float gain = 1.0f);
    // Main thread. Stops one playing effect (unknown ids are ignored).
    void stopEffect(SoundId id);
    // Main thread. Effects volume 0..1 (clamped), for every effect.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

private:
    Backend& backend_;
    const FileLocator& files_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};
