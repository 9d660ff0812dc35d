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
    // Window and page keys.
    ToggleFullscreen,  // F11, or Alt+Enter
    PageUp,
    PageDown,
    Home,
    End,
};
