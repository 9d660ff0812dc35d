#pragma once

#include <string>

#include "engine/BackendEvent.h"
#include "engine/Color4.h"
#include "engine/DrawBatch.h"
#include "engine/Size.h"
#include "engine/TextRequest.h"
#include "engine/Texture.h"

// Identifier of a playing sound effect; 0 = none.
using SoundId = unsigned;

// What the engine needs from the platform: pictures, text, drawing, input, clock, sound,
// vibration. Implemented by the SDL backend (a window) and the headless one (tests, tools).
// Every function is called on the main thread, except wakeUp (any thread).
// Paths given to the backend are already resolved file paths.
class Backend {
public:
    virtual ~Backend() = default;

    // ---- Pictures
    // Main thread. Loads the PNG at path; returns its id and sets pixelSize, or 0 on failure
    // (the backend logs one "texture" line). The caller owns the id (free with unloadTexture).
    virtual TextureId loadTexture(const std::string& path, Size& pixelSize) = 0;
    // Main thread. Renders the text to a new picture; returns its id and sets pixelSize
    // (pixels), or 0 on failure (an empty text gives 0 and size 0 without a log).
    virtual TextureId renderText(const TextRequest& request, Size& pixelSize) = 0;
    // Main thread. Size in pixels that renderText would give, without making a picture.
    virtual Size measureText(const TextRequest& request) = 0;
    // Main thread. Frees a picture; 0 and unknown ids are ignored.
    virtual void unloadTexture(TextureId id) = 0;
    // Main thread. A font file the game ships (resolved path), tried before the installed fonts
    // for the characters a named font lacks. Backends that draw no real text ignore it.
    virtual void setBundledFont(const std::string& path) { (void)path; }

    // ---- Drawing (one frame: beginFrame, drawBatch..., present)
    // Main thread. Window size in pixels.
    virtual Size getWindowPixelSize() = 0;
    // Main thread. Starts a frame cleared to colour.
    virtual void beginFrame(Color4 clearColour) = 0;
    // Main thread. Draws coloured or textured triangles (see DrawBatch).
    virtual void drawBatch(const DrawBatch& batch) = 0;
    // Main thread. Shows the frame.
    virtual void present() = 0;
    // Main thread. Writes the last presented frame to a PNG file; false when not possible.
    virtual bool saveScreenshot(const std::string& path) = 0;

    // ---- Events and time
    // Main thread. Takes the next pending event into out; false when none is pending.
    virtual bool pollEvent(BackendEvent& out) = 0;
    // Main thread. Sleeps until an event is pending or timeoutSeconds passed (< 0: no timeout).
    virtual void waitForEvents(double timeoutSeconds) = 0;
    // Any thread. Ends a waitForEvents in progress (or the next one) at once.
    virtual void wakeUp() = 0;
    // Main thread. Monotonic clock in seconds (any origin).
    virtual double getClockSeconds() = 0;

    // ---- Sound (volumes 0..1; paths resolved; failures log one "audio" line and do nothing)
    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    // Main thread. Starts an effect; pitch 1 = as recorded, pan -1..1, gain 0..1. 0 on failure.
    virtual SoundId playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(SoundId id) = 0;
    virtual void pauseEffect(SoundId id) = 0;
    virtual void resumeEffect(SoundId id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // ---- Window
    // Main thread. Fills the screen at the desktop's own resolution (true) or goes back to a
    // window (false). False when it cannot (the backend logs one "sdl" line).
    virtual bool setFullscreen(bool fullscreen) = 0;
    // Main thread. True while the window fills the screen.
    virtual bool isFullscreen() const = 0;

    // ---- Device
    // Main thread. Vibrates for seconds (the desktop does nothing visible).
    virtual void vibrate(double seconds) = 0;
    // Main thread. True when vibrate is felt (or, headless, recorded); false where a vibration
    // would do nothing, so the game shows something else instead.
    virtual bool canVibrate() const = 0;
};
