#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/TouchListener.h"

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

}  // namespace

// Ends the clip that the view's own drawing started; drawn after every other child.
class ScrollView::ClipEnd : public Node {
public:
    static RefPtr<Node> create() {
        RefPtr<ClipEnd> node(new ClipEnd());
        if (!node->init()) return nullptr;
        return node;
    }
    void draw(Renderer& renderer, const Transform&) override { renderer.popClip(); }

private:
    ClipEnd() = default;
};

RefPtr<ScrollView> ScrollView::create(Size viewSize, RefPtr<Node> content) {
    RefPtr<ScrollView> view(new ScrollView());
    if (!view->initWithViewSize(viewSize, std::move(content))) return nullptr;
    return view;
}

bool ScrollView::initWithViewSize(Size viewSize, RefPtr<Node> content) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.0f, 0.0f));
    setContentSize(viewSize);
    clipEnd_ = ClipEnd::create();
    addChild(clipEnd_, INT_MAX);
    setContent(content ? std::move(content) : Node::create());

    RefPtr<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const Touch& touch) { return handleTouchBegan(touch); };
    listener->onTouchMoved = [this](const Touch& touch) { handleTouchMoved(touch); };
    listener->onTouchEnded = [this](const Touch& touch) { handleTouchEnded(touch); };
    listener->onTouchCancelled = [this](const Touch&) { dragging_ = false; };
    addTouchListener(listener);
    return true;
}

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

void ScrollView::setViewSize(Size size) {
    setContentSize(size);
    updateLimits();
}

float ScrollView::getMinOffsetY() const {
    if (!content_) return 0.0f;
    const float contentHeight = content_->getContentSize().height * content_->getScaleY();
    return getContentSize().height - contentHeight;
}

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
}

double ScrollView::readClock() const {
    Engine* engine = Engine::current();
    return engine ? engine->getScheduler().getTime() : 0.0;
}

bool ScrollView::handleTouchBegan(const Touch& touch) {
    if (dragging_ || !content_) return false;
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    const Size size = getContentSize();
    if (!Rect(0.0f, 0.0f, size.width, size.height).containsPoint(convertToNodeSpace(touch.location)))
        return false;
    stopGlide();
    dragging_ = true;
    velocity_ = 0.0f;
    lastMoveTime_ = readClock();
    return true;
}

void ScrollView::handleTouchMoved(const Touch& touch) {
    if (!dragging_ || !content_) return;
    const float dy = convertToNodeSpace(touch.location).y - convertToNodeSpace(touch.previousLocation).y;
    const float before = content_->getPositionY();
    content_->setPositionY(clampOffset(before + dy));
    const double now = readClock();
    const double elapsed = now - lastMoveTime_;
    if (elapsed > 0.0) velocity_ = static_cast<float>(dy / elapsed);
    lastMoveTime_ = now;
}

void ScrollView::handleTouchEnded(const Touch& touch) {
    if (!dragging_) return;
    handleTouchMoved(touch);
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

void ScrollView::stopGlide() {
    if (gliding_) unschedule(kGlideKey);
    gliding_ = false;
    velocity_ = 0.0f;
}

void ScrollView::stepGlide(float dt) {
    if (!content_) {
        stopGlide();
        return;
    }
    const float before = content_->getPositionY();
    const float after = clampOffset(before + velocity_ * dt);
    content_->setPositionY(after);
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
