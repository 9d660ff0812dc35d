/*
 * Builds the controls along the table's top edge: a menu button with a panel tucked beside it at
 * the right, and a grade panel with three labels at the left. Button presses go to the caller's
 * handlers; nothing here slides the panel. The nodes belong to the layer's tree, and the returned
 * raw pointers let the caller shift them when the height changes and rewrite the multiples later.
 */
#include "table/DDZTableToolBar.h"

#include <cstdio>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"

DDZTableToolBar::Parts DDZTableToolBar::addTo(Node& layer, Size visibleSize, int basisScore,
                                              const Handlers& handlers) {
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    Parts parts;
    // 1. The menu button.
    RefPtr<MenuItemImage> popup = MenuItemImage::createWithFiles(
        "images/room_toolbar/game_menu_n.png", "images/room_toolbar/game_menu_s.png", "", handlers.popup);
    const Size buttonSize = popup ? popup->getContentSize() : Size();
    RefPtr<Menu> menu = Menu::create();
    if (popup) {
        popup->setScale(0.8f);
        menu->addItem(popup);
    }
    // The button's x is also the left edge of the strip and the panel. A button 100 wide on a
    // screen 800 wide gives 720, which leaves a strip 80 wide to cover the waiting panel.
    const float menuX = W - buttonSize.width * 0.5f - 30.0f;
    menu->setPosition(menuX, H - buttonSize.height * 0.5f - 12.0f);
    parts.menu = menu.get();
    layer.addChild(menu, kMenuZ);

    // 2. The strip behind the button, cut from the backdrop so the panel slides out from under it.
    if (auto strip = Sprite::createWithFile("images/bg_gradient.png", Rect(menuX, 0.0f, W - menuX, 100.0f))) {
        strip->setAnchorPoint({1.0f, 1.0f});
        strip->setPosition(W, H);
        parts.strip = strip.get();
        layer.addChild(strip, kStripZ);
    }

    // 3. The panel, waiting with its left edge at the button; 4. its quit and settings buttons.
    if (auto panel = Sprite::createWithFile("images/room_toolbar/game_set_bg.png")) {
        panel->setAnchorPoint({0.0f, 1.0f});
        panel->setPosition(menuX, H - 15.0f);
        parts.panel = panel.get();
        layer.addChild(panel, kPanelZ);
        RefPtr<Menu> inner = Menu::create();
        if (auto quit =
                MenuItemImage::createWithFrameNames("game_quit.png", "game_quitlight.png", "", handlers.quit))
            inner->addItem(quit);
        if (auto setting = MenuItemImage::createWithFrameNames("game_setting.png", "game_settinglight.png",
                                                               "", handlers.setting))
            inner->addItem(setting);
        inner->alignItemsHorizontallyWithPadding(18.0f);
        const Size panelSize = panel->getContentSize();
        inner->setPosition(panelSize.width * 0.5f - 10.0f, panelSize.height * 0.5f);
        // The inner menu is a child of the panel, so it travels with the panel wherever that is
        // moved.
        parts.panelMenu = inner.get();
        panel->addChild(inner, 10);
    }

    // 5. The grade panel.
    addGradePanel(layer, visibleSize, basisScore, parts);
    return parts;
}

void DDZTableToolBar::followHeightChange(const Parts& parts, float heightChange) {
    // Only direct children of the layer are listed; the panel's menu and the grade labels follow
    // their parents and would move twice if added here. The shift is relative and leaves x alone,
    // so a panel that has slid out stays out. Call it once per change, with new height minus old:
    // from 480 to 540 the grade panel goes from 465 to 525, still 15 below the top.
    Node* const topNodes[] = {parts.menu, parts.strip, parts.panel, parts.grade};
    for (Node* node : topNodes)
        if (node) node->setPositionY(node->getPositionY() + heightChange);
}

void DDZTableToolBar::addGradePanel(Node& layer, Size visibleSize, int basisScore, Parts& parts) {
    RefPtr<Sprite> grade = Sprite::createWithFile("images/grade_panel.png");
    if (!grade) return;
    grade->setAnchorPoint({0.0f, 1.0f});
    grade->setPosition(15.0f, visibleSize.height - 15.0f);
    parts.grade = grade.get();
    const float panelHeight = grade->getContentSize().height;
    // The returned pointer outlives the local reference because the grade panel holds the label as
    // its child.
    auto addLabel = [&grade](const std::string& text, Vec2 at) -> Label* {
        RefPtr<Label> label = Label::createWithSystemFont(text, "Consolas", 18.0f, 0.0f, TextAlign::Left);
        if (!label) return nullptr;
        label->setAnchorPoint({0.0f, 1.0f});
        label->setPosition(at);
        grade->addChild(label);
        return label.get();
    };
    // Each label hangs below the one above it.
    parts.ownMultiple = addLabel("本方倍数: ", {20.0f, panelHeight});
    // A label that could not be made takes no height, so the next one moves up into its place.
    // With a panel 90 high and labels 21 high, the tops are at 90, 69 and 48.
    const float ownBottom =
        parts.ownMultiple ? panelHeight - parts.ownMultiple->getContentSize().height : panelHeight;
    parts.rivalMultiple = addLabel("对方倍数: ", {20.0f, ownBottom});
    const float rivalBottom =
        parts.rivalMultiple ? ownBottom - parts.rivalMultiple->getContentSize().height : ownBottom;
    char text[64];
    std::snprintf(text, sizeof text, "底分: %d", basisScore);
    parts.baseScore = addLabel(text, {30.0f, rivalBottom});
    layer.addChild(grade);
}

// Replaces the whole string, so the prefixes here must match those in addGradePanel. Either label
// may be null and is then skipped.
void DDZTableToolBar::showMultiples(Label* ownLabel, Label* rivalLabel, int ownMultiple, int rivalMultiple) {
    char text[64];
    if (ownLabel) {
        std::snprintf(text, sizeof text, "本方倍数: %d", ownMultiple);
        ownLabel->setString(text);
    }
    if (rivalLabel) {
        std::snprintf(text, sizeof text, "对方倍数: %d", rivalMultiple);
        rivalLabel->setString(text);
    }
}
