#include "engine/widgets/MenuItem.h"

MenuItem::MenuItem() = default;

bool MenuItem::initWithCallback(MenuItemCallback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Fading or tinting an item fades or tints its pictures too.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    callback_ = std::move(callback);
    return true;
}

void MenuItem::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled_) pressed_ = false;
    updateLook();
    requestRedraw();
}

void MenuItem::setPressed(bool pressed) {
    if (pressed && !enabled_) return;
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    updateLook();
    requestRedraw();
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The handler may remove this item (or replace its callback); keep both alive for the call.
    RefPtr<MenuItem> keepAlive(this);
    MenuItemCallback callback = callback_;
    callback(this);
}

bool MenuItem::containsWorldPoint(Vec2 worldPoint) const {
    const Size size = getContentSize();
    return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}
