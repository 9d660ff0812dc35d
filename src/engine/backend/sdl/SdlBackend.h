#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Backend.h"
#include "engine/backend/sdl/SdlDamageTracker.h"
#include "engine/backend/sdl/SdlFrameWait.h"
#include "engine/backend/sdl/SdlRedrawPlanner.h"
#include "engine/backend/sdl/SdlSurfacePrefaulter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Surface;
class SdlAudio;
class SdlBatchPainter;
class SdlFontLibrary;
class SdlTextRenderer;
class SdlX11Presenter;

// Which SDL renderer draws the window.
enum class SdlRendererKind {
    Automatic,  // SDL's choice (hardware when there is one), software when that fails
    Software,   // always the software renderer
};

// What width and height of SdlWindowOptions mean.
enum class SdlWindowSizing {
    Exact,          // the window opens at that size (asked for on the command line)
    FitDisplay,     // the largest size: a 16:9 window within 90 % of the display's usable area
    KeepOnDisplay,  // a remembered size, made smaller where the display's usable area is
};

// Whether the window takes typed text (SDL_TEXTINPUT: an input method, compose sequences).
// Without it key presses still arrive as keys; the input method is never set up, which spares
// the start the parsing of Xlib's compose table.
enum class SdlTextInput {
    Off,
    On,
};

// How the window is opened.
struct SdlWindowOptions {
    std::string title = "Quillmoor";
    int width = 1280;  // pixels
    int height = 720;  // pixels
    SdlWindowSizing sizing = SdlWindowSizing::Exact;
    bool resizable = true;
    bool hidden = false;      // for tests: no window on screen
    bool fullscreen = false;  // opens filling the screen (see setFullscreen)
    std::string iconPath;     // a PNG for the window's icon (empty: none; unreadable: one log line)
    SdlRendererKind renderer = SdlRendererKind::Automatic;
    SdlTextInput textInput = SdlTextInput::Off;
};

// The windowed backend: one resizable SDL window, sprites drawn as textured triangles
// (SDL_RenderGeometry, so any affine transform works; upright ones as rectangle copies; with the
// software renderer only the parts of the window that changed since the last frame are redrawn
// and sent), pictures read with libpng (SdlPngFile),
// labels through SDL2_ttf with fonts found by fontconfig, sound through SDL2_mixer. The mouse's left button
// is touch 0; touch-screen fingers are touches 1, 2, ... Main thread only, except wakeUp. A missing picture
// or font is logged (one "texture"/"font" line), never fatal; no audio device means silence and one "audio"
// line.
class SdlBackend : public Backend {
public:
    // Opens the window; null (and one "sdl" log line) when SDL has no video.
    static std::unique_ptr<SdlBackend> create(const SdlWindowOptions& options);
    ~SdlBackend() override;

    TextureId loadTexture(const std::string& path, Size& pixelSize) override;
    TextureId renderText(const TextRequest& request, Size& pixelSize) override;
    Size measureText(const TextRequest& request) override;
    void unloadTexture(TextureId id) override;
    void setBundledFont(const std::string& path) override;

    Size getWindowPixelSize() override;
    void beginFrame(Color4 clearColour) override;
    void drawBatch(const DrawBatch& batch) override;
    void present() override;
    bool saveScreenshot(const std::string& path) override;

