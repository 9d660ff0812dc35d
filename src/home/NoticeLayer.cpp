#include "home/NoticeLayer.h"

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemLabel.h"
#include "home/HomeLinks.h"
#include "home/ModalBackKey.h"
#include "home/ModalTouch.h"

namespace {

constexpr const char* kPanelFile = "images/koudi_back2.png";
constexpr const char* kTitleFont = "Arial";
constexpr const char* kBodyFont = "Arial";
constexpr float kTitleFontSize = 38.0f;
constexpr float kBodyWrapWidth = 530.0f;
constexpr float kButtonFontSize = 35.0f;
constexpr float kButtonPadding = 200.0f;

}  // namespace

bool NoticeLayer::initNotice(const std::string& title, float bodyFontSize, const std::vector<BodyRun>& runs,
                             const std::vector<Button>& buttonRow) {
    if (!GLBaseLayer::init()) return false;
    ModalTouch::claimAllTouches(*this);
    ModalBackKey::closeWith(*this, [this] { onBackKey(); });
    const Size visible = visibleSize;

    RefPtr<Sprite> panel = Sprite::createWithFile(kPanelFile);
    if (!panel) return true;
    panel->setScale(0.8f);
    panel->setPosition(visible.width / 2, visible.height / 2);
    addChild(panel);
    const Size panelSize = panel->getContentSize();

    if (RefPtr<Label> titleLabel = Label::createWithSystemFont(title, kTitleFont, kTitleFontSize)) {
        titleLabel->setPosition(panelSize.width / 2, 320);
        panel->addChild(titleLabel);
    }

    RefPtr<RichText> text = RichText::create();
    for (const BodyRun& run : runs) {
        if (run.url.empty()) {
            text->addTextRun(run.text, Color3::white(), kBodyFont, bodyFontSize);
        } else {
            text->addLinkRun(run.text, Color3::white(), kBodyFont, bodyFontSize, run.url);
        }
        bodyText += run.text;
    }
    text->setWrapWidth(kBodyWrapWidth);
    text->setAlignment(TextAlign::Center);
    text->setLinkHandler([](const std::string& url) { HomeLinks::open(url); });
    text->setPosition(panelSize.width / 2, 195);
    body = text.get();
    panel->addChild(text);

    RefPtr<Menu> menu = Menu::create();
    for (const Button& button : buttonRow) {
        std::function<void()> action = button.action;
        RefPtr<MenuItemLabel> item = MenuItemLabel::createWithText(button.text, MenuItemLabel::kMenuFontName,
                                                                   kButtonFontSize, [action](MenuItem*) {
                                                                       if (action) action();
                                                                   });
        if (!item) continue;
        item->setTextColour(button.colour);
        menu->addItem(item);
    }
    menu->alignItemsHorizontallyWithPadding(kButtonPadding);
    menu->setPosition(panelSize.width / 2, 50);
    buttons = menu.get();
    panel->addChild(menu);
    return true;
}
