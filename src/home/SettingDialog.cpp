/*
 * Builds the settings panel over a dimmed layer and carries its changes to the audio engine, the
 * audio manager and the profile. init lays out the rows in a fixed order, reading the current
 * values on the way, and each control then reports to a handler. The slider values wait in
 * musicVolume, effectVolume and speed until onMenuItemClose saves them. Vibration and computer
 * level reach the profile at once, while the mute switch goes to the audio manager. Controls are
 * kept as raw pointers for later calls, which test them for null because a row may fail to build.
 */
#include "home/SettingDialog.h"

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/actions/ScaleTo.h"
#include "engine/widgets/ControlCheckBox.h"
#include "engine/widgets/ControlSlider.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"
#include "engine/widgets/RichText.h"
#include "home/HomeLinks.h"
#include "home/HomeSounds.h"
#include "home/ModalBackKey.h"
#include "home/ModalTouch.h"
#include "match/DDZPlayerMgr.h"
#include "profile/ProfileService.h"
#include "table/DDZAudioMgr.h"

namespace {

constexpr const char* kFont = "Consolas";
constexpr Color3 kTextColour{118, 55, 34};
constexpr float kTitleFontSize = 28.0f;
constexpr float kSwitchFontSize = 30.0f;
constexpr float kLinkFontSize = 30.0f;
constexpr float kSliderRange = 100.0f;
constexpr std::uint8_t kEnabledProgressOpacity = 255;
constexpr std::uint8_t kMutedProgressOpacity = 128;

// The anchor says which point of the text lands on position: (0, 0.5) is the middle of its left
// edge, (1, 0) its lower right corner. Callers must test the result, which is null when the label
// cannot be made.
RefPtr<Label> makeText(const std::string& text, float size, Vec2 anchor, Vec2 position) {
    RefPtr<Label> label = Label::createWithSystemFont(text, kFont, size);
    if (!label) return nullptr;
    label->setColor(kTextColour);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

// Null when no engine is current; a volume change is then still remembered by the dialog but not
// applied to the sound.
AudioEngine* runningAudio() {
    Engine* engine = Engine::current();
    return engine != nullptr ? &engine->getAudio() : nullptr;
}

// The row number serves as array index, as menu tag and as offset from kSliderTagBase.
// onProgressChanged matches the offsets 0, 1 and 2 for music, effects and speed, so the enum's
// values must keep that order.
int rowOf(SettingType type) {
    return static_cast<int>(type);
}

// Slot 1 is Expert; any other level shares slot 0.
std::size_t levelIndex(PlayerLevel level) {
    return level == PlayerLevel::Expert ? 1 : 0;
}

// The level row sits under the speed row, its boxes in the sliders' column; the switches and
// the links move down to make room for it.
constexpr float kLevelRowY = 145.0f;
constexpr float kLevelTitleX = 80.0f;
constexpr float kSwitchRowY = 70.0f;
constexpr float kLinksY = 20.0f;

}  // namespace

RefPtr<SettingDialog> SettingDialog::create() {
    RefPtr<SettingDialog> dialog(new SettingDialog());
    if (!dialog->init()) return nullptr;
    return dialog;
}

// Fails only without an engine or when the coloured layer cannot be made. If the panel picture is
// missing the rows are skipped, but the layer still claims touches and can be closed by key.
bool SettingDialog::init() {
    Engine* engine = Engine::current();
    if (engine == nullptr) return false;
    const Size visible = engine->getDirector().getVisibleSize();
    if (!initWithColour(Color4(0, 0, 0, 150), visible.width, visible.height)) return false;
    buildPanel();
    if (panel != nullptr) {
        const float height = panel->getContentSize().height;
        initSetting(Vec2(80, height * 2 / 3 + 50), "音乐: ", 0.0f, SettingType::Music);
        initSetting(Vec2(80, height * 2 / 3 - 15), "音效: ", 0.0f, SettingType::Effect);
        initSetting(Vec2(80, height * 2 / 3 - 75), "速度: ", 0.0f, SettingType::Speed);
        // Must follow the speed row, since the level boxes take their places from speedSlider.
        buildLevelRow();
        buildVibrationRow();
        buildMuteRow();
        buildCloseButton();
        buildLinks();
    }
    ModalTouch::claimAllTouches(*this);
    // Back and Enter both go through the close handler, so leaving by key saves the settings just
    // as the close button does.
    ModalBackKey::closeWith(
        *this, [this] { onMenuItemClose(nullptr); }, [this] { onMenuItemClose(nullptr); });
    return true;
}

// Only the panel is moved: the rows are its children and keep their places relative to it.
void SettingDialog::relayout(const Size& visibleSize) {
    if (panel != nullptr) panel->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    LayerColor::relayout(visibleSize);
}

void SettingDialog::buildPanel() {
    RefPtr<Sprite> board = Sprite::createWithSpriteFrameName("settingboard.png");
    if (!board) return;
    const Size visible = getContentSize();
    board->setPosition(visible.width / 2, visible.height / 2);
    board->setScale(0.2f);
    panel = board.get();
    addChild(board, 0, kPanelTag);
    // The board grows from 0.2 to 0.8 in a quarter of a second. The rows are placed in the board's
    // own unscaled coordinates, so the growth does not disturb their layout.
    board->runAction(ScaleTo::create(0.25, 0.8f));
}

// Places a title and, after its measured width, a slider. A title at x 80 that is 70 wide puts the
// slider at 80 + 70 + 80 = 230; a title that fails to build counts as width 0 and the slider is
// still made.
void SettingDialog::initSetting(Vec2 position, const std::string& title, float unused, SettingType type) {
    if (panel == nullptr) return;
    RefPtr<Label> titleLabel = makeText(title, kTitleFontSize, Vec2(0.0f, 0.5f), position);
    const float titleWidth = titleLabel ? titleLabel->getContentSize().width : 0.0f;
    if (titleLabel) panel->addChild(titleLabel);

    RefPtr<ControlSlider> slider = ControlSlider::createWithFrameNames("sliderTrack.png", "sliderProcess.png",
                                                                       "sliderThumb.png", "draglight.png");
    if (!slider) return;
    slider->setMinimumValue(0.0f);
    slider->setMaximumValue(kSliderRange);
    // The tag is how the one change handler tells the three sliders apart.
    slider->setTag(kSliderTagBase + rowOf(type));
    slider->setAnchorPoint(Vec2(0.0f, 0.5f));
    slider->setPosition(position.x + titleWidth + 80, position.y);
    // Over the volume buttons at its ends: the thumb at 0 or 100 shows whole and takes the
    // touches that land on it.
    panel->addChild(slider, 1);

    const ProfileService& profile = ProfileService::shared();
    DDZAudioMgr* audio = DDZAudioMgr::getInstance();
    if (type == SettingType::Speed) {
        addSpeedLabels(*slider, slider->getPosition());
        speed = profile.getShotCardSpeed();
        slider->setValue(speed * kSliderRange);
        speedSlider = slider.get();
    } else {
        const bool music = type == SettingType::Music;
        float& volume = music ? musicVolume : effectVolume;
        volume = music ? profile.getMusicVolume() : profile.getEffectVolume();
        slider->setValue(volume * kSliderRange);
        // Stored before addVolumeButtons runs, because that call ends in applyRowLook, which finds
        // the slider through this array.
        volumeSliders[static_cast<std::size_t>(rowOf(type))] = slider.get();
        addVolumeButtons(*slider, type, music ? audio->getMusicEnable() : audio->getAudioEnable());
    }
    // Registered after the first value, so opening the dialog changes nothing.
    slider->addEventHandler(ControlEvent::ValueChanged, [this](Control* sender, ControlEvent event) {
        onProgressChanged(sender, event);
    });
}

// The left label starts 60 before the slider and the right one, anchored at its right edge, ends
// 60 after it. For a slider at 230 that is 300 wide, they start at 170 and end at 590.
void SettingDialog::addSpeedLabels(ControlSlider& slider, Vec2 position) {
    const float width = slider.getContentSize().width;
    if (RefPtr<Label> slow =
            makeText("慢", kTitleFontSize, Vec2(0.0f, 0.5f), Vec2(position.x - 60, position.y))) {
        panel->addChild(slow);
    }
    if (RefPtr<Label> fast =
            makeText("快", kTitleFontSize, Vec2(1.0f, 0.5f), Vec2(position.x + width + 60, position.y))) {
        panel->addChild(fast);
    }
}

// The mute-volume and full-volume buttons sit at the slider's two ends, their centres the
// slider's width + 40 apart.
void SettingDialog::addVolumeButtons(ControlSlider& slider, SettingType type, bool enabled) {
    RefPtr<MenuItemImage> mute = MenuItemImage::createWithFrameNames(
        "silence.png", "silence.png", "silence3.png", [this](MenuItem* item) { onMenuItemMute(item); });
    RefPtr<MenuItemImage> full = MenuItemImage::createWithFrameNames(
        "unsilence.png", "unsilence.png", "unsilence3.png", [this](MenuItem* item) { onMenuItemVolm(item); });
    RefPtr<Menu> menu = Menu::createWithItems({mute, full});
    float halfWidths = 0.0f;
    for (MenuItem* item : menu->getItems()) {
        // setRowValue reads this tag to find the slider that the pressed button belongs to.
        item->setTag(rowOf(type));
        halfWidths += item->getContentSize().width / 2;
    }
    const Size size = slider.getContentSize();
    // The padding is the gap between the buttons' edges, so their half widths come off the wanted
    // distance between centres. With a 300 wide slider and two 40 wide buttons the padding is 340
    // - 40 = 300, and the centres end up 20 + 300 + 20 = 340 apart.
    menu->alignItemsHorizontallyWithPadding(size.width + 40 - halfWidths);
    menu->setTag(rowOf(type));
    menu->setPosition(slider.getPositionX() + size.width / 2, slider.getPositionY());
    const std::size_t row = static_cast<std::size_t>(rowOf(type));
    volumeMenus[row] = menu.get();
    panel->addChild(menu);
    applyRowLook(rowOf(type), enabled);
}

// Enables or greys one volume row, buttons and slider together, skipping a part that was not
// built. The row indexes both arrays, so it has to be Music or Effect, never Speed.
void SettingDialog::applyRowLook(int row, bool enabled) {
    const std::size_t index = static_cast<std::size_t>(row);
    if (Menu* menu = volumeMenus[index]) {
        for (MenuItem* item : menu->getItems()) item->setEnabled(enabled);
    }
    if (ControlSlider* slider = volumeSliders[index]) {
        slider->setEnabled(enabled);
        slider->getProgressSprite()->setOpacity(enabled ? kEnabledProgressOpacity : kMutedProgressOpacity);
    }
}

void SettingDialog::buildVibrationRow() {
    RefPtr<Label> label = makeText("关闭震动", kSwitchFontSize, Vec2(0.0f, 0.0f), Vec2(100, kSwitchRowY));
    if (!label) return;
    // The box follows the label's measured width: a label 120 wide ends at 220 and the box starts
    // at 230.
    const float right = 100 + label->getContentSize().width;
    panel->addChild(label);
    RefPtr<ControlCheckBox> box =
        ControlCheckBox::createWithFrameNames("setting_unselected.png", "setting_selected.png");
    if (!box) return;
    box->setAnchorPoint(Vec2(0.0f, 0.0f));
    box->setPosition(right + 10, kSwitchRowY);
    // The label says "turn vibration off", so the tick is the opposite of the manager's flag:
    // vibration enabled shows an empty box.
    box->setChecked(!DDZAudioMgr::getInstance()->getVibrateEnable());
    box->addEventHandler(ControlEvent::ValueChanged, [this](Control* sender, ControlEvent event) {
        onVibraCheckBoxSelected(sender, event);
    });
    vibrateBox = box.get();
    panel->addChild(box);
}

// "电脑水平: " then two boxes with their labels, 普通 and 高手, exactly one of them ticked.
void SettingDialog::buildLevelRow() {
    computerLevel = ProfileService::shared().getComputerLevel();
    RefPtr<Label> title =
        makeText("电脑水平: ", kTitleFontSize, Vec2(0.0f, 0.5f), Vec2(kLevelTitleX, kLevelRowY));
    if (!title) return;
    const float titleEnd = kLevelTitleX + title->getContentSize().width;
    panel->addChild(title);
    // The first box under the speed slider's start, the second under its middle.
    const float first = speedSlider ? speedSlider->getPositionX() : titleEnd + 20;
    // With the slider at 230 and 300 wide, the boxes start at 230 and 380. Without a slider, the
    // first box follows the title and the second starts 150 after it.
    const float second = speedSlider ? first + speedSlider->getContentSize().width / 2 : first + 150;
    addLevelChoice(PlayerLevel::Classic, "普通", first, kLevelRowY);
    addLevelChoice(PlayerLevel::Expert, "高手", second, kLevelRowY);
    // Runs once both boxes have been tried, so the stored level decides both ticks together.
    showComputerLevel();
}

// Adds one box with its label 10 to its right. The box is recorded under its level so that the
// handler shared by both boxes can recognise the sender by pointer; it stays usable if the label
// fails.
void SettingDialog::addLevelChoice(PlayerLevel level, const std::string& text, float x, float y) {
    RefPtr<ControlCheckBox> box =
        ControlCheckBox::createWithFrameNames("setting_unselected.png", "setting_selected.png");
    if (!box) return;
    box->setAnchorPoint(Vec2(0.0f, 0.5f));
    box->setPosition(x, y);
    box->addEventHandler(ControlEvent::ValueChanged, [this](Control* sender, ControlEvent event) {
        onLevelCheckBoxSelected(sender, event);
    });
    const float labelX = x + box->getContentSize().width + 10;
    levelBoxes[levelIndex(level)] = box.get();
    panel->addChild(box);
    if (RefPtr<Label> label = makeText(text, kTitleFontSize, Vec2(0.0f, 0.5f), Vec2(labelX, y))) {
        panel->addChild(label);
    }
}

void SettingDialog::showComputerLevel() {
    for (PlayerLevel level : {PlayerLevel::Classic, PlayerLevel::Expert}) {
        if (ControlCheckBox* box = levelBoxes[levelIndex(level)]) box->setChecked(level == computerLevel);
    }
}

// Laid out from the right, unlike the vibration row. On a 700 wide panel a 40 wide box spans 560
// to 600, and the label ends at 550.
void SettingDialog::buildMuteRow() {
    const float width = panel->getContentSize().width;
    RefPtr<ControlCheckBox> box =
        ControlCheckBox::createWithFrameNames("setting_unselected.png", "setting_selected.png");
    if (!box) return;
    box->setAnchorPoint(Vec2(1.0f, 0.0f));
    box->setPosition(width - 100, kSwitchRowY);
    box->setChecked(DDZAudioMgr::getInstance()->getMuteEnable());
    box->addEventHandler(ControlEvent::ValueChanged, [this](Control* sender, ControlEvent event) {
        onMuteCheckBoxSelected(sender, event);
    });
    const float left = width - 100 - box->getContentSize().width;
    muteBox = box.get();
    panel->addChild(box);
    if (RefPtr<Label> label =
            makeText("静音模式", kSwitchFontSize, Vec2(1.0f, 0.0f), Vec2(left - 10, kSwitchRowY))) {
        panel->addChild(label);
    }
}

void SettingDialog::buildCloseButton() {
    RefPtr<MenuItemImage> close = MenuItemImage::createWithFrameNames(
        "setting_close.png", "setting_closelight.png", "", [this](MenuItem* item) { onMenuItemClose(item); });
    if (!close) return;
    const Size board = panel->getContentSize();
    const Size item = close->getContentSize();
    RefPtr<Menu> menu = Menu::createWithItems({close});
    // The menu's position is the button's centre, so half its size is taken off to sit it flush in
    // the top right corner: a 60 by 60 button on a 700 by 500 board is centred at (670, 470).
    menu->setPosition(board.width - item.width / 2, board.height - item.height / 2);
    closeItem = close.get();
    panel->addChild(menu);
}

void SettingDialog::buildLinks() {
    RefPtr<RichText> text = RichText::create();
    text->addLinkRun("《用户协议》", kTextColour, kFont, kLinkFontSize, HomeLinks::getAgreementUrl());
    text->addLinkRun("《隐私政策》", kTextColour, kFont, kLinkFontSize, HomeLinks::getPrivacyUrl());
    // The handler captures nothing from the dialog; the address of the tapped run arrives as its
    // argument.
    text->setLinkHandler([](const std::string& url) { HomeLinks::open(url); });
    text->setAnchorPoint(Vec2(0.5f, 0.0f));
    text->setPosition(panel->getContentSize().width / 2, kLinksY);
    links = text.get();
    panel->addChild(text);
}

ControlSlider* SettingDialog::getSlider(SettingType type) const {
    // The speed slider is kept in its own member, outside the array of volume sliders.
    if (type == SettingType::Speed) return speedSlider;
    return volumeSliders[static_cast<std::size_t>(rowOf(type))];
}

ControlCheckBox* SettingDialog::getLevelCheckBox(PlayerLevel level) const {
    return levelBoxes[levelIndex(level)];
}

Menu* SettingDialog::getVolumeMenu(SettingType type) const {
    // The speed row has text labels at its ends in place of buttons.
    if (type == SettingType::Speed) return nullptr;
    return volumeMenus[static_cast<std::size_t>(rowOf(type))];
}

// Turns the slider's 0 to 100 into a fraction and keeps it for the close handler. The two volumes
// also go to the running audio engine, so a change is heard while the dialog is open; the speed is
// only remembered until the dialog closes.
void SettingDialog::onProgressChanged(Control* slider, ControlEvent event) {
    auto* source = dynamic_cast<ControlSlider*>(slider);
    if (source == nullptr) return;
    const float value = source->getValue() / kSliderRange;
    AudioEngine* audio = runningAudio();
    switch (source->getTag()) {
        case kSliderTagBase + 0:
            musicVolume = value;
            if (audio != nullptr) audio->setBackgroundMusicVolume(value);
            break;
        case kSliderTagBase + 1:
            effectVolume = value;
            if (audio != nullptr) audio->setEffectsVolume(value);
            break;
        case kSliderTagBase + 2:
            speed = value;
            break;
        default:
            break;
    }
}

// Takes value in slider units and moves the slider, leaving the rest to its change handler: full
// volume on the music row sets 100, which onProgressChanged turns into a musicVolume of 1.0. The
// click sounds before the checks, so it is heard even without an item.
void SettingDialog::setRowValue(MenuItem* item, float value) {
    HomeSounds::playClick();
    if (item == nullptr) return;
    const int row = item->getTag();
    // Keeps any other tag from being used as an index into volumeSliders.
    if (row != rowOf(SettingType::Music) && row != rowOf(SettingType::Effect)) return;
    if (ControlSlider* slider = volumeSliders[static_cast<std::size_t>(row)]) slider->setValue(value);
}

void SettingDialog::onMenuItemMute(MenuItem* item) {
    setRowValue(item, 0.0f);
}

void SettingDialog::onMenuItemVolm(MenuItem* item) {
    setRowValue(item, kSliderRange);
}

// Switches music and effects together and greys or restores both rows. musicVolume and
// effectVolume are left as they were, so unmuting brings the rows back with the same slider
// positions.
void SettingDialog::onMuteCheckBoxSelected(Control* box, ControlEvent event) {
    auto* checkBox = dynamic_cast<ControlCheckBox*>(box);
    if (checkBox == nullptr) return;
    const bool muted = checkBox->isChecked();
    DDZAudioMgr* audio = DDZAudioMgr::getInstance();
    audio->setMuteEnable(muted);
    audio->setAudioEnable(!muted);
    audio->setMusicEnable(!muted);
    applyRowLook(rowOf(SettingType::Music), !muted);
    applyRowLook(rowOf(SettingType::Effect), !muted);
}

void SettingDialog::onVibraCheckBoxSelected(Control* box, ControlEvent event) {
    auto* checkBox = dynamic_cast<ControlCheckBox*>(box);
    if (checkBox == nullptr) return;
    // A tick means vibration off, so the value is inverted once here and the same result goes to
    // the manager and the profile.
    const bool vibrate = !checkBox->isChecked();
    DDZAudioMgr::getInstance()->setVibrateEnable(vibrate);
    ProfileService::shared().setVibrateEnabled(vibrate);
}

void SettingDialog::onLevelCheckBoxSelected(Control* box, ControlEvent event) {
    const PlayerLevel chosen =
        box == levelBoxes[levelIndex(PlayerLevel::Expert)] ? PlayerLevel::Expert : PlayerLevel::Classic;
    // A sender that is not the expert box was taken for Classic above; this check turns away one
    // that is neither box, so a stray event cannot change the level.
    if (box != levelBoxes[levelIndex(chosen)]) return;
    computerLevel = chosen;
    // Sets both ticks again from the chosen level. This also restores the tick when the player
    // taps the box that was already selected, so the pair cannot end up with none.
    showComputerLevel();
    ProfileService::shared().setComputerLevel(chosen);
}

// The single way out for the close button, Back and Enter. It copies the held slider values to the
// profile and flushes only after all three are set, so one flush covers them.
void SettingDialog::onMenuItemClose(MenuItem* item) {
    HomeSounds::playClick();
    ProfileService& profile = ProfileService::shared();
    profile.setMusicVolume(musicVolume);
    profile.setEffectVolume(effectVolume);
    profile.setShotCardSpeed(speed);
    profile.flush();
    // The player manager gets the new speed directly, in addition to the profile.
    DDZPlayerMgr::getInstance()->setShotCardSpeed(speed);
    // Comes last because removal may release the dialog, and the lines above still read its
    // members.
    removeFromParent();
}
