#pragma once

#include <functional>
#include <vector>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Touch.h"
#include "engine/widgets/ControlEvent.h"

class Control;

// Called with the control and the single event that happened (the control is kept alive for
// the call, so the handler may remove it).
using ControlHandler = std::function<void(Control* sender, ControlEvent event)>;

// Base of the touch controls (button, slider, check box): enabled and highlighted flags, event
// handlers, and one claiming, swallowing touch listener that hands the touch to the subclass.
// A disabled or invisible control claims no touch. Anchor (0.5, 0.5). Main thread only.
class Control : public Node {
public:
    bool init() override;

    // Main thread. Runs handler for every event of events (handlers run in the order added).
    void addEventHandler(ControlEvent events, ControlHandler handler);
    // Main thread. Drops the handlers registered for any of events.
    void removeEventHandlers(ControlEvent events);
    // Main thread. Calls the handlers of each event in events, one event at a time.
    void sendEvents(ControlEvent events);

    // Main thread. A disabled control shows its disabled look and ignores touches; disabling
    // ends a touch in progress without events.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }
    ControlState getState() const;
    // Main thread. True when the world point lies on the control's content box.
    bool containsWorldPoint(Vec2 worldPoint) const;

protected:
    Control() = default;
    // Main thread. Subclass hooks for a claimed touch. onTouchBegan decides the claim (the base
    // has already checked enabled and visible).
    virtual bool onTouchBegan(const Touch& touch) = 0;
    virtual void onTouchMoved(const Touch& touch) {}
    virtual void onTouchEnded(const Touch& touch) {}
    virtual void onTouchCancelled(const Touch& touch) {}
    // Main thread. Shows the look of the current state.
    virtual void updateLook() {}
    void setHighlighted(bool highlighted);

private:
    struct Registration {
        ControlEvent events;
        ControlHandler handler;
    };
    bool handleTouchBegan(const Touch& touch);
    bool isVisibleInTree() const;

    std::vector<Registration> handlers_;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;
};
