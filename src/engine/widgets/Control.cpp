/*
 * Filters touches for the controls and delivers their events to registered handlers. A touch
 * passes handleTouchBegan, then the subclass's onTouchBegan; only if both accept is tracking_ set,
 * and the later touch callbacks reach the subclass only while it stays set. The subclass reports
 * back through setHighlighted, which refreshes the look, and through sendEvents.
 */
#include "engine/widgets/Control.h"

#include <algorithm>

#include "engine/TouchListener.h"

namespace {

// sendEvents walks this table, so it fixes the delivery order however a caller combines the flags,
// and an event left out of it would reach no handler.
constexpr ControlEvent kEveryEvent[] = {
    ControlEvent::TouchDown,      ControlEvent::DragInside,  ControlEvent::DragOutside,
    ControlEvent::DragEnter,      ControlEvent::DragExit,    ControlEvent::TouchUpInside,
    ControlEvent::TouchUpOutside, ControlEvent::TouchCancel, ControlEvent::ValueChanged,
};

}  // namespace

bool Control::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    RefPtr<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const Touch& touch) { return handleTouchBegan(touch); };
    listener->onTouchMoved = [this](const Touch& touch) {
        if (tracking_) onTouchMoved(touch);
    };
    listener->onTouchEnded = [this](const Touch& touch) {
        if (!tracking_) return;
        // Cleared before the hook, because the hook may run a handler that removes this control;
        // the lambda does not touch the object afterwards.
        tracking_ = false;
        onTouchEnded(touch);
    };
    listener->onTouchCancelled = [this](const Touch& touch) {
        if (!tracking_) return;
        tracking_ = false;
        onTouchCancelled(touch);
    };
    addTouchListener(listener);
    return true;
}

bool Control::handleTouchBegan(const Touch& touch) {
    // A second finger is turned away while one is tracked. These tests come before the hook
    // because onTouchBegan may already highlight the control and send events.
    if (tracking_ || !enabled_ || !isVisibleInTree()) return false;
    if (!onTouchBegan(touch)) return false;
    tracking_ = true;
    return true;
}

bool Control::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

void Control::addEventHandler(ControlEvent events, ControlHandler handler) {
    // An empty std::function is kept out because calling it would throw.
    if (events == ControlEvent::None || !handler) return;
    handlers_.push_back({events, std::move(handler)});
}

void Control::removeEventHandlers(ControlEvent events) {
    // Drops whole registrations: one made for TouchDown and TouchUpInside loses both when either
    // is removed.
    std::erase_if(handlers_, [events](const Registration& r) { return hasAnyEvent(r.events, events); });
}

void Control::sendEvents(ControlEvent events) {
    // Handlers may remove this control or add handlers: work on a copy, keep the control alive.
    RefPtr<Control> keepAlive(this);
    const std::vector<Registration> handlers = handlers_;
    // A handler registered for two of the sent events runs twice, once for each. One removed
    // during the loop still runs from the copy; one added waits for the next sendEvents.
    for (ControlEvent event : kEveryEvent) {
        if (!hasAnyEvent(events, event)) continue;
        for (const Registration& r : handlers) {
            if (hasAnyEvent(r.events, event)) r.handler(this, event);
        }
    }
}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flags are set directly rather than through setHighlighted, so updateLook runs once and
    // sees the final state.
    if (!enabled_) {
        tracking_ = false;
        highlighted_ = false;
    }
    updateLook();
    requestRedraw();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    updateLook();
    requestRedraw();
}

ControlState Control::getState() const {
    if (!enabled_) return ControlState::Disabled;
    return highlighted_ ? ControlState::Highlighted : ControlState::Normal;
}

bool Control::containsWorldPoint(Vec2 worldPoint) const {
    const Size size = getContentSize();
    return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}
