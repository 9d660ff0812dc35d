#pragma once

#include <functional>

class Node;

// Gives a dialog the Back key while it is shown: a swallowing key listener on the node hears
// every key before the screen below it, so Back closes the dialog (as its own close or cancel
// button does) instead of reaching the screen, which would leave the game. Enter presses the
// dialog's affirmative button. Main thread only.
class ModalBackKey {
public:
    // onBack runs when Back is released over the dialog; empty: Back does nothing there (a
    // notice that wants an answer). onEnter runs when Enter is pressed over the dialog, as its
    // affirmative button does (empty: Enter does nothing). Other keys stop at the dialog too.
    static void closeWith(Node& dialog, std::function<void()> onBack, std::function<void()> onEnter = {});
};
