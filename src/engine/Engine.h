#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "engine/AudioEngine.h"
#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/FileLocator.h"
#include "engine/InputDispatcher.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

class Application;

// Owns the backend and every engine service and runs the main loop. One engine at a time is
// current (the one made last and still alive); nodes reach it through Engine::current().
// Made and destroyed on the main thread; requestQuit and the scheduler's queue are the only
// doors for other threads.
class Engine {
public:
    // Main thread. Takes the backend; the calling thread becomes the main thread.
    explicit Engine(std::unique_ptr<Backend> backend);
    // Main thread. Cancels queued tasks (releasing their waiters), destroys the scenes, frees
    // the textures and the backend.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Main thread. The current engine, or null when there is none (not owned by the caller).
    static Engine* current();

    Backend& getBackend() { return *backend_; }
    FileLocator& getFiles() { return files_; }
    Scheduler& getScheduler() { return scheduler_; }
    Director& getDirector() { return director_; }
    InputDispatcher& getInput() { return input_; }
    TextureCache& getTextureCache() { return textures_; }
    SpriteFrameCache& getSpriteFrameCache() { return frames_; }
    AudioEngine& getAudio() { return audio_; }

    // Main thread. Calls app.onLaunched; false when it refuses. Background/foreground events go
    // to app afterwards (app must outlive the engine's loop).
    bool launch(Application& app);
    // Main thread. Runs the loop on the backend's clock until requestQuit or a window close;
    // sleeps while nothing moves. Returns 0 on a normal quit.
    int run();
    // Any thread. Makes run() return after the current frame (through the task queue).
    void requestQuit();
    bool isQuitRequested() const { return quitRequested_.load(); }

    // Main thread. Headless step: handles pending backend events and queued tasks, then moves
    // virtual time on by seconds in frames (no longer than the frame interval, split at due
    // timers), running timers, actions, transitions, tasks and drawing as the loop would.
    void advance(double seconds);
    // Main thread. One pass of the loop without moving time (events, tasks, scene changes,
    // drawing if needed).
    void advance() { advance(0.0); }
    // Main thread. Handles the backend's pending events (touches, keys, wheel, resize, quit).
    // The ToggleFullscreen key (F11, Alt+Enter) is the engine's own: no screen hears it.
    void handlePendingEvents();

    // ---- Window
    // Main thread. Fills the screen (true) or goes back to a window (false); false when the
    // display cannot (the window stays as it was; the backend logs one line).
    bool setFullscreen(bool fullscreen);
    bool isFullscreen() { return backend_->isFullscreen(); }
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    // Main thread. The window's size in pixels when it last was a window (not full screen);
    // 0 x 0 for a window that opened full screen and never left it.
    Size getWindowedPixelSize() const { return windowedPixels_; }
    // Main thread. Called whenever the window's size as a window or its full-screen state
    // changes (the game keeps them for the next start); empty removes it.
    using WindowObserver = std::function<void(Size windowedPixels, bool fullscreen)>;
    void setWindowObserver(WindowObserver observer) { windowObserver_ = std::move(observer); }

private:
    void stepFrame(double dt);
    void handleEvent(const BackendEvent& event);
    double computeWaitSeconds(double sinceLastFrame) const;
    void handleResize(Size pixels);
    void handleKeyDown(KeyCode key);
    void dispatchWheel(Vec2 point, float lines);
    void tellWindowObserver();

    std::unique_ptr<Backend> backend_;
    FileLocator files_;
    Scheduler scheduler_;
    InputDispatcher input_;
    TextureCache textures_;
    SpriteFrameCache frames_;
    AudioEngine audio_;
    Director director_;
    Application* app_ = nullptr;
    std::atomic<bool> quitRequested_{false};
    Engine* previous_ = nullptr;
    Size windowedPixels_;
    WindowObserver windowObserver_;
};