    bool pollEvent(BackendEvent& out) override;
    void waitForEvents(double timeoutSeconds) override;
    void wakeUp() override;
    double getClockSeconds() override;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() override;
    void setMusicVolume(float volume) override;
    void unloadEffect(const std::string& path) override;
    SoundId playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(SoundId id) override;
    void pauseEffect(SoundId id) override;
    void resumeEffect(SoundId id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    // SDL_WINDOW_FULLSCREEN_DESKTOP: the window covers the screen without a mode change. Where
    // that leaves the window at its size (no window manager to grant it), a borderless window
    // at the display's size takes its place. False, with one "sdl" line, when neither works.
    bool setFullscreen(bool fullscreen) override;
    void vibrate(double seconds) override;
    // A desktop window has nothing to vibrate.
    bool canVibrate() const override { return false; }

    // Main thread. True while the window fills the screen (see setFullscreen).
    bool isFullscreen() const override;
    // Name of the SDL renderer in use ("software", "opengl", ...).
    std::string getRendererName() const;
    // False when sound is silent for want of an audio device.
    bool isAudioAvailable() const;
    // Frames presented so far (benchmarks and tests).
    long long getPresentedFrameCount() const { return presentedFrames; }
    // Main thread. Called after each presented frame with the count so far (tools measure
    // start-up with it); empty removes it.
    void setPresentObserver(std::function<void(long long frames)> observer) {
        presentObserver = std::move(observer);
    }
    // For tests and benchmarks: redrawn areas are cut into tiles of this many pixels a side that
    // each start at their own last opaque cover (see SdlRedrawPlanner); 0 draws each area whole.
    void setRedrawTileSize(int pixels) { planner = SdlRedrawPlanner(pixels); }

private:
    SdlBackend() = default;
    bool open(const SdlWindowOptions& options);
    void chooseWindowSize(const SdlWindowOptions& options, int& width, int& height) const;
    void keepRememberedPixels(int width, int height);
    void loadWindowIcon(const std::string& path);
    bool enterFullscreen();
    bool leaveFullscreen();
    // Waits a moment for the window to reach the display's size; false if it does not.
    bool waitForDisplaySize();
    bool coverDisplayBorderless();
    TextureId addTexture(SDL_Texture* texture);
    // The software renderer's way: the picture is decoded straight into a new streaming ARGB8888
    // texture's own pixels (no decoded copy, no upload); its texels stay readable by locking it.
    TextureId loadStreamingTexture(const std::string& path, Size& pixelSize);
    // Likewise for text: drawn straight into a new streaming ARGB8888 texture.
    TextureId renderStreamingText(const TextRequest& request, Size& pixelSize);
    bool translateEvent(const void* sdlEvent, BackendEvent& out);
    void renderBatch(const DrawBatch& batch, const PixelClip& limit);
    SDL_Texture* findTexture(TextureId id) const;
    void presentChangedPart();
    bool presentBoxesOurselves(SDL_Surface* surface);
    bool canSkipReadingEvents() const;
    int touchIdFor(long long fingerId);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlAudio> audio;
    std::unique_ptr<SdlBatchPainter> painter;
    std::unique_ptr<SdlFontLibrary> fonts;
    std::unique_ptr<SdlTextRenderer> text;
    // Hashed: looked up for every batch drawn and every batch whose covers are found.
    std::unordered_map<TextureId, SDL_Texture*> textures;
    TextureId nextTextureId = 1;
    std::map<long long, int> fingerTouchIds;
    unsigned wakeUpEventType = 0;
    SdlFrameWait frameWait;
    // Sends changed boxes to an X server without waiting for it (null: SDL's update serves).
    std::unique_ptr<SdlX11Presenter> presenter;
    bool presenterTried = false;
    // Within a run of pollEvent calls that read SDL's queue, and when SDL last read the display.
    bool readingEvents = false;
    unsigned long long lastEventRead = 0;
    bool leftButtonDown = false;
    bool inBackground = false;
    // Full screen as a borderless window at the display's size, and where the window was.
    bool borderlessFullscreen = false;
    int windowedX = 0, windowedY = 0, windowedWidth = 0, windowedHeight = 0;
    long long presentedFrames = 0;
    std::function<void(long long)> presentObserver;
    bool softwareRenderer = false;
    // With the software renderer, frames are collected and only the changed part is redrawn
    // and sent to the screen.
    bool drawChangedPartOnly = false;
    // Text was measured or drawn since the font files' pages were last given back.
    bool textMadeSinceRest = false;
    SdlDamageTracker damage;
    std::vector<SDL_Rect> changedBoxes;  // the boxes sent to the window, storage kept
    SdlRedrawPlanner planner;
    std::vector<SdlRedrawPlanner::Piece> pieces;  // storage kept
    SdlSurfacePrefaulter prefaulter;
};
