/*
 * Builds the home screen and turns its taps and keys into rooms, dialogs and scene changes. init
 * settles the gold and the stored settings first, then builds the nodes, and collects the keyboard
 * focus last. The build methods keep borrowed pointers to nodes they add, and the place methods
 * use these both at build time and on relayout. A room is known by its minimum gold, which travels
 * as the button's tag to onMenuItemPlay. Number keys activate the same menu items as taps, so both
 * reach the same handlers.
 */
#include "home/DDZHomeLayer.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/KeyCode.h"
#include "engine/KeyListener.h"
#include "engine/Sprite.h"
#include "engine/platform/PlatformApi.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"
#include "home/AgePromptLayer.h"
#include "home/AlertDialog.h"
#include "home/DDZSignLayer.h"
#include "home/HomeRoutes.h"
#include "home/HomeSounds.h"
#include "home/SettingDialog.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "profile/ProfileService.h"
#include "profile/StoredKeys.h"
#include "table/DDZAudioMgr.h"

namespace {

constexpr const char* kNotEnoughGold = "您的金币不足！";
constexpr const char* kPlayerName = "小诸葛";
constexpr const char* kPanelFont = "Verdana-Bold";
constexpr const char* kRoomFont = "Consolas";
constexpr Color3 kGoldColour{222, 171, 82};
constexpr Color3 kRoomNameColour{91, 35, 14};
constexpr Color3 kRequirementColour{96, 40, 20};
constexpr float kBarScaleX = 0.89f;
constexpr float kBarScaleY = 0.83f;

}  // namespace

// The order here is the order of the buttons and of keys 1-4. minimumGold also serves as the
// lookup key in onMenuItemPlay, so each value must differ from the others. The first room's
// -100000 lets in a balance of 0 and even a debt down to that figure.
const DDZHomeLayer::Room DDZHomeLayer::kRooms[4] = {
    {"经典场", "无限制", -100000, static_cast<int>(PlayMode::Normal), "normalroom"},
    {"火拼场", "1万金币 ~ 无限制", 10000, static_cast<int>(PlayMode::HuoPin), "huopinroom"},
    {"千变场", "5万金币 ~ 无限制", 50000, static_cast<int>(PlayMode::QianBian), "qianbianroom"},
    {"劲爆场", "10万金币 ~ 无限制", 100000, static_cast<int>(PlayMode::JingBao), "jingbaoroom"},
};

