#pragma once

#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/KeyListener.h"
#include "engine/RefPtr.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

class Node;

// Routes touches and keys to the listeners of the running scene, front to back: the listener
// of the node drawn last is asked first (several on one node: the one added last first).
// Touch listeners of nodes that are not running or not visible (themselves or an ancestor)
// are skipped; key listeners hear while their node runs, and a swallowing one ends the
// key's way. Main thread only.
class InputDispatcher {
public:
    InputDispatcher() = default;
    ~InputDispatcher();

    // Main thread. Registers listener on owner (its place in the drawing order gives priority).
    void addTouchListener(RefPtr<TouchListener> listener, Node* owner);
    void addKeyListener(RefPtr<KeyListener> listener, Node* owner);
    // Main thread. Unregisters one listener (unknown ones are ignored).
    void removeTouchListener(TouchListener* listener);
    void removeKeyListener(KeyListener* listener);
    // Main thread. Removes every listener of owner (the node is going away).
    void removeListenersOf(const Node* owner);

    // Main thread. Sets the scene whose nodes may hear input (null: nobody hears).
    void setScene(Node* scene) { scene_ = scene; }
    // Main thread. While disabled (a transition runs) touches are ignored; open touches are
    // cancelled when disabling.
    void setTouchEnabled(bool enabled);

    // Main thread. A finger (id) went down / moved / lifted / was cancelled at point (world
    // design points). Unknown ids for move/up are ignored.
    void dispatchTouchDown(int id, Vec2 point);
    void dispatchTouchMove(int id, Vec2 point);
    void dispatchTouchUp(int id, Vec2 point);
    void dispatchTouchCancel(int id);
    // Main thread. Cancels every open touch (scene change, focus loss).
    void cancelAllTouches();
    // Main thread. A key went down / up.
    void dispatchKeyDown(KeyCode key);
    void dispatchKeyUp(KeyCode key);
    // Main thread. The mouse's secondary button went down at point (world design points); it
    // goes the way of the keys.
    void dispatchSecondaryClick(Vec2 point);

    // Main thread. Registered listeners (for tests).
    std::size_t getTouchListenerCount() const { return touchListeners_.size(); }

private:
    struct OpenTouch {
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimants;
    };
    std::vector<RefPtr<TouchListener>> touchListenersFrontToBack() const;
    std::vector<RefPtr<KeyListener>> keyListenersFrontToBack() const;
    std::unordered_map<const Node*, int> drawingOrderOfScene() const;
    template <typename Argument>
    void dispatchKey(Argument argument, std::function<void(Argument)> KeyListener::*handler);
    static bool canHear(const Node* owner);
    void endTouch(int id, Vec2 point, bool cancelled);

    std::vector<RefPtr<TouchListener>> touchListeners_;
    std::vector<RefPtr<KeyListener>> keyListeners_;
    std::map<int, OpenTouch> openTouches_;
    Node* scene_ = nullptr;
    bool touchEnabled_ = true;
};
