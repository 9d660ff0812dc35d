/*
 * Maps a design area of fixed width onto the window, and swaps and draws scenes inside it. A
 * replacement is only stored when asked for; the next updateScenes starts it, either as a cut or
 * as a transition in which the outgoing and the running scene both stay alive. drawFrame reads
 * that same state to choose what to show, so updateScenes has to run before it for a change to
 * appear. Sizes and positions are computed from the design and window sizes on each call, so no
 * cached scale can go stale.
 */
#include "engine/Director.h"

#include <algorithm>

#include "engine/Backend.h"
#include "engine/EngineAssert.h"
#include "engine/EngineLog.h"
#include "engine/InputDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"

namespace {
// What shows where no node draws.
constexpr Color4 kClearColour{0, 0, 0, 255};
}  // namespace

Director::Director(Backend& backend, Scheduler& scheduler, InputDispatcher& input)
    : backend_(backend), scheduler_(scheduler), input_(input), renderer_(backend, Transform::identity()) {}

Director::~Director() {
    // Runs on the input dispatcher, so that must outlive the director; Engine does this by
    // declaring director_ after input_. After an earlier shutdown no scene is left to retire.
    shutdown();
}

void Director::setDesignResolution(float width, float height) {
    // The width is a divisor in the scale and the visible height, so zero must never reach
    // design_.
    if (width <= 0.0f || height <= 0.0f) {
        EngineLog::warn("director", "design resolution must be positive; kept as it was");
        return;
    }
    design_ = {width, height};
    requestRedraw();
}

Size Director::getVisibleSize() const {
    if (windowPixels_.width <= 0.0f || windowPixels_.height <= 0.0f) return design_;
    // Window height in design points at full-width scale. A 1000 x 1000 window gives 854 x 854; a
    // 1708 x 480 one would give 240, which is raised to the design's 480.
    const float height = windowPixels_.height * design_.width / windowPixels_.width;
    return {design_.width, std::max(height, design_.height)};
}

float Director::getContentScale() const {
    if (windowPixels_.width <= 0.0f || windowPixels_.height <= 0.0f) return 1.0f;
    // The visible area fills the window's width, or its height when the window is wider.
    return std::min(windowPixels_.width / design_.width, windowPixels_.height / getVisibleSize().height);
}

float Director::getSideBandPixels() const {
    // For 1708 x 480 at scale 1 this is (1708 - 854) / 2 = 427. The lower bound keeps rounding
    // from giving a slightly negative band.
    return std::max(0.0f, (windowPixels_.width - design_.width * getContentScale()) * 0.5f);
}

Rect Director::getWindowArea() const {
    const Size visible = getVisibleSize();
    const float band = getSideBandPixels() / getContentScale();
    return Rect(-band, 0.0f, visible.width + 2.0f * band, visible.height);
}

Transform Director::getDesignToPixelTransform() const {
    const float scale = getContentScale();
    Transform t;
    t.a = scale;
    // Negative because design y runs up and pixel y down; ty then puts design y 0 on the window's
    // bottom edge. convertPixelToDesign is the inverse, so change both together.
    t.d = -scale;
    t.tx = getSideBandPixels();
    t.ty = getVisibleSize().height * scale;
    return t;
}

Vec2 Director::convertPixelToDesign(Vec2 pixel) const {
    const float scale = getContentScale();
    return {(pixel.x - getSideBandPixels()) / scale, getVisibleSize().height - pixel.y / scale};
}

void Director::handleWindowResized(Size pixels) {
    // Written as a negated test so that NaN is refused too.
    if (!(pixels.width > 0.0f) || !(pixels.height > 0.0f)) return;
    const Size before = getVisibleSize();
    windowPixels_ = pixels;
    requestRedraw();
    const Size after = getVisibleSize();
    // Going from 854 x 480 to 1708 x 960 changes the scale but not the visible size, so a redraw
    // is enough.
    if (after == before) return;
    // Every scene that may still show is placed for the new size: the one on screen, the one
    // leaving in a transition, and one waiting for the next frame.
    if (running_) running_->relayout(after);
    if (outgoing_) outgoing_->relayout(after);
    if (pending_) pending_->relayout(after);
}

void Director::setFrameInterval(double seconds) {
    if (seconds > 0.0) frameInterval_ = seconds;
}

void Director::stopFrameLoop() {
    frameLoopRunning_ = false;
}

void Director::startFrameLoop() {
    frameLoopRunning_ = true;
    requestRedraw();
}

void Director::runWithScene(RefPtr<Scene> scene) {
    QUILLMOOR_EXPECT_MAIN_THREAD(scheduler_, "Director::runWithScene");
    if (!scene) {
        EngineLog::warn("director", "runWithScene of a null scene ignored");
        return;
    }
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    // The scene is already the running one, and set for input, when its onEnter runs.
    running_ = scene;
    input_.setScene(running_.get());
    running_->onEnter();
    requestRedraw();
}

void Director::replaceScene(RefPtr<Scene> scene) {
    replaceScene(std::move(scene), TransitionKind::Cut, 0.0f);
}

void Director::replaceScene(RefPtr<Scene> scene, TransitionKind kind, float seconds) {
    QUILLMOOR_EXPECT_MAIN_THREAD(scheduler_, "Director::replaceScene");
    if (!scene) {
        EngineLog::warn("director", "replaceScene with a null scene ignored");
        return;
    }
    // Only one outgoing scene can be held, so the current transition ends here, not at the next
    // frame.
    if (outgoing_) finishTransition();
    // A second call before the next frame overwrites the first: the last scene wins, and the
    // earlier one is dropped without being entered.
    pending_ = std::move(scene);
    pendingKind_ = seconds > 0.0f ? kind : TransitionKind::Cut;
    pendingSeconds_ = seconds;
    hasPending_ = true;
    requestRedraw();
}

