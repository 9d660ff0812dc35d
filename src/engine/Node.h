#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color3.h"
#include "engine/Color4.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Transform.h"

class Action;
class KeyListener;
class Renderer;
class TouchListener;

// Repeat count meaning "until unscheduled".
inline constexpr unsigned kRepeatForever = 0xffffffffu;
// Tag of a node or an action that has none.
inline constexpr int kNoTag = -1;

// An element of the scene graph. Positions are in the parent's design points (y up); the
// anchor point (0..1 of the content size) is the point that sits at the position and around
// which the node scales and rotates. Children are drawn in (z-order, order of arrival): those
// with z < 0 behind the node, the others in front. A node's timers and actions run only while
// it is in the running scene. Everything here is main thread only.
class Node : public Ref {
public:
    // Main thread. A plain node (a group); never null.
    static RefPtr<Node> create();
    ~Node() override;

    // Main thread. Second construction step run by create(); subclasses extend it.
    virtual bool init();

    // ---- Geometry (design points, degrees clockwise, scale factors)
    // Main thread. Position of the anchor point in the parent (design points).
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Main thread. Anchor as a fraction (0..1) of the content size; default (0, 0).
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    // Main thread. Unscaled size in design points.
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    // Main thread. Scale factors (1 = as is); setScale sets both.
    void setScale(float scale);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // Main thread. The x scale (getScale is the x scale as well).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Main thread. Rotation around the anchor, degrees clockwise.
    void setRotation(float degreesClockwise);
    float getRotation() const { return rotation_; }
    // Main thread. Shows the node as a flat card seen from a turned viewpoint: its plane is
    // tilted by tiltDegrees (0 = facing the viewer) around the axis at axisDegrees from the
    // x axis; drawn as that turn's 2-D projection (see OrbitTurn).
    void setViewTurn(float tiltDegrees, float axisDegrees);
    float getViewTilt() const { return viewTilt_; }
    float getViewAxis() const { return viewAxis_; }

