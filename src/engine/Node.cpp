/*
 * Keeps a tree in which parents own their children and children point back with a raw pointer.
 * Setters record a change, mark the cached transform stale where geometry is concerned, and ask
 * for a redraw; visit then walks down from parent to child, combining transforms, opacity and
 * colour on the way. onEnter and onExit spread the running state through the same tree. Actions,
 * timers and listeners live in the current engine's services, filed under the node, and are taken
 * out again by cleanup or the destructor.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/EngineAssert.h"
#include "engine/EngineLog.h"
#include "engine/KeyListener.h"
#include "engine/Renderer.h"
#include "engine/TouchListener.h"
#include "engine/actions/Action.h"

namespace {

// Order of arrival among children of equal z-order; global so it never repeats.
std::uint64_t nextArrival = 1;

// Warns when there is no engine, because the caller asked for work that will not happen. The
// functions that stop or look up actions and timers check the engine themselves and stay quiet.
Scheduler* currentScheduler(const char* what) {
    Engine* engine = Engine::current();
    if (!engine) {
        EngineLog::warn("scheduler", std::string("no engine to ") + what);
        return nullptr;
    }
    return &engine->getScheduler();
}

// Multiplies two channels as fractions of 255, and the added 127 rounds to nearest. 255 leaves the
// other value unchanged, and 128 by 128 gives (16384 + 127) / 255 = 64.
std::uint8_t multiplyChannel(std::uint8_t value, std::uint8_t by) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(value) * by + 127u) / 255u);
}

// The squeeze that shows a flat node tilted away from the viewer around an axis in its plane.
Transform viewTurnTransform(float tiltDegrees, float axisDegrees) {
    const double tilt = static_cast<double>(tiltDegrees) * std::numbers::pi / 180.0;
    const double axis = static_cast<double>(axisDegrees) * std::numbers::pi / 180.0;
    const double squeeze = std::cos(tilt);
    const double ca = std::cos(axis), sa = std::sin(axis);
    // R(axis) * diag(1, squeeze) * R(-axis), written out.
    Transform t;
    // A tilt of 60 degrees gives a squeeze of 0.5. With axis 0 that makes a = 1, b = 0 and d =
    // 0.5, so the height halves and the width stays; with axis 90 the width halves instead. Beyond
    // 90 degrees the cosine is negative and the node appears mirrored.
    t.a = static_cast<float>(ca * ca + squeeze * sa * sa);
    t.b = static_cast<float>(ca * sa * (1.0 - squeeze));
    t.c = t.b;
    t.d = static_cast<float>(sa * sa + squeeze * ca * ca);
    return t;
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Actions that never ran go with the node; one kept elsewhere no longer points at it.
    for (WaitingAction& waiting : waitingActions_) waiting.action->stop();
    // The scheduler and the input dispatcher know this node by its address, so their entries must
    // go before the address becomes invalid. hasListeners_ spares nodes that never registered a
    // listener the second call.
    if (Engine* engine = Engine::current()) {
        engine->getScheduler().unscheduleAllTimersOf(this);
        if (hasListeners_) engine->getInput().removeListenersOf(this);
    }
    // A child may outlive this node through a reference held elsewhere, and its raw parent pointer
    // would then dangle.
    for (auto& child : children_) child->parent_ = nullptr;
}

RefPtr<Node> Node::create() {
    RefPtr<Node> node(new Node());
    if (!node->init()) return nullptr;
    return node;
}

bool Node::init() {
    return true;
}

void Node::requestRedraw() {
    if (Engine* engine = Engine::current()) engine->getDirector().requestRedraw();
}

// Marking this node alone is enough: descendants cache only their transform to their own parent,
// and world transforms are multiplied afresh whenever they are needed.
void Node::invalidateTransform() {
    transformStale_ = true;
    requestRedraw();
}

void Node::setPosition(Vec2 position) {
    if (position == position_) return;
    position_ = position;
    invalidateTransform();
}

void Node::setAnchorPoint(Vec2 anchor) {
    if (anchor == anchor_) return;
    anchor_ = anchor;
    invalidateTransform();
}

void Node::setContentSize(Size size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    invalidateTransform();
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    invalidateTransform();
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    invalidateTransform();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    invalidateTransform();
}

void Node::setRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
    invalidateTransform();
}

void Node::setViewTurn(float tiltDegrees, float axisDegrees) {
    viewTilt_ = tiltDegrees;
    viewAxis_ = axisDegrees;
    invalidateTransform();
}

void Node::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    requestRedraw();
}

void Node::setOpacity(std::uint8_t opacity) {
    if (opacity == opacity_) return;
    opacity_ = opacity;
    requestRedraw();
}

void Node::setColor(Color3 colour) {
    if (colour == colour_) return;
    colour_ = colour;
    requestRedraw();
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    requestRedraw();
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColour_ = enabled;
    requestRedraw();
}

// Climbs while each parent cascades and stops at the first that does not, which matches what visit
// hands down. An opacity of 128 under a cascading parent shown at 128 gives 64.
std::uint8_t Node::getDisplayedOpacity() const {
    if (parent_ && parent_->cascadeOpacity_) return multiplyChannel(opacity_, parent_->getDisplayedOpacity());
    return opacity_;
}

Color3 Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColour_) {
        const Color3 p = parent_->getDisplayedColor();
        return {multiplyChannel(colour_.r, p.r), multiplyChannel(colour_.g, p.g),
                multiplyChannel(colour_.b, p.b)};
    }
    return colour_;
}

void Node::addChild(RefPtr<Node> child) {
    addChild(std::move(child), 0, kNoTag);
}

void Node::addChild(RefPtr<Node> child, int localZOrder) {
    addChild(std::move(child), localZOrder, kNoTag);
}

// Refused children are left untouched: all checks come before the first change. A child entering a
// running parent gets onEnter at once; otherwise it waits until the parent itself enters.
void Node::addChild(RefPtr<Node> child, int localZOrder, int tag) {
    QUILLMOOR_EXPECT_ENGINE_MAIN_THREAD("Node::addChild");
    if (!child) {
        EngineLog::warn("node", "addChild of a null node ignored");
        return;
    }
    if (child->parent_) {
        EngineLog::warn("node", "addChild of a node that already has a parent ignored");
        return;
    }
    // A node under itself would make every walk of the tree endless.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child.get()) {
            EngineLog::warn("node", "addChild of a node to itself or to its own descendant ignored");
            return;
        }
    }
    // Set before the insertion, which sorts by this value.
    child->localZ_ = localZOrder;
    // Without a tag argument the child keeps the tag it already had.
    if (tag != kNoTag) child->tag_ = tag;
    child->parent_ = this;
    // The reference is moved into the list next, so a plain pointer is kept for the onEnter call.
    Node* raw = child.get();
    insertChildSorted(std::move(child));
    if (running_) raw->onEnter();
    requestRedraw();
}

// Relies on children_ being sorted by z-order already. upper_bound finds the place after all equal
// values, so adding 0 to 0, 0, 5 puts the new child at index 2, drawn after the other zeros.
void Node::insertChildSorted(RefPtr<Node> child) {
    child->arrival_ = nextArrival++;
    const int z = child->localZ_;
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int value, const RefPtr<Node>& n) { return value < n->localZ_; });
    children_.insert(at, std::move(child));
}

void Node::removeChild(Node* child, bool cleanupChild) {
    QUILLMOOR_EXPECT_ENGINE_MAIN_THREAD("Node::removeChild");
    if (!child || child->parent_ != this) return;
    auto found = std::find_if(children_.begin(), children_.end(),
                              [child](const RefPtr<Node>& n) { return n.get() == child; });
    if (found == children_.end()) return;
    RefPtr<Node> hold = *found;  // keeps it alive through onExit and cleanup
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    // onExit may have changed the list; find the child again.
    found = std::find_if(children_.begin(), children_.end(),
                         [child](const RefPtr<Node>& n) { return n.get() == child; });
    if (found != children_.end()) children_.erase(found);
    // Cleared last, so onExit and cleanup can still reach the parent.
    child->parent_ = nullptr;
    requestRedraw();
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChildren) {
    QUILLMOOR_EXPECT_ENGINE_MAIN_THREAD("Node::removeAllChildren");
    std::vector<RefPtr<Node>> old;
    // The list is emptied before any callback runs. A child that calls removeFromParent in its
    // onExit is then not found and nothing happens, and children added meanwhile stay in the new
    // list.
    old.swap(children_);
    for (auto& child : old) {
        if (child->running_) child->onExit();
        if (cleanupChildren) child->cleanup();
        child->parent_ = nullptr;
    }
    requestRedraw();
}

// The parent may hold the last reference, in which case this node is destroyed before the call
// returns; a caller that goes on using it must hold a RefPtr.
void Node::removeFromParent(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

// Looks at direct children only. With duplicate tags the first in drawing order wins.
Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (!parent_) {
        localZ_ = z;
        return;
    }
    auto& siblings = parent_->children_;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [this](const RefPtr<Node>& n) { return n.get() == this; });
    if (found == siblings.end()) return;
    // Keeps the node alive between erase, which drops the list's reference, and the new insertion.
    RefPtr<Node> hold = *found;
    siblings.erase(found);
    localZ_ = z;
    // Inserting again puts the node after its equals even when z is unchanged: with A, B, C all at
    // 0, setting A to 0 gives B, C, A. No onExit or onEnter is called, since the node stays in the
    // tree.
    parent_->insertChildSorted(std::move(hold));
    requestRedraw();
}

// Stops actions and timers for the whole subtree. Listeners are not touched here; the destructor
// removes them. The children are copied first, as a child's cleanup may change the list.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> children = children_;
    for (auto& child : children) child->cleanup();
}

Transform Node::getNodeToParentTransform() const {
    // Most nodes keep their place from frame to frame: the product (and a rotation's sine and
    // cosine) is worked out only after the geometry changed.
    if (transformStale_) {
        toParent_ = computeNodeToParentTransform();
        transformStale_ = false;
    }
    return toParent_;
}

// The rightmost factor acts first: a point is shifted by the anchor, tilted, scaled, rotated and
// finally moved to the position, so scaling and rotation turn about the anchor. A plain 100 x 50
// node with anchor (0.5, 0.5) at (200, 100) has its origin at (150, 75) in the parent.
Transform Node::computeNodeToParentTransform() const {
    Transform t = Transform::translation(position_.x, position_.y);
    if (rotation_ != 0.0f) t = t * Transform::rotationClockwise(rotation_);
    if (scaleX_ != 1.0f || scaleY_ != 1.0f) t = t * Transform::scaling(scaleX_, scaleY_);
    if (viewTilt_ != 0.0f) t = t * viewTurnTransform(viewTilt_, viewAxis_);
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    if (ax != 0.0f || ay != 0.0f) t = t * Transform::translation(-ax, -ay);
    return t;
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, because its transform acts after those below it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    // A scale of 0 on this node or an ancestor leaves no true inverse, so the result is meaningful
    // only for nonzero scales.
    return getNodeToWorldTransform().inverted().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Action* Node::runAction(RefPtr<Action> action) {
    if (!action) {
        EngineLog::warn("action", "runAction of a null action ignored");
        return nullptr;
    }
    Scheduler* scheduler = currentScheduler("run an action");
    if (!scheduler) return nullptr;
    QUILLMOOR_EXPECT_MAIN_THREAD(*scheduler, "Node::runAction");
    Action* raw = action.get();
    scheduler->getActionManager().addAction(std::move(action), this);
    requestRedraw();
    // This pointer carries no reference; a caller that wants the action beyond its run must hold a
    // RefPtr of its own.
    return raw;
}

void Node::stopAllActions() {
    if (Engine* engine = Engine::current())
        engine->getScheduler().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (!action) return;
    if (Engine* engine = Engine::current()) engine->getScheduler().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (Engine* engine = Engine::current())
        engine->getScheduler().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    Engine* engine = Engine::current();
    return engine ? engine->getScheduler().getActionManager().getActionByTag(tag, this) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    Engine* engine = Engine::current();
    return engine ? engine->getScheduler().getActionManager().getActionCountOfTarget(this) : 0;
}

bool Node::schedule(std::string_view key, std::function<void(float)> callback, float interval,
                    unsigned repeats, float firstDelay) {
    Scheduler* scheduler = currentScheduler("schedule a timer");
    if (!scheduler) return false;
    scheduler->scheduleTimer(this, key, std::move(callback), interval, repeats, firstDelay);
    return true;
}

bool Node::scheduleEvery(std::string_view key, std::function<void(float)> callback, float interval) {
    // The interval doubles as the first delay, so with 0.5 the first call also comes after 0.5
    // rather than at once.
    return schedule(key, std::move(callback), interval, kRepeatForever, interval);
}

bool Node::scheduleOnce(std::string_view key, std::function<void(float)> callback, float delay) {
    return schedule(key, std::move(callback), 0.0f, 0, delay);
}

void Node::unschedule(std::string_view key) {
    if (Engine* engine = Engine::current()) engine->getScheduler().unscheduleTimer(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (Engine* engine = Engine::current()) engine->getScheduler().unscheduleAllTimersOf(this);
}

bool Node::isScheduled(std::string_view key) const {
    Engine* engine = Engine::current();
    return engine && engine->getScheduler().isTimerScheduled(this, key);
}

void Node::addTouchListener(RefPtr<TouchListener> listener) {
    Engine* engine = Engine::current();
    if (!engine || !listener) {
        EngineLog::warn("input", "touch listener not registered (no engine or no listener)");
        return;
    }
    // Tells the destructor that the dispatcher has entries to remove for this node.
    hasListeners_ = true;
    engine->getInput().addTouchListener(std::move(listener), this);
}

void Node::addKeyListener(RefPtr<KeyListener> listener) {
    Engine* engine = Engine::current();
    if (!engine || !listener) {
        EngineLog::warn("input", "key listener not registered (no engine or no listener)");
        return;
    }
    hasListeners_ = true;
    engine->getInput().addKeyListener(std::move(listener), this);
}

void Node::onEnter() {
    // Set before anything else, so a child added during the steps below enters through addChild;
    // the running_ check in the loop then keeps it from entering twice.
    running_ = true;
    if (!waitingActions_.empty())
        if (Engine* engine = Engine::current())
            engine->getScheduler().getActionManager().adoptWaitingActions(this);
    // Walks a copy, as onEnter may change the list. The parent_ check skips a child that an
    // earlier sibling's onEnter has removed.
    std::vector<RefPtr<Node>> children = children_;
    for (auto& child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::relayout(const Size& visibleSize) {
    // A copy: a child's relayout may add or remove children of this node.
    const std::vector<RefPtr<Node>> children = children_;
    for (const RefPtr<Node>& child : children) child->relayout(visibleSize);
}

bool Node::handleWheel(Vec2, float) {
    return false;
}

void Node::onExit() {
    std::vector<RefPtr<Node>> children = children_;
    // Children leave before this node does, the reverse of onEnter, so they still see a running
    // parent in their onExit.
    for (auto& child : children)
        if (child->running_) child->onExit();
    running_ = false;
}

void Node::draw(Renderer&, const Transform&) {}

void Node::visit(Renderer& renderer, const Transform& parentToWorld, std::uint8_t parentOpacity,
                 Color3 parentColour) {
    // Hides the whole subtree, since children are reached only from here.
    if (!visible_) return;
    const Transform toWorld = parentToWorld * getNodeToParentTransform();
    const std::uint8_t shownOpacity = multiplyChannel(opacity_, parentOpacity);
    const Color3 shownColour{multiplyChannel(colour_.r, parentColour.r),
                             multiplyChannel(colour_.g, parentColour.g),
                             multiplyChannel(colour_.b, parentColour.b)};
    // Without cascading, children start from full opacity and white, so this node's own values and
    // those of its ancestors do not reach them.
    const std::uint8_t childOpacity = cascadeOpacity_ ? shownOpacity : 255;
    const Color3 childColour = cascadeColour_ ? shownColour : Color3::white();
    // Stored before draw is called, because draw is not handed a colour and overrides ask the node
    // for it.
    drawColour_ = Color4(shownColour, shownOpacity);
    std::size_t i = 0;
    // Children below zero are drawn behind this node and the rest in front: with z-orders -1, 0
    // and 2 the order is -1, the node itself, 0, 2. One index serves both loops because the list
    // is sorted.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i)
        children_[i]->visit(renderer, toWorld, childOpacity, childColour);
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, childOpacity, childColour);
}

// Must keep the same order and the same visibility rule as visit, or what is walked would differ
// from what is drawn. fn should leave the child lists alone, since the indexes run over the live
// vectors.
void Node::walkInDrawingOrder(const std::function<void(Node*)>& fn) {
    if (!visible_) return;
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->walkInDrawingOrder(fn);
    fn(this);
    for (; i < children_.size(); ++i) children_[i]->walkInDrawingOrder(fn);
}