RefPtr<DDZHomeLayer> DDZHomeLayer::create() {
    RefPtr<DDZHomeLayer> layer(new DDZHomeLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

DDZHomeLayer::~DDZHomeLayer() = default;

bool DDZHomeLayer::init() {
    if (!GLBaseLayer::init()) return false;
    listenForBackKey();
    const Size visible = visibleSize;
    blossoms = std::make_unique<HomeBlossoms>(*this, visible.width, visible.height);
    blossoms->seedFromClock();
    DDZAudioMgr* audio = DDZAudioMgr::getInstance();
    if (audio->getAudioEnable()) audio->playBackgroundMusic(HomeSounds::kHomeMusic, true);
    // The gold must be settled before buildPlayerPanel, which reads the balance once for its
    // label.
    refillGold();
    applyStoredSettings();

    buildBackground();
    buildTopBar();
    buildPlayerPanel();
    blossoms->start();
    buildRooms();
    // Comes after the top bar, the panel and the rooms, because it gathers the items of their
    // three menus.
    buildFocus();
    return true;
}

// A balance of exactly 0 (never written, or spent down to nothing) becomes the starting gold.
void DDZHomeLayer::refillGold() {
    ProfileService& profile = ProfileService::shared();
    // Just 0 is refilled; a negative balance stays as it is.
    if (profile.getGold(StoredKeys::kTotalScoreDefaultHomeInit) == 0)
        profile.setGold(StoredKeys::kTotalScoreRefill);
}

void DDZHomeLayer::applyStoredSettings() {
    const ProfileService& profile = ProfileService::shared();
    // The volumes need a running engine. The card speed and vibration below go to singletons and
    // are applied with or without one.
    if (Engine* engine = Engine::current()) {
        engine->getAudio().setBackgroundMusicVolume(profile.getMusicVolume());
        engine->getAudio().setEffectsVolume(profile.getEffectVolume());
    }
    DDZPlayerMgr::getInstance()->setShotCardSpeed(profile.getShotCardSpeed());
    DDZAudioMgr::getInstance()->setVibrateEnable(profile.isVibrateEnabled());
}

void DDZHomeLayer::listenForBackKey() {
    RefPtr<KeyListener> keys = KeyListener::create();
    keys->onKeyReleased = [](KeyCode key) {
        // Back acts on release, the other keys on press. onKeyPressed has no case for Back, so one
        // stroke is not handled twice.
        if (key == KeyCode::Back) PlatformApi::exitGame(1);
    };
    keys->onKeyPressed = [this](KeyCode key) { onKeyPressed(key); };
    addKeyListener(keys);
}

// Tab walks the rooms left to right, then sign-in, help and settings.
void DDZHomeLayer::buildFocus() {
    std::vector<MenuItem*> buttons;
    if (roomMenu) buttons = roomMenu->getItems();
    if (panelMenu) {
        const std::vector<MenuItem*> panel = panelMenu->getItems();
        // The panel menu is built as sign-in, help, age rating, so the limit of 2 leaves the age
        // button out. With every button made, the focus has 4 + 2 + 1 = 7 stops.
        for (std::size_t i = 0; i < panel.size() && i < 2; ++i) buttons.push_back(panel[i]);
    }
    if (settingMenu && !settingMenu->getItems().empty()) buttons.push_back(settingMenu->getItems().front());
    focus = std::make_unique<HomeFocus>(*this, std::move(buttons));
}

void DDZHomeLayer::onKeyPressed(KeyCode key) {
    switch (key) {
        case KeyCode::Digit1:
        case KeyCode::Digit2:
        case KeyCode::Digit3:
        case KeyCode::Digit4:
            // Needs the four digit codes to be consecutive in KeyCode: Digit3 gives 2, the index
            // of the third room.
            pressRoom(static_cast<std::size_t>(key) - static_cast<std::size_t>(KeyCode::Digit1));
            break;
        case KeyCode::Tab:
        case KeyCode::Right:
        case KeyCode::Down:
            if (focus) focus->moveNext();
            break;
        case KeyCode::Left:
        case KeyCode::Up:
            if (focus) focus->movePrevious();
            break;
        case KeyCode::Enter:
            if (focus) focus->pressFocused();
            break;
        default:
            break;
    }
}

void DDZHomeLayer::pressRoom(std::size_t number) {
    if (!roomMenu) return;
    const std::vector<MenuItem*> rooms = roomMenu->getItems();
    // The index is unsigned, so one upper bound is enough. A disabled button ignores its key.
    if (number >= rooms.size() || !rooms[number]->isEnabled()) return;
    // The press may lead to another scene; keep holds the button until activate has returned, even
    // if the menu lets go of it meanwhile.
    RefPtr<MenuItem> keep(rooms[number]);
    rooms[number]->activate();
}

void DDZHomeLayer::buildBackground() {
    if (RefPtr<Sprite> picture = Sprite::createWithFile("images/common_bg.png")) {
        background = picture.get();
        placeBackground();
        addChild(picture, 0);
    }
}

void DDZHomeLayer::placeBackground() {
    if (background == nullptr) return;
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    // Only the height is stretched: a visible height of 480 gives a scale of 1, and 720 gives 1.5.
    background->setScaleY(visibleSize.height / 480.0f);
}

void DDZHomeLayer::placeTopBar() {
    // The bar's anchor is its top-left corner, so this y keeps its upper edge on the top of the
    // visible area.
    if (topBar != nullptr) topBar->setPosition(0, visibleSize.height);
}

void DDZHomeLayer::placeRooms() {
    if (roomMenu != nullptr) roomMenu->setPosition(visibleSize.width / 2, visibleSize.height / 2);
}

void DDZHomeLayer::relayout(const Size& newVisibleSize) {
    // Stored first, because the place methods read visibleSize and not the argument. The player's
    // panel needs no step here: it is anchored at the bottom-left corner, (0, 0), whatever the
    // size.
    visibleSize = newVisibleSize;
    placeBackground();
    placeTopBar();
    placeRooms();
    if (blossoms) blossoms->relayout(newVisibleSize.width, newVisibleSize.height);
    GLBaseLayer::relayout(newVisibleSize);
}

void DDZHomeLayer::buildTopBar() {
    RefPtr<Sprite> bar = Sprite::createWithSpriteFrameName("top_bg_half.png");
    // Without the bar there is no title or settings button either; topBar and settingMenu stay
    // null, which placeTopBar and buildFocus allow for.
    if (!bar) return;
    bar->setScaleX(kBarScaleX);
    bar->setScaleY(kBarScaleY);
    bar->setAnchorPoint(Vec2(0.0f, 1.0f));
    topBar = bar.get();
    placeTopBar();
    addChild(bar);
    // Title and menu are placed in the bar's own coordinates, and the bar's scale applies to them
    // as well.
    const Size barSize = bar->getContentSize();

    if (RefPtr<Sprite> title = Sprite::createWithSpriteFrameName("table_zi.png")) {
        title->setAnchorPoint(Vec2(0.5f, 0.0f));
        title->setPosition(barSize.width / 2, barSize.height / 2 - 10);
        bar->addChild(title);
    }
    RefPtr<MenuItemImage> setting =
        MenuItemImage::createWithFrameNames("room_setting_normal.png", "room_setting_press.png", "",
                                            [this](MenuItem* item) { onMenuItemSetting(item); });
    if (!setting) return;
    const float itemWidth = setting->getContentSize().width;
    setting->setScale(1.2f);
    RefPtr<Menu> menu = Menu::createWithItems({setting});
    // With a bar 800 wide and a button 60 wide, the menu's x is 740.
    menu->setPosition(barSize.width - itemWidth, barSize.height / 2 + 30);
    settingMenu = menu.get();
    bar->addChild(menu);
}

void DDZHomeLayer::buildPlayerPanel() {
    RefPtr<Sprite> panel = Sprite::createWithSpriteFrameName("selfinfo_bg.png");
    if (!panel) return;
    panel->setScaleX(kBarScaleX);
    panel->setScaleY(kBarScaleY);
    panel->setAnchorPoint(Vec2(0.0f, 0.0f));
    panel->setPosition(0, 0);
    addChild(panel, kPlayerPanelZOrder);
    const Size panelSize = panel->getContentSize();

    if (RefPtr<Sprite> portrait = Sprite::createWithFile("images/head/head_m_1.png")) {
        portrait->setAnchorPoint(Vec2(0.0f, 0.0f));
        portrait->setPosition(10, 15);
        panel->addChild(portrait);
    }
    if (RefPtr<Label> name = Label::createWithSystemFont(kPlayerName, kPanelFont, 28)) {
        name->setAnchorPoint(Vec2(0.0f, 0.0f));
        name->setPosition(100, panelSize.height / 2 - 10);
        panel->addChild(name);
    }
    // Read once while building; later changes reach the label through signWithGold.
    const int gold = ProfileService::shared().getGold(StoredKeys::kTotalScoreDefaultHomeLabel);
    if (RefPtr<Label> label =
            Label::createWithSystemFont(std::to_string(gold), kPanelFont, 20, 0.0f, TextAlign::Right)) {
        label->setColor(kGoldColour);
        label->setAnchorPoint(Vec2(0.0f, 0.0f));
        label->setPosition(120, 15);
        goldLabel = label.get();
        panel->addChild(label);
    }

    RefPtr<MenuItemImage> sign =
        MenuItemImage::createWithFrameNames("room_award_normal.png", "room_award_normal.png", "",
                                            [this](MenuItem* item) { onMenuItemSign(item); });
    RefPtr<MenuItemImage> help = MenuItemImage::createWithFrameNames(
        "room_help_normal.png", "room_help_normal.png", "", [this](MenuItem* item) { onMenuItemRole(item); });
    RefPtr<MenuItemImage> age = MenuItemImage::createWithFiles(
        "images/shiling.png", "images/shiling.png", "", [this](MenuItem* item) { onMenuItemShiling(item); });
    // Each picture can fail to load on its own, so each button is tested before it is scaled.
    if (sign) sign->setScale(1.2f);
    if (help) help->setScale(1.2f);
    if (age) age->setScale(0.8f);
    // buildFocus relies on this order when it takes the first two items.
    RefPtr<Menu> menu = Menu::createWithItems({sign, help, age});
    menu->alignItemsHorizontallyWithPadding(125);
    // A panel of 900 by 90 puts the menu at (660, 40).
    menu->setPosition(panelSize.width * 2 / 3 + 60, panelSize.height / 3 + 10);
    panelMenu = menu.get();
    panel->addChild(menu);
}

RefPtr<MenuItem> DDZHomeLayer::makeRoomButton(const Room& room) {
    RefPtr<MenuItemImage> button = MenuItemImage::createWithFiles(
        "images/table/table_scene/table_normal.png", "images/table/table_scene/table_select.png", "",
        [this](MenuItem* item) { onMenuItemPlay(item); });
    if (!button) return nullptr;
    // The tag is all that onMenuItemPlay gets to tell the rooms apart; the second room's button
    // carries 10000.
    button->setTag(room.minimumGold);
    button->setScale(0.9f);
    const Size size = button->getContentSize();
    if (RefPtr<Label> name = Label::createWithSystemFont(room.name, kRoomFont, 38)) {
        name->setColor(kRoomNameColour);
        name->setAnchorPoint(Vec2(0.5f, 1.0f));
        name->setPosition(size.width / 2, size.height - 20);
        button->addChild(name, 1);
    }
    // The coins stand on this line and the requirement text hangs from 15 below it. For a button
    // 200 high, the coins' lower edge is at 90 and the text's upper edge at 75.
    const float coinY = size.height / 2 - 10;
    if (RefPtr<Sprite> coins = Sprite::createWithFile("images/table/table_scene/table_lesscoin.png")) {
        coins->setAnchorPoint(Vec2(0.5f, 0.0f));
        coins->setPosition(size.width / 2, coinY);
        button->addChild(coins, 1);
    }
    if (RefPtr<Label> requirement =
            Label::createWithSystemFont(room.requirement, kRoomFont, 18, 0.0f, TextAlign::Center)) {
        requirement->setColor(kRequirementColour);
        requirement->setAnchorPoint(Vec2(0.5f, 1.0f));
        requirement->setPosition(size.width / 2, coinY - 15);
        button->addChild(requirement, 1);
    }
    return button;
}

void DDZHomeLayer::buildRooms() {
    const Size visible = visibleSize;
    RefPtr<Menu> menu = Menu::create();
    for (const Room& room : kRooms) menu->addItem(makeRoomButton(room));
    // Spare width beyond 880 is shared among the three gaps between four buttons, on top of a base
    // of 25. A width of 880 gives a padding of 25, 1180 gives 125, and 805 brings it down to 0.
    menu->alignItemsHorizontallyWithPadding((visible.width - 880) / 3 + 25);
    // Must be set before placeRooms, which does nothing while roomMenu is null.
    roomMenu = menu.get();
    placeRooms();
    addChild(menu, kRoomMenuZOrder);
}

Node& DDZHomeLayer::dialogHost() {
    Node* parent = getParent();
    // Dialogs become siblings of this layer when it has a parent; until then the layer itself
    // takes them.
    return parent != nullptr ? *parent : static_cast<Node&>(*this);
}

void DDZHomeLayer::onMenuItemPlay(MenuItem* sender) {
    HomeSounds::playClick();
    // The click is heard even for a null sender, but without a tag there is no room to enter.
    if (sender == nullptr) return;
    const int minimumGold = sender->getTag();
    const int balance = ProfileService::shared().getGold(StoredKeys::kTotalScoreDefaultRoomEntry);
    // A balance equal to the minimum is enough: with 10000 the second room opens, with 9999 the
    // alert appears.
    if (balance < minimumGold) {
        // Both actions are empty, so either button merely closes the alert.
        if (RefPtr<AlertDialog> alert = AlertDialog::createWithCB({}, {})) {
            alert->setContext(kNotEnoughGold);
            dialogHost().addChild(alert);
        }
        return;
    }
    for (const Room& room : kRooms) {
        if (room.minimumGold != minimumGold) continue;
        PlatformApi::event(room.eventName);
        // The mode goes to the match driver before goToTable is called, so it is already set when
        // the change to the table begins.
        DDZJudge::getInstance()->setPlayMode(static_cast<PlayMode>(room.playMode));
        break;
    }
    HomeRoutes::goToTable();
}

void DDZHomeLayer::onMenuItemSetting(MenuItem* sender) {
    HomeSounds::playClick();
    if (RefPtr<SettingDialog> dialog = SettingDialog::create()) dialogHost().addChild(dialog);
}

void DDZHomeLayer::onMenuItemSign(MenuItem* sender) {
    HomeSounds::playClick();
    if (RefPtr<DDZSignLayer> dialog = DDZSignLayer::create()) {
        // Set before the dialog joins the scene, so that a reward can reach signWithGold on this
        // layer.
        dialog->setDelegate(this);
        dialogHost().addChild(dialog);
    }
}

void DDZHomeLayer::onMenuItemRole(MenuItem* sender) {
    HomeSounds::playClick();
    HomeRoutes::goToHelp();
}

void DDZHomeLayer::onMenuItemShiling(MenuItem* sender) {
    HomeSounds::playClick();
    if (RefPtr<AgePromptLayer> notice = AgePromptLayer::create()) dialogHost().addChild(notice);
}

void DDZHomeLayer::signWithGold(int gold) {
    // addGold returns the new balance, so the label shows the stored total and not the reward:
    // 5000 plus a reward of 1000 reads 6000. The gold is stored even when there is no label to
    // update.
    const int balance = ProfileService::shared().addGold(gold, StoredKeys::kTotalScoreDefaultSignIn);
    if (goldLabel != nullptr) goldLabel->setString(std::to_string(balance));
}
