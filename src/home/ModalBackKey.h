#pragma once

#include <functional>

class Node;

// Gives a dialog the Back key while it is shown: a swallowing key listener on the node hears
// every key before the screen below it, so Back closes the dialog (as its own close or cancel
// button does) instead of reaching the screen, which would leave the game. Main thread only.
class ModalBackKey {
public:
    // onBack runs when Back is released over the dialog; empty: Back does nothing there (a
    // notice that wants an answer). Other keys stop at the dialog too.
    static void closeWith(Node& dialog, std::function<void()> onBack);
};
