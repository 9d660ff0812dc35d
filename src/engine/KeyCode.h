#pragma once

// Keys the game reacts to. Escape and Backspace both arrive as Back (the phone's back key).
enum class KeyCode {
    Unknown,
    Back,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
    // Keyboard play: Tab moves the home's focus, the digits enter rooms, H and P are the hint
    // and pass buttons.
    Tab,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    H,
    P,
    // Window and page keys.
    ToggleFullscreen,  // F11, or Alt+Enter
    PageUp,
    PageDown,
    Home,
    End,
};
