/*
 * Walks a keyboard focus over a list of buttons and draws a frame round the current one. Both
 * moves work out a position and hand it to showOn, which records it and rebuilds the frame;
 * pressFocused acts on the button getFocused reports. The buttons are raw pointers, so they must
 * stay alive while the focus is in use.
 */
#include "home/HomeFocus.h"

#include <algorithm>
#include <utility>

#include "engine/LayerColor.h"
#include "engine/widgets/MenuItem.h"

HomeFocus::HomeFocus(Node& home, std::vector<MenuItem*> homeButtons)
    : layer(home), buttons(std::move(homeButtons)) {
    // Null entries go here, because showOn dereferences its button without a test.
    std::erase(buttons, nullptr);
}

void HomeFocus::moveNext() {
    if (buttons.empty()) return;
    showOn(shown ? (index + 1) % buttons.size() : 0);
}

void HomeFocus::movePrevious() {
    if (buttons.empty()) return;
    // The size is added before the 1 is taken off so the unsigned sum cannot drop below zero: with
    // 5 buttons, index 0 gives (0 + 5 - 1) % 5 = 4.
    showOn(shown ? (index + buttons.size() - 1) % buttons.size() : 0);
}

bool HomeFocus::pressFocused() {
    MenuItem* button = getFocused();
    if (!button) return false;
    // The handler may take the button off the screen, so a reference is held until activate
    // returns.
    RefPtr<MenuItem> keep(button);
    button->activate();
    return true;
}

MenuItem* HomeFocus::getFocused() const {
    return shown && index < buttons.size() ? buttons[index] : nullptr;
}

// Four bars around the button's box as the layer sees it (the buttons sit in menus and are
// scaled, so the box is taken through the world).
void HomeFocus::showOn(std::size_t position) {
    index = position;
    shown = true;
    MenuItem* button = buttons[index];
    const Size size = button->getContentSize();
    const Vec2 a = layer.convertToNodeSpace(button->convertToWorldSpace({0.0f, 0.0f}));
    const Vec2 b = layer.convertToNodeSpace(button->convertToWorldSpace({size.width, size.height}));
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
    // The old frame is dropped and the pointer cleared first, so a failed create leaves null and
    // not a stale pointer.
    if (outline) outline->removeFromParent();
    outline = nullptr;
    RefPtr<Node> frame = Node::create();
    if (!frame) return;
    const float w = kOutlineWidth;
    const struct {
        float x, y, width, height;
    } bars[] = {
        {left - w, bottom - w, right - left + 2 * w, w},
        {left - w, top, right - left + 2 * w, w},
        {left - w, bottom, w, top - bottom},
        {right, bottom, w, top - bottom},
    };
    // For a box from (10, 20) to (110, 60) the bottom bar starts at (7, 17) and is 106 wide; the
    // side bars are 40 high and leave the corners to the other two.
    for (const auto& bar : bars) {
        if (RefPtr<LayerColor> piece = LayerColor::create(kOutlineColour, bar.width, bar.height)) {
            piece->setPosition(bar.x, bar.y);
            frame->addChild(piece);
        }
    }
    layer.addChild(frame, kOutlineZ);
    outline = frame.get();
}
