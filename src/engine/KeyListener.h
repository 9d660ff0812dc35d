#pragma once

#include <functional>

#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Vec2.h"

class Node;

// Hears key presses and releases, and clicks of the mouse's secondary button (a desktop extra
// with no touch meaning, so it is not a touch), while its node is running. Listeners are asked front to
// back, as touch listeners are: the one on the node drawn last first. Main thread only.
class KeyListener : public Ref {
public:
    // Main thread. A listener with no handlers.
    static RefPtr<KeyListener> create();

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
    // The secondary button went down at a point in world design points.
    std::function<void(Vec2)> onSecondaryClick;

    // Main thread. A swallowing listener keeps every key (and secondary click) it hears from the listeners
    // behind it (a modal dialog over a screen that also listens); default false.
    void setSwallowKeys(bool swallow) { swallow_ = swallow; }
    bool isSwallowKeys() const { return swallow_; }
    // Main thread. A disabled listener hears nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    friend class InputDispatcher;
    KeyListener() = default;
    bool enabled_ = true;
    bool swallow_ = false;
    Node* owner_ = nullptr;
};
