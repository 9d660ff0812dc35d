/*
 * Runs the main loop around one backend: it drains the events, steps a frame, then sleeps until
 * something is due. Pointer positions are turned from pixels into design points before input sees
 * them. run() takes its time from the backend's clock and advance() from the caller, but both go
 * through handlePendingEvents and stepFrame, so a headless run follows the same order as a real
 * one. Construction and teardown order matter, because the services hold references to each other.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Application.h"
#include "engine/EngineLog.h"

namespace {
// Engines nest: each keeps the one before it in previous_ and puts it back when destroyed, so they
// must be destroyed in reverse order of making.
Engine* currentEngine = nullptr;
}  // namespace

Engine::Engine(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)),
      textures_(*backend_, files_),
      frames_(textures_, files_),
      audio_(*backend_, files_),
      director_(*backend_, scheduler_, input_) {
    previous_ = currentEngine;
    currentEngine = this;
    scheduler_.adoptCurrentThreadAsMain();
    Backend* raw = backend_.get();
    // The raw pointer stays valid for the scheduler's whole life, because backend_ is declared
    // before scheduler_ and so destroyed after it.
    scheduler_.setWakeFunction([raw]() { raw->wakeUp(); });
    // A window that opens full screen has no size as a window yet.
    if (!backend_->isFullscreen()) windowedPixels_ = backend_->getWindowPixelSize();
    director_.handleWindowResized(backend_->getWindowPixelSize());
    textures_.setWindowScale(director_.getContentScale());
}

Engine::~Engine() {
    // Waiters on tasks that can no longer run are released first.
    scheduler_.closeQueue();
    // The scenes go first, while timers, actions and caches are still there for their exit code;
    // currentEngine is reset last, so Engine::current() still works during all of this.
    director_.shutdown();
    scheduler_.getActionManager().removeAllActions();
    scheduler_.removeAllTimers();
    frames_.removeAllSpriteFrames();
    textures_.removeAllTextures();
    Texture::detachAllFromBackends();
    currentEngine = previous_;
}

Engine* Engine::current() {
    return currentEngine;
}

bool Engine::launch(Application& app) {
    app_ = &app;
    return app.onLaunched(*this);
}

void Engine::requestQuit() {
    // The flag is set before the wake-up, so a loop roused from waitForEvents finds it already
    // true.
    quitRequested_.store(true);
    backend_->wakeUp();
}

void Engine::handleEvent(const BackendEvent& event) {
    const Vec2 point = director_.convertPixelToDesign({event.x, event.y});
    switch (event.kind) {
        case BackendEvent::Kind::TouchDown:
            input_.dispatchTouchDown(event.touchId, point);
            break;
        case BackendEvent::Kind::TouchMove:
            input_.dispatchTouchMove(event.touchId, point);
            break;
        case BackendEvent::Kind::TouchUp:
            input_.dispatchTouchUp(event.touchId, point);
            break;
        case BackendEvent::Kind::TouchCancel:
            input_.dispatchTouchCancel(event.touchId);
            break;
        case BackendEvent::Kind::KeyDown:
            handleKeyDown(event.key);
            break;
        case BackendEvent::Kind::KeyUp:
            // Keys, wheel and secondary clicks are dropped here during a transition; touches are
            // switched off by the director in the input dispatcher instead.
            if (event.key != KeyCode::ToggleFullscreen && !director_.isInTransition())
                input_.dispatchKeyUp(event.key);
            break;
        case BackendEvent::Kind::Wheel:
            if (!director_.isInTransition()) dispatchWheel(point, event.lines);
            break;
        case BackendEvent::Kind::WindowResized:
            handleResize({static_cast<float>(event.width), static_cast<float>(event.height)});
            break;
        case BackendEvent::Kind::EnterBackground:
            input_.cancelAllTouches();
            if (app_) app_->onEnterBackground(*this);
            break;
        case BackendEvent::Kind::EnterForeground:
            if (app_) app_->onEnterForeground(*this);
            director_.requestRedraw();
            break;
        case BackendEvent::Kind::Quit:
            quitRequested_.store(true);
            break;
        case BackendEvent::Kind::WakeUp:
            break;
        case BackendEvent::Kind::SecondaryClick:
            if (!director_.isInTransition()) input_.dispatchSecondaryClick(point);
            break;
    }
}

void Engine::handleKeyDown(KeyCode key) {
    // Tested before the transition check, so the screen mode can change during a transition too.
    if (key == KeyCode::ToggleFullscreen) {
        toggleFullscreen();
        return;
    }
    if (!director_.isInTransition()) input_.dispatchKeyDown(key);
}

void Engine::handleResize(Size pixels) {
    if (!(pixels.width > 0.0f) || !(pixels.height > 0.0f)) return;
    director_.handleWindowResized(pixels);
    // Must follow handleWindowResized, since the content scale is computed from the new window
    // size.
    textures_.setWindowScale(director_.getContentScale());
    if (!backend_->isFullscreen()) windowedPixels_ = pixels;
    tellWindowObserver();
}

// The wheel goes to the node drawn topmost that takes it (a scroll view under the pointer).
void Engine::dispatchWheel(Vec2 point, float lines) {
    Scene* scene = director_.getRunningScene();
    if (!scene || !std::isfinite(lines) || lines == 0.0f) return;
    // Holds a reference to each node, because a wheel handler may change the tree while the list
    // is being walked.
    std::vector<RefPtr<Node>> nodes;
    scene->walkInDrawingOrder([&nodes](Node* node) { nodes.emplace_back(node); });
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if ((*it)->handleWheel(point, lines)) return;
    }
}

bool Engine::setFullscreen(bool fullscreen) {
    const bool done = backend_->setFullscreen(fullscreen);
    // The size that follows comes as a resize event; the state is told now.
    tellWindowObserver();
    director_.requestRedraw();
    return done;
}

void Engine::tellWindowObserver() {
    if (windowObserver_) windowObserver_(windowedPixels_, backend_->isFullscreen());
}

void Engine::handlePendingEvents() {
    BackendEvent event;
    while (backend_->pollEvent(event)) handleEvent(event);
}

void Engine::stepFrame(double dt) {
    scheduler_.runQueuedTasks();
    if (director_.isFrameLoopRunning()) {
        // The pass with 0 applies a scene change asked for by events or tasks before timers run;
        // the later pass applies one asked for by timers and moves the transition on, so dt counts
        // once.
        director_.updateScenes(0.0);
        scheduler_.update(dt);
        director_.updateScenes(dt);
        if (director_.needsDraw()) director_.drawFrame();
        frames_.releaseUnusedPictures(backend_->getClockSeconds());
    }
}

// Returns 0 to go on at once and -1 when no timed work is due. With a 16 ms interval and 5 ms
// already spent, an animating screen waits 11 ms.
double Engine::computeWaitSeconds(double sinceLastFrame) const {
    if (quitRequested_.load() || scheduler_.hasQueuedTasks()) return 0.0;
    if (!director_.isFrameLoopRunning()) return -1.0;
    if (director_.hasPendingScene() || director_.isRedrawRequested()) return 0.0;
    if (director_.isAnimating()) return std::max(0.0, director_.getFrameInterval() - sinceLastFrame);
    const double untilTimer = scheduler_.getSecondsUntilNextTimer();
    if (untilTimer < 0.0) return -1.0;
    return std::max(0.0, untilTimer - sinceLastFrame);
}

int Engine::run() {
    double last = backend_->getClockSeconds();
    while (!quitRequested_.load()) {
        handlePendingEvents();
        if (quitRequested_.load()) break;
        const double now = backend_->getClockSeconds();
        // Not clamped: the loop sleeps until the next timer on purpose, and a timer must then
        // fire at its time, not a clamped step later.
        const double dt = std::max(0.0, now - last);
        last = now;
        stepFrame(dt);
        if (quitRequested_.load()) break;
        // Measured from the frame's start, so the time spent working counts towards the interval.
        const double wait = computeWaitSeconds(backend_->getClockSeconds() - now);
        if (wait != 0.0) backend_->waitForEvents(wait);
    }
    return 0;
}

void Engine::advance(double seconds) {
    handlePendingEvents();
    stepFrame(0.0);
    double remaining = std::max(0.0, seconds);
    while (remaining > 1e-12) {
        double step = std::min(remaining, director_.getFrameInterval());
        // End the frame where a timer is due, so what it starts begins at the right time.
        const double untilTimer = scheduler_.getSecondsUntilNextTimer();
        // With a timer due in 0.01 s and frames of 1/60 s, the step shrinks to 0.01. The lower
        // bound skips the negative "no timer" answer and keeps a timer due now from cutting the
        // step to almost nothing.
        if (untilTimer > 1e-7 && untilTimer < step) step = untilTimer;
        handlePendingEvents();
        stepFrame(step);
        remaining -= step;
    }
}
