#pragma once

#include "engine/Color4.h"
#include "engine/Rect.h"
#include "engine/RefPtr.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Size.h"
#include "engine/Transform.h"
#include "engine/TransitionKind.h"

class Backend;
class InputDispatcher;
class Scheduler;

// Holds the running scene, replaces it (with transitions), maps the fixed-width design area
// onto the window and draws frames. Design width 854 always fills the window width and the
// visible height follows the window's aspect ratio (visible origin (0, 0)), but never falls
// below the design height: the whole design area always shows, so no screen's parts run into
// each other. A window wider than the design's aspect (16:9 for 854 x 480) shows the design
// area in its middle at its full height, with dark bands at the sides that nothing is drawn
// into. When the window changes size, the scenes are laid out again (Node::relayout). Main
// thread only.
class Director {
public:
    // Main thread. Made by the engine.
    Director(Backend& backend, Scheduler& scheduler, InputDispatcher& input);
    ~Director();

    // Main thread. Sets the design size; only the width is kept fixed (default 854 x 480).
    void setDesignResolution(float width, float height);
    Size getDesignResolution() const { return design_; }
    // Main thread. The part of the design area that the window shows (design points).
    Size getVisibleSize() const;
    // Main thread. The whole window in design points: the visible area, plus the bands at its
    // sides in a window wider than the design (then origin.x < 0).
    Rect getWindowArea() const;
    Vec2 getVisibleOrigin() const { return {0.0f, 0.0f}; }
    // Main thread. Window pixels per design point.
    float getContentScale() const;
    // Main thread. Design point (y up) to window pixel (y down) and back.
    Transform getDesignToPixelTransform() const;
    Vec2 convertPixelToDesign(Vec2 pixel) const;
    // Main thread. The window changed size (pixels): the visible size follows, and when it
    // changed, the running scene (with the outgoing and the waiting one) is laid out again.
    // A size of 0 or less on a side is ignored.
    void handleWindowResized(Size pixels);
    // Main thread. The window's size in pixels as last reported.
    Size getWindowPixelSize() const { return windowPixels_; }

    // Main thread. Seconds between frames while something moves (default 1/60).
    void setFrameInterval(double seconds);
    double getFrameInterval() const { return frameInterval_; }
    // Main thread. Stops / restarts the frame loop: while stopped, nothing is drawn and no
    // timer or action advances (queued main-thread tasks still run).
    void stopFrameLoop();
    void startFrameLoop();
    bool isFrameLoopRunning() const { return frameLoopRunning_; }

    // Main thread. The scene on screen (the incoming one during a transition), or null.
    Scene* getRunningScene() const { return running_.get(); }
    // Main thread. Shows scene as the first scene, at once. Null is refused with a log line.
    void runWithScene(RefPtr<Scene> scene);
    // Main thread. Replaces the running scene at the next frame, at once.
    void replaceScene(RefPtr<Scene> scene);
    // Main thread. Replaces the running scene with a transition of seconds; the old scene is
    // released (and destroyed) when it ends. A replacement during a transition ends the
    // current transition first. Null is refused with a log line.
    void replaceScene(RefPtr<Scene> scene, TransitionKind kind, float seconds);
    // Main thread. True while a transition runs.
    bool isInTransition() const { return outgoing_ != nullptr; }
    // Main thread. True while a replacement waits for the next frame.
    bool hasPendingScene() const { return hasPending_; }

    // Main thread. Asks for a redraw at the next frame (nodes call it on any visual change).
    void requestRedraw() { redrawRequested_ = true; }
    bool isRedrawRequested() const { return redrawRequested_; }
    // Main thread. Applies a pending scene change and advances the transition by dt.
    void updateScenes(double dt);
    // Main thread. True when the screen should be drawn now (something changed or moves).
    bool needsDraw() const;
    // Main thread. True while a transition or an action moves things (frames keep coming).
    bool isAnimating() const;
    // Main thread. Draws the frame and presents it; clears the redraw request.
    void drawFrame();
    // Main thread. Frames drawn so far (tests check that an idle screen draws nothing).
    std::uint64_t getFrameCount() const { return frameCount_; }

    // Main thread. Ends everything: exits and releases the scenes (engine shutdown).
    void shutdown();

private:
    void startPendingReplacement();
    void finishTransition();
    void retireScene(RefPtr<Scene> scene);
    void drawScene(Renderer& renderer, Scene* scene, float offsetX);
    // Pixels of the band left of the visible area (0 unless the window is wider than kept).
    float getSideBandPixels() const;

    Backend& backend_;
    Scheduler& scheduler_;
    InputDispatcher& input_;
    Renderer renderer_;  // kept between frames: its vertex storage grows once
    Size design_{854.0f, 480.0f};
    Size windowPixels_{854.0f, 480.0f};
    double frameInterval_ = 1.0 / 60.0;
    bool frameLoopRunning_ = true;
    RefPtr<Scene> running_;
    RefPtr<Scene> outgoing_;
    RefPtr<Scene> pending_;
    TransitionKind pendingKind_ = TransitionKind::Cut;
    float pendingSeconds_ = 0.0f;
    bool hasPending_ = false;
    TransitionKind kind_ = TransitionKind::Cut;
    double transitionSeconds_ = 0.0;
    double transitionElapsed_ = 0.0;
    bool redrawRequested_ = true;
    std::uint64_t frameCount_ = 0;
};
