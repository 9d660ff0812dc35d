#pragma once

#include "engine/KeyCode.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Touch.h"

// A vertical scrolling window onto a content node: only the part of the content inside the
// view's box is drawn (the renderer's clip), and a finger dragged on the view moves the
// content up and down within limits, with a little glide after a quick flick. The content
// sits with its bottom-left corner at (0, offset); the offset runs from
// viewHeight - contentHeight (top of the content shown) to 0 (bottom shown); content lower
// than the view stays at the top. The mouse wheel over the view scrolls it too, and so can the
// page keys (enableKeyScrolling). While the content moves, a thin bar at the right edge shows
// where the view is; it fades a moment after the content stops. Put everything into the
// content node: other children of the view are not clipped. Content size = view size; anchor
// (0, 0). Main thread only.
class ScrollView : public Node {
public:
    // Main thread. A view of viewSize design points showing content (may be null: an empty
    // container is made), scrolled to the content's top.
    static RefPtr<ScrollView> create(Size viewSize, RefPtr<Node> content = nullptr);

    // Main thread. Replaces the content (anchor set to (0, 0)); shows its top.
    void setContent(RefPtr<Node> content);
    Node* getContent() const { return content_.get(); }
    // Main thread. The visible box's size (same as the content size of the view).
    void setViewSize(Size size);
    Size getViewSize() const { return getContentSize(); }

    // Main thread. Moves the content to offset y, clamped to the limits; stops any glide.
    void setContentOffsetY(float y);
    float getContentOffsetY() const;
    float getMinOffsetY() const;
    float getMaxOffsetY() const { return 0.0f; }
    // Main thread. Shows the top / the bottom of the content.
    void scrollToTop() { setContentOffsetY(getMinOffsetY()); }
    void scrollToBottom() { setContentOffsetY(getMaxOffsetY()); }
    // Main thread. True while the content still glides after a flick.
    bool isGliding() const { return gliding_; }
    // Main thread. Call after changing the content's size: keeps the offset within the limits.
    void updateLimits() { setContentOffsetY(getContentOffsetY()); }

    // Design points the content moves per line of the wheel, and the share of the view's
    // height that a page key moves it.
    static constexpr float kLineStep = 40.0f;
    static constexpr float kPageShare = 0.9f;
    // Main thread. Moves the content by lines of kLineStep (> 0: towards its top) / by pages.
    void scrollByLines(float lines);
    void scrollByPages(float pages);
    // Main thread. PageUp/PageDown a page, Up/Down a line, Home/End to the top/bottom; true
    // when key is one of them (the view moved, or stood at its limit).
    bool scrollWithKey(KeyCode key);
    // Main thread. The view hears those keys itself while it runs (without swallowing others).
    void enableKeyScrolling();
    // Main thread. The wheel over the visible view scrolls it (and goes no further).
    bool handleWheel(Vec2 worldPoint, float lines) override;
    // Main thread. The bar that shows where the view is (a child drawn over the content; its
    // opacity is 0 while hidden). Not owned by the caller.
    Node* getScrollBar() const { return bar_.get(); }

    void draw(Renderer& renderer, const Transform& toWorld) override;

protected:
    ScrollView() = default;
    bool initWithViewSize(Size viewSize, RefPtr<Node> content);

private:
    class ClipEnd;
    class Bar;
    float clampOffset(float y) const;
    bool containsWorldPoint(Vec2 worldPoint) const;
    // Every move of the content goes here: it places the content and shows the bar.
    void moveContentTo(float y);
    void placeBar();
    void showBar();
    bool handleTouchBegan(const Touch& touch);
    void handleTouchMoved(const Touch& touch);
    void handleTouchEnded(const Touch& touch);
    void startGlide();
    void stopGlide();
    void stepGlide(float dt);
    double readClock() const;

    RefPtr<Node> content_;
    RefPtr<Node> clipEnd_;
    RefPtr<Node> bar_;
    bool dragging_ = false;
    bool gliding_ = false;
    float velocity_ = 0.0f;  // design points per second, upwards positive
    double lastMoveTime_ = 0.0;
};
