#pragma once

#include <functional>

#include "engine/Node.h"
#include "engine/RefPtr.h"

class MenuItem;

// Called with the item that was activated (the item is kept alive during the call, so the
// handler may remove it or its menu).
using MenuItemCallback = std::function<void(MenuItem* item)>;

// Something a Menu can hold: a node that can be enabled, pressed and activated. Its look for
// each state comes from the subclasses. Anchor (0.5, 0.5). Main thread only.
class MenuItem : public Node {
public:
    // Main thread. Replaces the function run on activation (empty: nothing runs).
    void setCallback(MenuItemCallback callback) { callback_ = std::move(callback); }
    // Main thread. A disabled item shows its disabled look, is never pressed and never fires.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Main thread. Shows (true) or stops showing (false) the pressed look; ignored while
    // disabled. Menus call it while a finger rests on the item.
    virtual void setPressed(bool pressed);
    bool isPressed() const { return pressed_; }
    // Main thread. Runs the callback once if the item is enabled.
    virtual void activate();
    // Main thread. True when the world point lies on the item's content box (any transform).
    bool containsWorldPoint(Vec2 worldPoint) const;

protected:
    MenuItem();
    bool initWithCallback(MenuItemCallback callback);
    // Main thread. Shows the look of the current state; subclasses override.
    virtual void updateLook() {}

private:
    MenuItemCallback callback_;
    bool enabled_ = true;
    bool pressed_ = false;
};
