/*
 * Lays out a page with a title bar on top and a framed panel of scrolling text below it. The bar
 * is built first, because its height decides how much room getPanelSize leaves for the panel. init
 * and relayout share placeBackground and getPanelSize, so a resized window follows the same sizing
 * rules as a new page. The plain pointers kept in the fields belong to children of the layer and
 * stay null when a part could not be made, which relayout checks. The back button and the Back key
 * both end in onMenuItemGoBack.
 */
#include "home/HelpLayer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/KeyListener.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "home/HomeRoutes.h"
#include "home/HomeSounds.h"

namespace {

// The adjacent literals join into one string with nothing between them, so a line ends only where
// \n is written. Some source lines stop in the middle of a sentence and must stay without one.
constexpr const char* kHelpText =
    "【游戏介绍】\n"
    "\n"
    "双扣游戏主要流行于浙江，游戏规则类似“跑得快”。游戏打两副牌，对家两人为一队。一队的两人要相互配合尽快将手"
    "中的牌先出完。双扣画面精美，操作流畅，流量节省，玩法经典，让您随时随地畅享棋牌乐趣。\n"
    "\n"
    "【游戏规则】\n"
    "\n"
    " 经典场：\n"
    "\n"
    "游戏牌数：\n"
    "二副牌，总共108张。4个人玩，每个人发27张\n"
    "\n"
    "发牌顺序：\n"
    "发牌之前翻一张牌，发牌之后摸到这张翻牌的玩家先出牌，按逆时针顺序。\n"
    "\n"
    "出牌：\n"
    "首家出牌可以出规定内的任何牌型。轮到玩家跟牌时，玩家可以选择“不出”或出比上一个玩家大的牌。当有三家都“不"
    "出”的时候，则另外一家获得新一轮的出牌权，可以出任意符合规定的牌型。\n"
    "\n"
    "牌型：\n"
    "单张、对子、三张、连三张、连对、顺子、炸弹。\n"
    "\n"
    "加倍：\n"
    "玩家炸出6相或6相以上炸弹时，如本方获得头名，则本局游戏计分加倍。\n"
    "\n"
    " 火拼场(百变场)：\n"
    "\n"
    "百搭: 大王可以当作任意牌出，且5相开始即有翻倍。\n"
    "\n"
    " 千变场: \n"
    "\n"
    "千变双扣和百变双扣的区别: \n"
    "1、小王也可当财神，可以充当扑克牌中任何一张牌。\n"
    "2、连炸，实现了连炸不用筹牌数，例，3333 44444 555555 也可以当三连炸出牌。\n"
    "\n"
    "劲爆场: \n"
    "\n"
    "在原来千变双扣基础上增加以下牌型:\n"
    "三带二：点数相同的三张牌加一对牌，如55577。\n"
    "连三张：两组或两组以上点数相连的三张牌, 如777888。\n"
    "\n"
    "结算：\n"
    "当一队的两个玩家先将牌出完，而另外一方的两家都没有出完，则为双扣。当一队有一个第一名出完，一个第三名出完"
    "，则为单扣。当一队有一个第一名，一个第四名，则为双方打和，为平扣。\n"
    "\n"
    "加倍形式：\n"
    "二倍 天王炸弹、三连炸（以上）、8相炸弹、7相炸弹   计分×4 \n"
    "一倍 6相炸弹或者2把5相炸弹   计分×2  \n"
    "（以上的牌型必须为单人所持有，不可以包括对家的牌，不可以叠加计算加倍）"
    "\n"
    "\n"
    "【键盘操作】\n"
    "\n"
    "首页：数字键1-4进入对应的场；Tab键或方向键移动选择框，回车键按下所选的按钮。\n"
    "牌桌：回车键准备或出牌；H键提示；P键不出；左右方向键移动手牌上的选择框；空格键或上方向键提起或放下所选的"
    "牌；"
    "下方向键放下所选的牌；点右键或点桌面放下所有提起的牌；Esc键返回。\n"
    "对话框与提示：回车键按下同意、知道了、确定或结算的确定；Esc键返回。";

constexpr const char* kBackgroundFile = "images/home_bg.png";
constexpr const char* kTextFont = "Consolas";
constexpr float kTextFontSize = 30.0f;
constexpr Color3 kTextColour{220, 165, 110};

}  // namespace

