#pragma once

// Puts the program's window in full-screen mode (the desktop's own resolution, so no mode
// change). The windowed backend opens its window without this choice; the program applies it
// right after the window exists. Main thread.
class FullscreenWindow {
public:
    // False (with one line on stderr) when there is no window or SDL refuses.
    static bool enter();
};
