/*
 * Keeps up to three nodes as children and shows one of them at a time. Every change of a look goes
 * through replaceLook, which swaps the child, and then updateLook, which picks the visible node
 * from the enabled and pressed flags. The normal node must exist, because it gives the size and
 * stands in for the others.
 */
#include "engine/widgets/MenuItemSprite.h"

#include "engine/EngineLog.h"

namespace {

// How a missing disabled picture is shown: the normal one, darkened.
constexpr Color3 kGreyedTint{128, 128, 128};

}  // namespace

RefPtr<MenuItemSprite> MenuItemSprite::createWithNodes(RefPtr<Node> normal, RefPtr<Node> pressed,
                                                       RefPtr<Node> disabled, MenuItemCallback callback) {
    RefPtr<MenuItemSprite> item(new MenuItemSprite());
    if (!item->initWithNodes(std::move(normal), std::move(pressed), std::move(disabled),
                             std::move(callback))) {
        return nullptr;
    }
    return item;
}

bool MenuItemSprite::initWithNodes(RefPtr<Node> normal, RefPtr<Node> pressed, RefPtr<Node> disabled,
                                   MenuItemCallback callback) {
    if (!normal) {
        EngineLog::warn("menu", "menu item without a normal picture");
        return false;
    }
    if (!initWithCallback(std::move(callback))) return false;
    replaceLook(normal_, std::move(normal));
    replaceLook(pressed_, std::move(pressed));
    replaceLook(disabled_, std::move(disabled));
    updateLook();
    return true;
}

void MenuItemSprite::setNormalNode(RefPtr<Node> node) {
    if (!node) {
        EngineLog::warn("menu", "a menu item's normal picture cannot be removed");
        return;
    }
    replaceLook(normal_, std::move(node));
    updateLook();
}

void MenuItemSprite::setPressedNode(RefPtr<Node> node) {
    replaceLook(pressed_, std::move(node));
    updateLook();
}

void MenuItemSprite::setDisabledNode(RefPtr<Node> node) {
    replaceLook(disabled_, std::move(node));
    updateLook();
}

// The old node leaves the children before the slot is overwritten, as the slot is what names it. A
// null node just empties the slot. Looks of different sizes share their lower left corner.
void MenuItemSprite::replaceLook(RefPtr<Node>& slot, RefPtr<Node> node) {
    if (slot) removeChild(slot.get());
    slot = std::move(node);
    if (!slot) return;
    slot->setAnchorPoint(Vec2(0.0f, 0.0f));
    slot->setPosition(0.0f, 0.0f);
    addChild(slot);
}

void MenuItemSprite::updateLook() {
    if (!normal_) return;
    setContentSize(normal_->getContentSize());
    Node* shown = normal_.get();
    // Disabled is tested first, so it wins over pressed.
    if (!isEnabled()) {
        shown = disabled_ ? disabled_.get() : normal_.get();
    } else if (isPressed() && pressed_) {
        shown = pressed_.get();
    }
    const bool greyed = !isEnabled() && !disabled_;
    for (Node* look : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (look) look->setVisible(look == shown);
    }
    // The colour is written on every call, so the grey goes away once the item is enabled or gets
    // a disabled node. It also overwrites a colour set on the normal node from outside.
    normal_->setColor(greyed ? kGreyedTint : Color3::white());
}