RefPtr<HelpLayer> HelpLayer::create() {
    RefPtr<HelpLayer> layer(new HelpLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

const char* HelpLayer::getHelpText() {
    return kHelpText;
}

bool HelpLayer::init() {
    if (!GLBaseLayer::init()) return false;
    if (RefPtr<Sprite> picture = Sprite::createWithFile(kBackgroundFile)) {
        background = picture.get();
        placeBackground();
        addChild(picture, 0);
    }
    // Must be stored before buildContent runs, since getPanelSize reads the field. Without a bar
    // it is 0 and the panel takes that room too.
    barHeight = buildTitleBar();
    buildContent(barHeight);
    listenForBackKey();
    return true;
}

void HelpLayer::placeBackground() {
    if (background == nullptr) return;
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    // Only the height is stretched: a visible height of 720 gives 1.5, which makes a picture 480
    // high fill it exactly.
    background->setScaleY(visibleSize.height / 480.0f);
}

Size HelpLayer::getPanelSize() const {
    // Leaves 10 free on each side of the panel. A visible size of 800 by 480 with a bar of 60
    // gives 780 by 400; centred at a height of 210, the panel runs from 10 to 410, 10 below the
    // bar. The height stops at 0 when the window is lower than the bar and its margins.
    return Size(visibleSize.width - 20, std::max(0.0f, visibleSize.height - barHeight - 20));
}

void HelpLayer::relayout(const Size& newVisibleSize) {
    // Set first, because placeBackground and getPanelSize work from this field.
    visibleSize = newVisibleSize;
    placeBackground();
    if (titleBar != nullptr) titleBar->setPosition(newVisibleSize.width / 2, newVisibleSize.height);
    if (contentPanel != nullptr) {
        const Size panelSize = getPanelSize();
        contentPanel->setPreferredSize(panelSize);
        contentPanel->setPosition(newVisibleSize.width / 2, (newVisibleSize.height - barHeight) / 2);
        if (scrollView != nullptr) {
            // Taken before the view changes size, since the lowest offset, the one that shows the
            // first line, depends on the view's height. With a lowest offset of -1632 and a
            // current one of -1500, the distance is 132; if the lowest becomes -1600, the text is
            // put at -1468 and keeps its top line.
            const float fromTop = scrollView->getContentOffsetY() - scrollView->getMinOffsetY();
            scrollView->setViewSize(Size(panelSize.width - 2 * kFrameInsetX,
                                         std::max(0.0f, panelSize.height - 2 * kFrameInsetY)));
            scrollView->setContentOffsetY(scrollView->getMinOffsetY() + fromTop);
        }
    }
    GLBaseLayer::relayout(newVisibleSize);
}

// The bar is one base picture with a corner at each end and a line stretched between them;
// returns its height (0 when it could not be made).
float HelpLayer::buildTitleBar() {
    const Size visible = visibleSize;
    RefPtr<Sprite> bar = Sprite::createWithSpriteFrameName("all_topbase.png");
    if (!bar) return 0.0f;
    bar->setAnchorPoint(Vec2(0.5f, 1.0f));
    bar->setPosition(visible.width / 2, visible.height);
    titleBar = bar.get();
    addChild(bar);
    const Size barSize = bar->getContentSize();

    // Stays 0 when the left corner is missing, and the line is then stretched over the full width.
    float cornerWidth = 0.0f;
    if (RefPtr<Sprite> left = Sprite::createWithSpriteFrameName("all_topcorner.png")) {
        left->setAnchorPoint(Vec2(0.0f, 0.0f));
        left->setPosition(0, 0);
        cornerWidth = left->getContentSize().width;
        bar->addChild(left);
    }
    if (RefPtr<Sprite> right = Sprite::createWithSpriteFrameName("all_topcorner.png")) {
        // The same corner picture serves both ends; this one is mirrored and anchored by its right
        // edge to the bar's right end.
        right->setFlippedX(true);
        right->setAnchorPoint(Vec2(1.0f, 0.0f));
        right->setPosition(barSize.width, 0);
        bar->addChild(right);
    }
    if (RefPtr<Sprite> line = Sprite::createWithSpriteFrameName("all_topline.png")) {
        const float lineWidth = line->getContentSize().width;
        // Stretches the line over the gap between the corners: 800 wide with corners of 100 and a
        // line of 10 gives a scale of 60. A line without width is left unscaled to avoid dividing
        // by zero.
        if (lineWidth > 0.0f) line->setScaleX((visible.width - 2 * cornerWidth) / lineWidth);
        line->setAnchorPoint(Vec2(0.5f, 0.0f));
        line->setPosition(barSize.width / 2, 0);
        bar->addChild(line);
    }
    RefPtr<MenuItemImage> back = MenuItemImage::createWithFrameNames(
        "all_back_normal.png", "all_back_select.png", "", [this](MenuItem* item) { onMenuItemGoBack(item); });
    if (back) {
        const float itemWidth = back->getContentSize().width;
        RefPtr<Menu> menu = Menu::createWithItems({back});
        menu->setPosition(itemWidth, barSize.height / 2 + 5);
        bar->addChild(menu);
    }
    return barSize.height;
}

// The text sits in a container as tall as it is with a margin above and below, inside a
// scroll view that fills the panel within its frame, scrolled to its first line.
void HelpLayer::buildContent(float titleHeight) {
    const Size visible = visibleSize;
    RefPtr<Scale9Sprite> panel =
        Scale9Sprite::createWithSpriteFrameName("all_dialog2.png", Rect(30, 30, 63, 63));
    if (!panel) return;
    const Size panelSize = getPanelSize();
    panel->setPreferredSize(panelSize);
    panel->setPosition(visible.width / 2, (visible.height - titleHeight) / 2);
    contentPanel = panel.get();
    addChild(panel);

    // The view is smaller than the panel by the frame inset on both sides, the same sum relayout
    // uses; the two must agree.
    const Size viewSize(panelSize.width - 2 * kFrameInsetX,
                        std::max(0.0f, panelSize.height - 2 * kFrameInsetY));
    // The view already starts 16 inside the panel, so 14 more puts the text 30 from the panel's
    // edge. Wrapping at the panel's width less 60 leaves the same 30 on the right.
    constexpr float kTextMarginX = 30.0f - kFrameInsetX;
    constexpr float kTextMarginY = 10.0f;
    RefPtr<Label> text = Label::createWithSystemFont(kHelpText, kTextFont, kTextFontSize,
                                                     panelSize.width - 60, TextAlign::Left);
    // The panel then stays empty and scrollView stays null.
    if (!text) return;
    text->setColor(kTextColour);
    text->setAnchorPoint(Vec2(0.0f, 1.0f));
    const float textHeight = text->getContentSize().height;
    // The anchor is the top left corner, so the text fills the container from 10 up to textHeight
    // + 10, with 10 more above it.
    text->setPosition(kTextMarginX, textHeight + kTextMarginY);

    RefPtr<Node> container = Node::create();
    container->setContentSize(Size(viewSize.width, textHeight + 2 * kTextMarginY));
    container->addChild(text);

    RefPtr<ScrollView> view = ScrollView::create(viewSize, container);
    view->setPosition(kFrameInsetX, kFrameInsetY);
    // Done once the container has its full height, so that the page opens on the first line.
    view->scrollToTop();
    view->enableKeyScrolling();
    scrollView = view.get();
    panel->addChild(view);
}

void HelpLayer::listenForBackKey() {
    RefPtr<KeyListener> keys = KeyListener::create();
    keys->onKeyReleased = [this](KeyCode key) {
        // Passes null as there is no menu item behind a key; onMenuItemGoBack does not read its
        // sender.
        if (key == KeyCode::Back) onMenuItemGoBack(nullptr);
    };
    addKeyListener(keys);
}

void HelpLayer::onMenuItemGoBack(MenuItem* sender) {
    HomeSounds::playClick();
    HomeRoutes::goToHomeFromHelp();
}
