#pragma once

#include <string_view>

#include "engine/Color3.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/widgets/MenuItem.h"

// A menu item shown as a text. Pressed, the text grows a little around its centre; disabled,
// it takes the disabled colour. The item's size is the text's size. Main thread only.
class MenuItemLabel : public MenuItem {
public:
    // The system font that text items use when a screen names no other ("the menu font").
    static constexpr const char* kMenuFontName = "Arial";

    // Main thread. A text item in a system font (size in design points); null if the label
    // cannot be made.
    static RefPtr<MenuItemLabel> createWithText(std::string_view text, std::string_view fontName,
                                                float fontSize, MenuItemCallback callback);
    // Main thread. An item over the given label (which must have no parent); null if label is.
    static RefPtr<MenuItemLabel> createWithLabel(RefPtr<Label> label, MenuItemCallback callback);

    // Main thread. The label (owned by the item).
    Label* getLabel() const { return label_.get(); }
    // Main thread. Changes the text; the item's size follows.
    void setString(std::string_view text);
    // Main thread. Colour of the text while enabled (default white) and while disabled
    // (default grey 126).
    void setTextColour(Color3 colour);
    Color3 getTextColour() const { return textColour_; }
    void setDisabledTextColour(Color3 colour);

protected:
    MenuItemLabel() = default;
    bool initWithLabel(RefPtr<Label> label, MenuItemCallback callback);
    void updateLook() override;

private:
    RefPtr<Label> label_;
    Color3 textColour_ = Color3::white();
    Color3 disabledTextColour_{126, 126, 126};
};