    // ---- Appearance
    // Main thread. A hidden node and its subtree are not drawn and hear no touches.
    void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // Main thread. Opacity 0..255 of this node (times the parent's when cascading).
    void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    // Main thread. Colour tint (white = none), times the parent's when cascading.
    void setColor(Color3 colour);
    Color3 getColor() const { return colour_; }
    // Main thread. When enabled the children's displayed opacity/colour is multiplied by this
    // node's (default: off for plain nodes, so a dimming layer does not fade its dialog).
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColour_; }
    // Main thread. Opacity and colour as drawn, after cascading (valid after the last frame and
    // after any change through the setters).
    std::uint8_t getDisplayedOpacity() const;
    Color3 getDisplayedColor() const;

    // ---- Identity
    // Main thread. A number the game chooses (default kNoTag).
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // Main thread. An opaque pointer the game attaches; the node does not own it.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // ---- Tree
    // Main thread. Adds child (no parent yet, not this node or an ancestor) with a z-order and a tag; the
    // node holds it. A null child or one that already has a parent is refused with a log line.
    void addChild(RefPtr<Node> child);
    void addChild(RefPtr<Node> child, int localZOrder);
    void addChild(RefPtr<Node> child, int localZOrder, int tag);
    // Main thread. Removes child; cleanup stops its actions and timers (and its children's).
    void removeChild(Node* child, bool cleanup = true);
    // Main thread. Removes the first child with tag; nothing when there is none.
    void removeChildByTag(int tag, bool cleanup = true);
    // Main thread. Removes every child (cleanup as for removeChild).
    void removeAllChildren(bool cleanup = true);
    // Main thread. Removes this node from its parent (it is destroyed if nobody else holds it).
    void removeFromParent(bool cleanup = true);
    // Main thread. First child with tag, or null. Not owned by the caller.
    Node* getChildByTag(int tag) const;
    // Main thread. Children in drawing order (z-order, then order of arrival).
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    // Main thread. Number of children; the parent (not owned), or null.
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Main thread. Changes the local z-order; among equal z-orders the node moves last.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    // Main thread. True between onEnter and onExit (the node is in the running scene).
    bool isRunning() const { return running_; }
    // Main thread. Stops the actions and timers of this node and of its whole subtree.
    void cleanup();

    // ---- Space conversion
    // Main thread. Maps node space to the parent's space.
    Transform getNodeToParentTransform() const;
    // Main thread. Maps node space to world (scene) space.
    Transform getNodeToWorldTransform() const;
    // Main thread. World point to this node's space (origin at its bottom-left corner).
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    // Main thread. Point of this node's space to world space.
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Main thread. The node's box in its parent's space (around the transformed content rect).
    Rect getBoundingBox() const;

    // ---- Actions (run only while the node is running)
    // Main thread. Starts action on this node; the scheduler holds it until done. Returns it
    // (not owned by the caller), or null for a null action or without an engine (log line).
    Action* runAction(RefPtr<Action> action);
    // Main thread. Stop this node's actions: all, one, or the first with tag.
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    // Main thread. A running action with tag, or null.
    Action* getActionByTag(int tag) const;
    // Main thread. Actions still running on this node (a node still moving has some).
    std::size_t getNumberOfRunningActions() const;

    // ---- Timers (seconds). A timer of the same key on this node is replaced.
    // Main thread. First call after firstDelay, then every interval; repeats more calls after
    // the first (repeats = n gives n + 1 calls; kRepeatForever until unscheduled). callback
    // receives the seconds since its previous call. False without an engine (log line).
    bool schedule(std::string_view key, std::function<void(float)> callback, float interval, unsigned repeats,
                  float firstDelay);
    // Main thread. Every interval seconds (first call after interval) until unscheduled.
    bool scheduleEvery(std::string_view key, std::function<void(float)> callback, float interval);
    // Main thread. One call after delay seconds.
    bool scheduleOnce(std::string_view key, std::function<void(float)> callback, float delay);
    // Main thread. Removes the timer key / every timer of this node; true while key is set.
    void unschedule(std::string_view key);
    void unscheduleAllCallbacks();
    bool isScheduled(std::string_view key) const;

    // ---- Input
    // Main thread. Registers a touch listener at this node's place in the drawing order; the
    // node's removal from the scene makes it inactive, its destruction removes it.
    void addTouchListener(RefPtr<TouchListener> listener);
    // Main thread. Registers a key listener that hears keys while this node is running.
    void addKeyListener(RefPtr<KeyListener> listener);

    // ---- Life cycle hooks (call the base when overriding)
    // Main thread. The node (with its parent) entered the running scene.
    virtual void onEnter();
    // Main thread. The node leaves the running scene.
    virtual void onExit();
    // Main thread. The visible area took a new size (design points; the window was resized):
    // the node places its parts for it again. Positions only: nothing is rebuilt and running
    // actions go on. The base passes the call to every child; a node that places things from
    // the visible size overrides it and calls the base after its own work.
    virtual void relayout(const Size& visibleSize);
    // Main thread. The mouse wheel or touchpad turned by lines over worldPoint (design points;
    // lines > 0: away from the user, towards the top of a page). True when the node took it:
    // it then goes to no node drawn below. The base takes nothing.
    virtual bool handleWheel(Vec2 worldPoint, float lines);

    // ---- Drawing
    // Main thread. Draws this node only (not its children); toWorld maps node space to world.
    virtual void draw(Renderer& renderer, const Transform& toWorld);
    // Main thread. Draws the node and its subtree (the director calls it on the scene).
    void visit(Renderer& renderer, const Transform& parentToWorld, std::uint8_t parentOpacity,
               Color3 parentColour);
    // Main thread. Calls fn on this node and every visible descendant in drawing order, with
    // each node's drawing index; used by the touch dispatcher.
    void walkInDrawingOrder(const std::function<void(Node*)>& fn);

protected:
    Node();
    // Main thread. Tells the engine that the screen must be redrawn.
    static void requestRedraw();
    // Main thread. Within draw (called by visit): the displayed colour and opacity, as
    // getDisplayedColor and getDisplayedOpacity give them, worked out by the walk on its way
    // down instead of by a climb to the root for every node.
    Color4 getDrawColour() const { return drawColour_; }

private:
    friend class ActionManager;
    // An action started while the node is not running: it waits here, not in the scheduler,
    // until the node enters (order: when it was started).
    struct WaitingAction {
        RefPtr<Action> action;
        std::uint64_t order = 0;
    };

    void insertChildSorted(RefPtr<Node> child);
    Transform computeNodeToParentTransform() const;
    // The geometry changed: the transform is worked out again when next asked for.
    void invalidateTransform();

    // What every frame's walk reads comes first, so a node costs it few cache lines.
    bool visible_ = true;
    bool cascadeOpacity_ = false;
    bool cascadeColour_ = false;
    mutable bool transformStale_ = true;  // toParent_ no longer follows the geometry
    std::uint8_t opacity_ = 255;
    Color3 colour_;
    int localZ_ = 0;
    std::vector<RefPtr<Node>> children_;
    mutable Transform toParent_;  // node to parent, from the geometry below
    Color4 drawColour_;           // set by visit for draw

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    float viewTilt_ = 0.0f;
    float viewAxis_ = 0.0f;
    int tag_ = kNoTag;
    void* userData_ = nullptr;
    std::uint64_t arrival_ = 0;
    bool running_ = false;
    bool hasListeners_ = false;
    Node* parent_ = nullptr;
    std::vector<WaitingAction> waitingActions_;
};
