#pragma once

#include <functional>

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Touch.h"

class Node;

// Hears one touch at a time. onTouchBegan decides whether the listener claims the touch: only
// a claimed touch brings moved/ended/cancelled. A swallowing listener that claims a touch
// hides it from every listener behind it. Main thread only.
class TouchListener : public Ref {
public:
    // Main thread. A listener with no handlers (claims nothing until onTouchBegan is set).
    static RefPtr<TouchListener> create();

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    // Main thread. A swallowing listener's claim ends the touch's search (default false).
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    // Main thread. A disabled listener hears nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    friend class InputDispatcher;
    TouchListener() = default;
    bool swallow_ = false;
    bool enabled_ = true;
    Node* owner_ = nullptr;
};
