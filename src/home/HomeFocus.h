#pragma once

#include <cstddef>
#include <vector>

#include "engine/Color4.h"

class MenuItem;
class Node;

// The keyboard's place among the home screen's buttons (the rooms, sign-in, help, settings):
// hidden until Tab or an arrow key first moves it, then a gold outline around the focused
// button. Enter presses that button as a tap does (MenuItem::activate, so the same handler and
// the same checks run). Main thread.
class HomeFocus {
public:
    static constexpr int kOutlineZ = 60000;
    static constexpr float kOutlineWidth = 3.0f;
    static constexpr Color4 kOutlineColour{255, 215, 0, 255};

    // The outline goes on layer, which must outlive the focus; buttons in the order Tab walks.
    HomeFocus(Node& layer, std::vector<MenuItem*> buttons);
    HomeFocus(const HomeFocus&) = delete;
    HomeFocus& operator=(const HomeFocus&) = delete;

    // The next / previous button (wrapping); the first move shows the focus on the first button.
    void moveNext();
    void movePrevious();
    // Presses the focused button; false while the focus is hidden.
    bool pressFocused();

    bool isShown() const { return shown; }
    // The focused button, or null while hidden.
    MenuItem* getFocused() const;
    // The outline (owned by the layer), or null before it first showed.
    Node* getOutline() const { return outline; }

private:
    void showOn(std::size_t position);

    Node& layer;
    std::vector<MenuItem*> buttons;
    Node* outline = nullptr;
    std::size_t index = 0;
    bool shown = false;
};
