#pragma once

#include <cstdint>

class Control;

// What happened to a control; values are bits so a handler can listen to several.
enum class ControlEvent : std::uint32_t {
    None = 0,
    TouchDown = 1u << 0,       // a finger went down on the control
    DragInside = 1u << 1,      // the finger moved while on the control
    DragOutside = 1u << 2,     // the finger moved while off the control
    DragEnter = 1u << 3,       // the finger came back onto the control
    DragExit = 1u << 4,        // the finger left the control
    TouchUpInside = 1u << 5,   // the finger lifted on the control (a tap)
    TouchUpOutside = 1u << 6,  // the finger lifted off the control
    TouchCancel = 1u << 7,     // the system took the touch away
    ValueChanged = 1u << 8,    // a slider moved, a check box flipped
};

constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) {
    return static_cast<ControlEvent>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

// True when the two sets share an event.
constexpr bool hasAnyEvent(ControlEvent set, ControlEvent events) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(events)) != 0;
}

// The look a control is in.
enum class ControlState {
    Normal,
    Highlighted,  // a finger rests on it
    Disabled,
};