// Takes a scene off the screen for good: its nodes stop, and it is released.
void Director::retireScene(RefPtr<Scene> scene) {
    if (!scene) return;
    // The by-value parameter keeps the scene alive through onExit and cleanup.
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    scene = nullptr;
}

void Director::startPendingReplacement() {
    // Cleared, and pending_ emptied, before any scene callback runs, so a replacement requested
    // from onEnter or onExit stays stored for the next frame.
    hasPending_ = false;
    RefPtr<Scene> incoming = std::move(pending_);
    pending_ = nullptr;
    if (!incoming) return;
    if (!running_) {
        runWithScene(std::move(incoming));
        return;
    }
    if (pendingKind_ == TransitionKind::Cut) {
        input_.cancelAllTouches();
        RefPtr<Scene> old = std::move(running_);
        running_ = incoming;
        input_.setScene(running_.get());
        retireScene(std::move(old));
        // Replacing a scene with itself has just exited it above, so it is entered again; one
        // still running is not entered twice.
        if (running_ && !running_->isRunning()) running_->onEnter();
        requestRedraw();
        return;
    }
    // Touches stay off until finishTransition turns them on again. The old scene is not exited
    // before then, so both scenes run meanwhile.
    input_.setTouchEnabled(false);
    outgoing_ = std::move(running_);
    running_ = incoming;
    kind_ = pendingKind_;
    transitionSeconds_ = pendingSeconds_;
    transitionElapsed_ = 0.0;
    input_.setScene(running_.get());
    running_->onEnter();
    requestRedraw();
}

void Director::finishTransition() {
    RefPtr<Scene> old = std::move(outgoing_);
    outgoing_ = nullptr;
    kind_ = TransitionKind::Cut;
    retireScene(std::move(old));
    input_.setTouchEnabled(true);
    requestRedraw();
}

void Director::updateScenes(double dt) {
    if (hasPending_) startPendingReplacement();
    if (!outgoing_) return;
    transitionElapsed_ += std::max(0.0, dt);
    requestRedraw();
    // The small slack absorbs rounding in the summed steps: 0.5 s at 1/60 s ends on the 30th step,
    // not one later.
    if (transitionElapsed_ >= transitionSeconds_ - 1e-9) finishTransition();
}

bool Director::isAnimating() const {
    return outgoing_ != nullptr || scheduler_.getActionManager().hasActiveActions();
}

bool Director::needsDraw() const {
    return frameLoopRunning_ && (redrawRequested_ || isAnimating());
}

void Director::drawScene(Renderer& renderer, Scene* scene, float offsetX) {
    if (scene) scene->visit(renderer, Transform::translation(offsetX, 0.0f), 255, Color3::white());
}

void Director::drawFrame() {
    // Cleared before drawing, so a request made while scenes are visited survives for the next
    // frame.
    redrawRequested_ = false;
    ++frameCount_;
    backend_.beginFrame(kClearColour);
    {
        Renderer& renderer = renderer_;
        renderer.restart(getDesignToPixelTransform());
        const Size visible = getVisibleSize();
        // With bands at the sides, nothing is drawn into them (parts waiting off the design
        // area, a scene sliding in).
        const bool banded = getSideBandPixels() > 0.0f;
        if (banded) renderer.pushClip(Transform::identity(), Rect(0, 0, visible.width, visible.height));
        if (!outgoing_) {
            drawScene(renderer, running_.get(), 0.0f);
        } else {
            const double progress = transitionSeconds_ > 0.0
                                        ? std::clamp(transitionElapsed_ / transitionSeconds_, 0.0, 1.0)
                                        : 1.0;
            const float p = static_cast<float>(progress);
            switch (kind_) {
                case TransitionKind::Fade: {
                    // First half: the old scene darkens; second half: the new one comes out of black.
                    const bool firstHalf = p < 0.5f;
                    drawScene(renderer, firstHalf ? outgoing_.get() : running_.get(), 0.0f);
                    // At p = 0.25 the shade is 0.5 and alpha 128. At p = 0.5 it is fully black,
                    // which hides the switch of scenes.
                    const float shade = firstHalf ? p * 2.0f : (1.0f - p) * 2.0f;
                    const auto alpha =
                        static_cast<std::uint8_t>(std::clamp(shade, 0.0f, 1.0f) * 255.0f + 0.5f);
                    renderer.drawRect(Transform::identity(), Rect(0, 0, visible.width, visible.height),
                                      Color4(0, 0, 0, alpha));
                    break;
                }
                case TransitionKind::SlideFromLeft:
                    // At p = 0.25 and width 854 the old scene sits at 213.5 and the new one at
                    // -640.5: one width apart, so their edges meet.
                    drawScene(renderer, outgoing_.get(), visible.width * p);
                    drawScene(renderer, running_.get(), -visible.width * (1.0f - p));
                    break;
                case TransitionKind::SlideFromRight:
                    drawScene(renderer, outgoing_.get(), -visible.width * p);
                    drawScene(renderer, running_.get(), visible.width * (1.0f - p));
                    break;
                case TransitionKind::Cut:
                    drawScene(renderer, running_.get(), 0.0f);
                    break;
            }
        }
        if (banded) renderer.popClip();
        renderer.flush();
    }
    backend_.present();
}

void Director::shutdown() {
    hasPending_ = false;
    pending_ = nullptr;
    input_.cancelAllTouches();
    // Input is detached before the scenes exit, so their nodes hear nothing during teardown.
    input_.setScene(nullptr);
    retireScene(std::move(outgoing_));
    outgoing_ = nullptr;
    retireScene(std::move(running_));
    running_ = nullptr;
}
