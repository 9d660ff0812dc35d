#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Backend.h"

// A backend without window, sound device or real clock, for tests and tools:
// - time moves only through advanceClock (the engine's advance() runs on virtual time);
// - touches, keys and window events are injected;
// - pictures are not decoded: a PNG's size is read from its header;
// - text is measured approximately and deterministically (see measureText);
// - sounds, music, vibrations and full-screen requests are recorded in inspectable lists;
// - drawing is counted, screenshots return false.
// Main thread only, except wakeUp.
class HeadlessBackend : public Backend {
public:
    // A recorded sound call.
    struct SoundCall {
        enum class Kind {
            PlayMusic,
            StopMusic,
            PauseMusic,
            ResumeMusic,
            PlayEffect,
            StopEffect,
            StopAllEffects
        };
        Kind kind;
        std::string path;
        bool loop = false;
        float volume = 1.0f;  // the music or effects volume in force at the call
        float gain = 1.0f;
        SoundId id = 0;
    };

    // Window size in pixels (default 854 x 480).
    explicit HeadlessBackend(Size windowPixels = {854.0f, 480.0f});

    // ---- Injection (pixel coordinates, origin top-left)
    void injectTouchDown(int id, float x, float y);
    void injectTouchMove(int id, float x, float y);
    void injectTouchUp(int id, float x, float y);
    void injectKeyUp(KeyCode key);
    void injectKeyDown(KeyCode key);
    // A click of the mouse's secondary button at window pixels x, y.
    void injectSecondaryClick(float x, float y);
    void injectResize(int width, int height);
    // The wheel turned by lines (> 0: away from the user) with the pointer at x, y.
    void injectWheel(float x, float y, float lines);
    void injectEvent(const BackendEvent& event);
    // Moves the virtual clock on by seconds.
    void advanceClock(double seconds) { clock_ += seconds; }

    // ---- Inspection
    const std::vector<SoundCall>& getSoundCalls() const { return sounds_; }
    // Paths of the effects played, in order.
    std::vector<std::string> getPlayedEffects() const;
    const std::vector<double>& getVibrations() const { return vibrations_; }
    // Whether canVibrate says yes (default true: vibrations are recorded); false plays a
    // device without a vibrator.
    void setCanVibrate(bool can) { canVibrate_ = can; }
    // The setFullscreen calls so far, in order (each one succeeds unless refused below).
    const std::vector<bool>& getFullscreenCalls() const { return fullscreenCalls_; }
    // A display of this size (pixels): going full screen makes the window that size and
    // leaving it gives the window its size back, each with a resize event. Without one, the
    // window keeps its size.
    void setDisplaySize(Size pixels) { display_ = pixels; }
    // A display that cannot give full screen: setFullscreen(true) fails (default: it can).
    void setFullscreenAvailable(bool available) { fullscreenAvailable_ = available; }
    void clearRecordings();
    int getDrawnTriangleCount() const { return triangles_; }
    // The batches of the frame drawn last (or being drawn), as the renderer sent them.
    const std::vector<DrawBatch>& getLastFrameBatches() const { return frameBatches_; }
    std::size_t getLiveTextureCount() const { return textures_.size(); }
    const std::string& getCurrentMusic() const { return music_; }
    float getMusicVolume() const { return musicVolume_; }
    float getEffectsVolume() const { return effectsVolume_; }
    // Number of wakeUp calls so far (any thread).
    int getWakeUpCount() const;
    // Number of waits without a timeout begun so far (any thread): lets a test's other thread
    // act once the loop has gone to sleep.
    int getIdleWaitCount() const;

    // ---- Backend
    TextureId loadTexture(const std::string& path, Size& pixelSize) override;
    TextureId renderText(const TextRequest& request, Size& pixelSize) override;
    // Each character is fontSize * 0.55 wide (CJK and other multi-byte characters fontSize),
    // each line fontSize * 1.2 high; lines wrap at spaces or between wide characters.
    Size measureText(const TextRequest& request) override;
    void unloadTexture(TextureId id) override;
    Size getWindowPixelSize() override { return window_; }
    void beginFrame(Color4 clearColour) override;
    void drawBatch(const DrawBatch& batch) override;
    void present() override {}
    bool saveScreenshot(const std::string& path) override { return false; }
    bool pollEvent(BackendEvent& out) override;
    // Sleeps on the virtual clock: a timeout moves the clock on by that much at once. Waiting
    // without a timeout blocks until wakeUp (any thread) or an injected event; if nothing
    // wakes it within two real seconds, a Quit event ends the run instead of a hang.
    void waitForEvents(double timeoutSeconds) override;
    // The timeouts the engine asked to wait for, in order (< 0: no timeout).
    const std::vector<double>& getWaitTimeouts() const { return waits_; }
    void wakeUp() override;
    double getClockSeconds() override { return clock_; }
    void preloadMusic(const std::string& path) override {}
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() override { return !music_.empty() && !musicPaused_; }
    void setMusicVolume(float volume) override { musicVolume_ = volume; }
    void unloadEffect(const std::string& path) override {}
    SoundId playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(SoundId id) override;
    void pauseEffect(SoundId id) override {}
    void resumeEffect(SoundId id) override {}
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    bool setFullscreen(bool fullscreen) override;
    bool isFullscreen() const override { return fullscreen_; }
    void vibrate(double seconds) override { vibrations_.push_back(seconds); }
    bool canVibrate() const override { return canVibrate_; }

private:
    Size window_;
    double clock_ = 0.0;
    std::deque<BackendEvent> events_;
    std::map<TextureId, Size> textures_;
    TextureId nextTexture_ = 1;
    std::vector<SoundCall> sounds_;
    std::vector<double> vibrations_;
    bool canVibrate_ = true;
    std::vector<bool> fullscreenCalls_;
    bool fullscreen_ = false;
    bool fullscreenAvailable_ = true;
    Size display_;
    Size windowed_;
    std::string music_;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    SoundId nextSound_ = 1;
    int triangles_ = 0;
    std::vector<DrawBatch> frameBatches_;
    std::vector<double> waits_;
    mutable std::mutex wakeMutex_;
    std::condition_variable woken_;
    int wakeUps_ = 0;
    int wakeUpsSeen_ = 0;
    int idleWaits_ = 0;
};
