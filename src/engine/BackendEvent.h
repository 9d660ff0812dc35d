#pragma once

#include "engine/KeyCode.h"

// One input or window event from the backend. Touch and mouse positions are window pixels
// (origin top-left); the mouse's left button is touch id 0. A wheel event carries the pointer's
// position in x, y and how far the wheel turned in lines.
struct BackendEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        WindowResized,    // width, height = new window size in pixels
        EnterBackground,  // window hidden or minimised
        EnterForeground,  // window shown again
        Quit,             // the user closed the window
        WakeUp,           // posted by Backend::wakeUp; carries nothing
        SecondaryClick,   // the mouse's secondary (right) button went down at x, y
        Wheel,            // mouse wheel or touchpad scroll at x, y; lines > 0: away from the user
    };
    Kind kind = Kind::WakeUp;
    int touchId = 0;
    float x = 0.0f;
    float y = 0.0f;
    KeyCode key = KeyCode::Unknown;
    int width = 0;
    int height = 0;
    float lines = 0.0f;
};
