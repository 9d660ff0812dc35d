/*
 * Wraps a label as a menu item and derives the item's size and the label's colour, scale and place
 * from the current state. Each setter stores its change and then calls updateLook, which sets
 * everything again from the stored values.
 */
#include "engine/widgets/MenuItemLabel.h"

#include "engine/EngineLog.h"

namespace {

// How much a pressed text grows.
constexpr float kPressedScale = 1.2f;

}  // namespace

RefPtr<MenuItemLabel> MenuItemLabel::createWithText(std::string_view text, std::string_view fontName,
                                                    float fontSize, MenuItemCallback callback) {
    // The label needs no check here, since initWithLabel refuses a null one.
    return createWithLabel(Label::createWithSystemFont(text, fontName, fontSize), std::move(callback));
}

RefPtr<MenuItemLabel> MenuItemLabel::createWithLabel(RefPtr<Label> label, MenuItemCallback callback) {
    RefPtr<MenuItemLabel> item(new MenuItemLabel());
    if (!item->initWithLabel(std::move(label), std::move(callback))) return nullptr;
    return item;
}

bool MenuItemLabel::initWithLabel(RefPtr<Label> label, MenuItemCallback callback) {
    if (!label) {
        EngineLog::warn("menu", "text menu item without a label");
        return false;
    }
    if (!initWithCallback(std::move(callback))) return false;
    label_ = std::move(label);
    // The label scales around its centre, which sits at the centre of the item.
    label_->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(label_);
    updateLook();
    return true;
}

void MenuItemLabel::setString(std::string_view text) {
    label_->setString(text);
    // The new text may have another size, which the item and the label's position must follow.
    updateLook();
}

void MenuItemLabel::setTextColour(Color3 colour) {
    textColour_ = colour;
    updateLook();
}

void MenuItemLabel::setDisabledTextColour(Color3 colour) {
    disabledTextColour_ = colour;
    updateLook();
}

void MenuItemLabel::updateLook() {
    if (!label_) return;
    const Size size = label_->getContentSize();
    setContentSize(size);
    label_->setPosition(size.width * 0.5f, size.height * 0.5f);
    label_->setColor(isEnabled() ? textColour_ : disabledTextColour_);
    // Only the label is scaled: an 80 by 20 text is drawn 96 by 24 when pressed, while the item
    // keeps 80 by 20 as its touch box.
    label_->setScale(isPressed() ? kPressedScale : 1.0f);
}
