/*
 * Scrolls a content node up and down inside a fixed box by changing one value, the content's y
 * position. Touch, wheel and key input end in moveContentTo, which clamps the offset and shows the
 * bar when the content really moved; setContentOffsetY clamps too but leaves the bar's opacity
 * alone. A drag records its speed, and lifting the finger passes that speed to a scheduled glide
 * that slows down step by step. Drawing is split in two: the view pushes a clip, and a helper
 * child with the highest z order pops it.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Engine.h"
#include "engine/KeyListener.h"
#include "engine/Renderer.h"
#include "engine/TouchListener.h"
#include "engine/actions/FadeOut.h"

namespace {

constexpr const char* kGlideKey = "scrollview.glide";
// Per second, the glide keeps this share of its speed; below the least speed it stops.
constexpr float kGlideKeptPerSecond = 0.02f;
constexpr float kGlideLeastSpeed = 10.0f;
// A flick faster than this is capped (design points per second).
constexpr float kGlideMostSpeed = 3000.0f;
// A finger that rested longer than this before lifting starts no glide (seconds).
constexpr double kFlickWindow = 0.1;
// The glide moves at a steady frame rate (seconds per step).
constexpr float kGlideStep = 1.0f / 60.0f;
// The bar: width, gap to the view's right edge and least length (design points), colour, and
// how long it stays after the content stops before it fades (seconds).
constexpr float kBarWidth = 4.0f;
constexpr float kBarGap = 3.0f;
constexpr float kBarLeastLength = 24.0f;
constexpr Color4 kBarColour{255, 255, 255, 255};
constexpr std::uint8_t kBarOpacity = 160;
constexpr const char* kBarHideKey = "scrollview.bar";
constexpr float kBarShowSeconds = 0.8f;
constexpr float kBarFadeSeconds = 0.3f;

}  // namespace

// Ends the clip that the view's own drawing started; drawn after every other child.
class ScrollView::ClipEnd : public Node {
public:
    static RefPtr<Node> create() {
        RefPtr<ClipEnd> node(new ClipEnd());
        if (!node->init()) return nullptr;
        return node;
    }
    // Pairs with the pushClip in ScrollView::draw: each push needs this pop in the same pass, or
    // the clip would stay on for whatever is drawn next.
    void draw(Renderer& renderer, const Transform&) override { renderer.popClip(); }

private:
    ClipEnd() = default;
};

// The scroll bar: a thin rectangle over its content size, in its colour and opacity.
class ScrollView::Bar : public Node {
public:
    static RefPtr<Node> create() {
        RefPtr<Bar> node(new Bar());
        if (!node->init()) return nullptr;
        return node;
    }
    void draw(Renderer& renderer, const Transform& toWorld) override {
        if (getDrawColour().a == 0) return;
        const Size size = getContentSize();
        renderer.drawRect(toWorld, Rect(0.0f, 0.0f, size.width, size.height), getDrawColour());
    }

private:
    Bar() = default;
};

RefPtr<ScrollView> ScrollView::create(Size viewSize, RefPtr<Node> content) {
    RefPtr<ScrollView> view(new ScrollView());
    if (!view->initWithViewSize(viewSize, std::move(content))) return nullptr;
    return view;
}

bool ScrollView::initWithViewSize(Size viewSize, RefPtr<Node> content) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.0f, 0.0f));
    // The size must be set before setContent below, whose scroll to the top reads the view's
    // height.
    setContentSize(viewSize);
    clipEnd_ = ClipEnd::create();
    addChild(clipEnd_, INT_MAX);
    bar_ = Bar::create();
    bar_->setColor(kBarColour.rgb());
    bar_->setOpacity(0);
    // One below clipEnd_, so the bar is drawn over the content but still inside the clip.
    addChild(bar_, INT_MAX - 1);
    setContent(content ? std::move(content) : Node::create());

    RefPtr<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const Touch& touch) { return handleTouchBegan(touch); };
    listener->onTouchMoved = [this](const Touch& touch) { handleTouchMoved(touch); };
    listener->onTouchEnded = [this](const Touch& touch) { handleTouchEnded(touch); };
    // A cancelled touch ends the drag without a glide; the content stays where the finger left it.
    listener->onTouchCancelled = [this](const Touch&) { dragging_ = false; };
    addTouchListener(listener);
    return true;
}

// Null is ignored and the old content stays. Only x is set here; y comes from scrollToTop, which
// must run last because it measures the new content_.
void ScrollView::setContent(RefPtr<Node> content) {
    if (!content) return;
    stopGlide();
    if (content_) removeChild(content_.get());
    content_ = std::move(content);
    content_->setAnchorPoint(Vec2(0.0f, 0.0f));
    content_->setPositionX(0.0f);
    addChild(content_, 0);
    scrollToTop();
}

// The offset is kept if the new limits allow it. With content 1000 high at its top in a view of
// 300 (offset -700), growing to 400 clamps to -600, while shrinking to 200 leaves -700, no longer
// the top (-800).
void ScrollView::setViewSize(Size size) {
    setContentSize(size);
    updateLimits();
    placeBar();
}

float ScrollView::getMinOffsetY() const {
    if (!content_) return 0.0f;
    const float contentHeight = content_->getContentSize().height * content_->getScaleY();
    return getContentSize().height - contentHeight;
}

// A view of 300 with content 1000 gives the range -700 to 0. With content 200, low is 100 and high
// is raised from 0 to 100, so the content sits against the top edge; std::clamp needs low <= high.
float ScrollView::clampOffset(float y) const {
    const float low = getMinOffsetY();
    // Content lower than the view: both limits are the top position.
    const float high = std::max(low, getMaxOffsetY());
    return std::clamp(y, low, high);
}

float ScrollView::getContentOffsetY() const {
    return content_ ? content_->getPositionY() : 0.0f;
}

void ScrollView::setContentOffsetY(float y) {
    stopGlide();
    if (content_) content_->setPositionY(clampOffset(y));
    placeBar();
}

void ScrollView::moveContentTo(float y) {
    if (!content_) return;
    const float before = content_->getPositionY();
    content_->setPositionY(clampOffset(y));
    if (content_->getPositionY() != before) showBar();
}

void ScrollView::placeBar() {
    if (!bar_ || !content_) return;
    const Size view = getContentSize();
    const float contentHeight = content_->getContentSize().height * content_->getScaleY();
    if (contentHeight <= view.height || view.height <= 0.0f) {
        // Nothing to scroll: an empty size makes the bar invisible whatever its opacity.
        bar_->setContentSize(Size());
        return;
    }
    // The bar is to the view as the view is to the content: 300 over 1000 gives 90. Content of
    // 9000 would give 10, so the least length 24 is used.
    const float length = std::max(kBarLeastLength, view.height * view.height / contentHeight);
    const float range = getMaxOffsetY() - getMinOffsetY();
    // 0 with the top of the content shown, 1 with its bottom.
    const float share = range > 0.0f ? (getContentOffsetY() - getMinOffsetY()) / range : 0.0f;
    bar_->setContentSize(Size(kBarWidth, length));
    // y points up, so share 0 puts the bar at the top: with length 90 in a view of 300, y runs
    // from 210 down to 0.
    bar_->setPosition(view.width - kBarGap - kBarWidth, (view.height - length) * (1.0f - share));
}

void ScrollView::showBar() {
    placeBar();
    if (!bar_) return;
    // A fade still running would go on lowering the opacity set next.
    bar_->stopAllActions();
    bar_->setOpacity(kBarOpacity);
    // Hidden a moment after the last move; a move before then starts the wait again.
    Node* bar = bar_.get();
    scheduleOnce(
        kBarHideKey, [bar](float) { bar->runAction(FadeOut::create(kBarFadeSeconds)); }, kBarShowSeconds);
}

// Towards the top means a smaller offset, hence the minus: 3 lines from -200 ask for -320.
void ScrollView::scrollByLines(float lines) {
    stopGlide();
    moveContentTo(getContentOffsetY() - lines * kLineStep);
}

// A page in a view of 300 moves 270, so a tenth of the old view stays visible for the reader.
void ScrollView::scrollByPages(float pages) {
    stopGlide();
    moveContentTo(getContentOffsetY() - pages * getContentSize().height * kPageShare);
}

bool ScrollView::scrollWithKey(KeyCode key) {
    switch (key) {
        case KeyCode::PageUp:
            scrollByPages(1.0f);
            return true;
        case KeyCode::PageDown:
            scrollByPages(-1.0f);
            return true;
        case KeyCode::Up:
            scrollByLines(1.0f);
            return true;
        case KeyCode::Down:
            scrollByLines(-1.0f);
            return true;
        case KeyCode::Home:
            // Not scrollToTop, which would move the content without showing the bar.
            stopGlide();
            moveContentTo(getMinOffsetY());
            return true;
        case KeyCode::End:
            stopGlide();
            moveContentTo(getMaxOffsetY());
            return true;
        default:
            return false;
    }
}

// The key listener is not tied to visibility, so the callback checks the view and its ancestors
// and ignores keys while one of them is hidden.
void ScrollView::enableKeyScrolling() {
    RefPtr<KeyListener> keys = KeyListener::create();
    keys->onKeyPressed = [this](KeyCode key) {
        for (const Node* node = this; node; node = node->getParent()) {
            if (!node->isVisible()) return;
        }
        scrollWithKey(key);
    };
    addKeyListener(keys);
}

bool ScrollView::containsWorldPoint(Vec2 worldPoint) const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    const Size size = getContentSize();
    return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

// Returns true even when the content already stands at its limit.
bool ScrollView::handleWheel(Vec2 worldPoint, float lines) {
    if (!content_ || !containsWorldPoint(worldPoint)) return false;
    scrollByLines(lines);
    return true;
}

// Without an engine the time stays 0, so no speed is ever measured and a drag ends without a
// glide.
double ScrollView::readClock() const {
    Engine* engine = Engine::current();
    return engine ? engine->getScheduler().getTime() : 0.0;
}

// One finger at a time: a second touch is refused while dragging_ is set. A touch on gliding
// content stops it at once.
bool ScrollView::handleTouchBegan(const Touch& touch) {
    if (dragging_ || !content_ || !containsWorldPoint(touch.location)) return false;
    stopGlide();
    dragging_ = true;
    velocity_ = 0.0f;
    lastMoveTime_ = readClock();
    return true;
}

void ScrollView::handleTouchMoved(const Touch& touch) {
    if (!dragging_ || !content_) return;
    // Both points are converted to the view's space, so the content follows the finger even when
    // the view is scaled.
    const float dy = convertToNodeSpace(touch.location).y - convertToNodeSpace(touch.previousLocation).y;
    moveContentTo(content_->getPositionY() + dy);
    const double now = readClock();
    const double elapsed = now - lastMoveTime_;
    // Speed of the latest move alone: 12 points in 0.016 s give 750. Two moves at the same clock
    // time would divide by zero, so the earlier speed is kept.
    if (elapsed > 0.0) velocity_ = static_cast<float>(dy / elapsed);
    lastMoveTime_ = now;
}

void ScrollView::handleTouchEnded(const Touch& touch) {
    if (!dragging_) return;
    handleTouchMoved(touch);
    // Cleared only after the last move, since handleTouchMoved does nothing once dragging_ is
    // false.
    dragging_ = false;
    if (readClock() - lastMoveTime_ > kFlickWindow) velocity_ = 0.0f;
    startGlide();
}

void ScrollView::startGlide() {
    velocity_ = std::clamp(velocity_, -kGlideMostSpeed, kGlideMostSpeed);
    if (std::fabs(velocity_) < kGlideLeastSpeed) {
        velocity_ = 0.0f;
        return;
    }
    gliding_ = schedule(
        kGlideKey, [this](float dt) { stepGlide(dt); }, kGlideStep, kRepeatForever, kGlideStep);
}

// Also clears the speed, so callers that need velocity_ must read it first.
void ScrollView::stopGlide() {
    if (gliding_) unschedule(kGlideKey);
    gliding_ = false;
    velocity_ = 0.0f;
}

// The decay uses dt, so it does not depend on the step length: 1000 falls to about 141 after half
// a second and to 20 after one. A step with dt 0 moves nothing and must not be taken for reaching
// a limit.
void ScrollView::stepGlide(float dt) {
    if (!content_) {
        stopGlide();
        return;
    }
    const float before = content_->getPositionY();
    moveContentTo(before + velocity_ * dt);
    const float after = content_->getPositionY();
    velocity_ *= std::pow(kGlideKeptPerSecond, dt);
    // Reaching a limit or slowing to a crawl ends the glide.
    if (after == before && dt > 0.0f) {
        stopGlide();
    } else if (std::fabs(velocity_) < kGlideLeastSpeed) {
        stopGlide();
    }
}

void ScrollView::draw(Renderer& renderer, const Transform& toWorld) {
    const Size size = getContentSize();
    renderer.pushClip(toWorld, Rect(0.0f, 0.0f, size.width, size.height));
}
