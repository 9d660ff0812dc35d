/*
 * Builds a dimmed modal message box: a panel holding a label and a two-button menu. init sets up
 * touch and key handling before it makes the panel, so both are in place even when the panel
 * picture fails to load. Either button, or a key handled by ModalBackKey, ends in closeRunning,
 * which runs the stored action and removes the dialog. The panel and label pointers are borrowed
 * from the node tree and may stay null, so their users test them first.
 */
#include "home/AlertDialog.h"

#include "engine/Engine.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"
#include "engine/widgets/Scale9Sprite.h"
#include "home/HomeSounds.h"
#include "home/ModalBackKey.h"
#include "home/ModalTouch.h"

namespace {

constexpr const char* kPanelFile = "images/sign/orange_dialog_bg.png";
constexpr const char* kCancelFile = "images/over/short_green_btn.png";
constexpr const char* kConfirmFile = "images/over/short_red_btn.png";
constexpr float kPanelWidth = 600.0f;
constexpr float kPanelHeight = 375.0f;

}  // namespace

RefPtr<AlertDialog> AlertDialog::createWithCB(const std::function<void()>& confirm,
                                              const std::function<void()>& cancel) {
    RefPtr<AlertDialog> dialog(new AlertDialog());
    dialog->confirmAction = confirm;
    dialog->cancelAction = cancel;
    if (!dialog->init()) return nullptr;
    return dialog;
}

void AlertDialog::relayout(const Size& visibleSize) {
    if (panelBox != nullptr) panelBox->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    LayerColor::relayout(visibleSize);
}

bool AlertDialog::init() {
    Engine* engine = Engine::current();
    if (engine == nullptr) return false;
    const Size visible = engine->getDirector().getVisibleSize();
    if (!initWithColour(Color4(0, 0, 0, 150), visible.width, visible.height)) return false;
    ModalTouch::claimAllTouches(*this);
    ModalBackKey::closeWith(
        *this, [this] { onMenuItemCancel(nullptr); }, [this] { onMenuItemConfirm(nullptr); });

    RefPtr<Scale9Sprite> panel =
        Scale9Sprite::createWithFile(kPanelFile, Rect(0, 0, 110, 110), Rect(30, 30, 40, 40));
    // A missing panel still counts as success: the dialog is then just the dim with its keys,
    // setContext does nothing and getContext gives an empty string.
    if (!panel) return true;
    panel->setPreferredSize(Size(kPanelWidth, kPanelHeight));
    // The 600 by 375 panel shows at about 426 by 247.5. Its children are placed in the unscaled
    // coordinates, where x = 300 is the middle.
    panel->setScaleX(0.71f);
    panel->setScaleY(0.66f);
    panel->setPosition(visible.width / 2, visible.height / 2);
    panelBox = panel.get();
    addChild(panel);

    RefPtr<Label> message = Label::createWithSystemFont("", "Verdana-Bold", 30, 0, TextAlign::Center);
    if (message) {
        message->setColor(Color3(255, 255, 0));
        message->setPosition(300, 250);
        messageLabel = message.get();
        panel->addChild(message);
    }

    RefPtr<MenuItemImage> cancel = MenuItemImage::createWithFiles(
        kCancelFile, kCancelFile, "", [this](MenuItem* item) { onMenuItemCancel(item); });
    RefPtr<MenuItemImage> confirm = MenuItemImage::createWithFiles(
        kConfirmFile, kConfirmFile, "", [this](MenuItem* item) { onMenuItemConfirm(item); });
    RefPtr<Menu> menu = Menu::createWithItems({cancel, confirm});
    float buttonHeight = 0.0f;
    // buttonHeight ends as the height of the last item; a height of 60 puts the menu at y = 80.
    for (MenuItem* item : menu->getItems()) {
        item->setScale(1.2f);
        buttonHeight = item->getContentSize().height;
    }
    menu->alignItemsHorizontallyWithPadding(150);
    menu->setPosition(300, buttonHeight + 20);
    panel->addChild(menu);
    return true;
}

void AlertDialog::setContext(std::string text) {
    if (messageLabel != nullptr) messageLabel->setString(text);
}

const std::string& AlertDialog::getContext() const {
    // The result is a reference, so the fallback string must outlive the call.
    static const std::string empty;
    return messageLabel != nullptr ? messageLabel->getString() : empty;
}

void AlertDialog::onMenuItemConfirm(MenuItem* sender) {
    closeRunning(confirmAction);
}

void AlertDialog::onMenuItemCancel(MenuItem* sender) {
    closeRunning(cancelAction);
}

void AlertDialog::closeRunning(const std::function<void()>& action) {
    HomeSounds::playClick();
    // The action may replace the scene; keep this dialog alive until it is removed.
    RefPtr<AlertDialog> self(this);
    // action refers to a member of this dialog, so self also keeps the function alive while it
    // runs. Calling an empty std::function would throw, hence the test.
    if (action) action();
    removeFromParent();
}
