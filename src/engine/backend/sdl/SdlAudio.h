#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
class SdlMixerLibrary;

// Music and effects through SDL2_mixer. Without an audio device (a server, CI under Xvfb) it
// runs silently: one log line at start, then every call does nothing and playEffect gives 0.
// Only the sound drivers whose server or device can be seen are started (SdlAudioDriverChoice);
// with none, SDL's audio is not started at all.
// A file that cannot be loaded is logged once and plays nothing. Main thread only.
// The device is opened on a helper thread (probing sound servers can take a tenth of a second)
// so the first frame does not wait for it: music asked for meanwhile (and its volume) is kept and
// started once the device is open, the next time the main loop rests; a call that needs the
// device now (an effect, pausing, asking whether music plays) waits for it instead.
class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False when the machine has no audio device (everything is silent).
    bool isAvailable() const;
    // Main thread, when the main loop rests. Once the device is open, starts the music asked
    // for meanwhile. Once it turned out to be missing, shuts SDL's audio down so none of its
    // threads (device hot-plug polling) keeps waking an idle program; that one call may wait up
    // to a tenth of a second for them, every other is cheap.
    void releaseIfMissing();

    void preloadMusic(const std::string& path);
    void playMusic(const std::string& path, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying();
    void setMusicVolume(float volume);

    void unloadEffect(const std::string& path);
    // pitch is not supported by the mixer and is ignored; pan -1..1; gain 0..1.
    SoundId playEffect(const std::string& path, bool loop, float pitch, float pan, float gain);
    void stopEffect(SoundId id);
    void pauseEffect(SoundId id);
    void resumeEffect(SoundId id);
    void stopAllEffects();
    void setEffectsVolume(float volume);

private:
    Mix_Chunk* loadChunk(const std::string& path);
    Mix_Music* loadMusic(const std::string& path);
    int channelOf(SoundId id) const;
    void logLoadFailureOnce(const std::string& path, const char* error);
    void openDevice();
    // Waits for the helper thread and starts the music asked for meanwhile; true when sound plays.
    bool ready();
    // The helper thread has finished (or never started): nothing waits.
    bool isOpenerFinished() const;
    void startMusic(const std::string& path, bool loop);

    // Music asked for while the device was being opened.
    struct PendingMusic {
        std::string path;
        bool loop = true;
    };

    mutable bool subsystemStarted = false;
    // Loaded by the helper thread before it ends, used after joining it.
    std::unique_ptr<SdlMixerLibrary> mixer;
    bool available = false;  // written by the helper thread before it ends, read after joining
    mutable std::thread opener;
    std::atomic<bool> openerDone{false};
    std::map<std::string, Mix_Chunk*> chunks;
    std::map<std::string, Mix_Music*> musics;
    std::set<std::string> failedPaths;
    Mix_Music* currentMusic = nullptr;
    std::optional<PendingMusic> pendingMusic;
    std::optional<float> pendingMusicVolume;
    std::vector<SoundId> soundOnChannel;
    std::vector<float> gainOnChannel;
    SoundId nextSoundId = 1;
    float effectsVolume = 1.0f;
};
