#include "home/NoticeLayer.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemLabel.h"
#include "home/HomeLinks.h"
#include "home/HomeSounds.h"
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
constexpr float kBodyClearance = 6.0f;      // between the body and the title or the buttons
constexpr float kTextColumnWidth = 560.0f;  // widest a shrunk body may be on the panel
constexpr float kWrapStep = 10.0f;

// Top of the tallest button of the row, in the coordinates of the menu's parent.
float buttonRowTop(const Menu& menu) {
    float top = menu.getPositionY();
    for (const MenuItem* item : menu.getItems())
        top = std::max(top, menu.getPositionY() + item->getBoundingBox().getMaxY());
    return top;
}

}  // namespace

// The body keeps its place when it clears the title and the buttons. A body too tall for
// that (the age notice's three paragraphs at 22 points reach both) is centred in the room
// between them instead and shrunk as little as it must be to fit there; shrunk, its lines
// may run longer, up to the width of the panel's text column, so fewer of them are needed.
void NoticeLayer::fitBodyBetween(const Node* heading, const Menu& buttonRow) {
    if (body == nullptr) return;
    const Node* panel = body->getParent();
    const float roomTop = (heading != nullptr ? heading->getBoundingBox().getMinY()
                                              : (panel != nullptr ? panel->getContentSize().height : 0.0f)) -
                          kBodyClearance;
    const float roomBottom = buttonRowTop(buttonRow) + kBodyClearance;
    const Rect box = body->getBoundingBox();
    if (box.getMinY() >= roomBottom && box.getMaxY() <= roomTop) return;
    const float room = std::max(0.0f, roomTop - roomBottom);
    auto scaleToFit = [&] {
        const float height = body->getContentSize().height;
        return height > room && height > 0.0f ? room / height : 1.0f;
    };
    float bestWrap = kBodyWrapWidth;
    float bestScale = scaleToFit();
    for (float wrap = kBodyWrapWidth + kWrapStep; bestScale < 1.0f && wrap * bestScale <= kTextColumnWidth;
         wrap += kWrapStep) {
        body->setWrapWidth(wrap);
        const float scale = scaleToFit();
        if (scale > bestScale && wrap * scale <= kTextColumnWidth) {
            bestScale = scale;
            bestWrap = wrap;
        }
    }
    body->setWrapWidth(bestWrap);
    body->setScale(bestScale);
    body->setPositionY((roomTop + roomBottom) / 2);
}

void NoticeLayer::relayout(const Size& newVisibleSize) {
    visibleSize = newVisibleSize;
    if (panelPicture != nullptr)
        panelPicture->setPosition(newVisibleSize.width / 2, newVisibleSize.height / 2);
    GLBaseLayer::relayout(newVisibleSize);
}

bool NoticeLayer::initNotice(const std::string& title, float bodyFontSize, const std::vector<BodyRun>& runs,
                             const std::vector<Button>& buttonRow) {
    if (!GLBaseLayer::init()) return false;
    ModalTouch::claimAllTouches(*this);
    // Enter presses the affirmative button, through the button itself.
    ModalBackKey::closeWith(
        *this, [this] { onBackKey(); }, [this] { pressAffirmativeButton(); });
    const Size visible = visibleSize;

    RefPtr<Sprite> picture = Sprite::createWithFile(kPanelFile);
    if (!picture) return true;
    picture->setScale(0.8f);
    picture->setPosition(visible.width / 2, visible.height / 2);
    panelPicture = picture.get();
    Sprite* panel = picture.get();
    addChild(picture);
    const Size panelSize = panel->getContentSize();

    if (RefPtr<Label> label = Label::createWithSystemFont(title, kTitleFont, kTitleFontSize)) {
        label->setPosition(panelSize.width / 2, 320);
        titleLabel = label.get();
        panel->addChild(label);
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
                                                                       HomeSounds::playClick();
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
    fitBodyBetween(titleLabel, *menu);
    return true;
}

void NoticeLayer::pressAffirmativeButton() {
    if (buttons == nullptr) return;
    const std::vector<MenuItem*> items = buttons->getItems();
    if (items.empty()) return;
    // The action may remove the notice: keep it and the button until the call returns.
    RefPtr<NoticeLayer> self(this);
    RefPtr<MenuItem> button(items.back());
    button->activate();
}
