#pragma once

#include <array>
#include <string>

#include "engine/LayerColor.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"
#include "engine/widgets/ControlEvent.h"
#include "home/SettingType.h"
#include "players/PlayerLevel.h"

class Control;
class ControlCheckBox;
class ControlSlider;
class Menu;
class MenuItem;
class RichText;

// The modal settings panel: music and effect volumes (acting on the audio engine at once),
// play speed, the computer seats' level, mute mode, vibration, and the links to the user
// agreement and privacy policy. Volumes and speed are stored when it closes, vibration and the
// level when their boxes change (the level takes effect from the next deal). Opened over the
// home screen and over the table. Back closes it as its close button does. Main thread only.
class SettingDialog : public LayerColor {
public:
    static constexpr int kPanelTag = 1000;
    static constexpr int kSliderTagBase = 1999;

    static RefPtr<SettingDialog> create();
    bool init() override;
    // The window changed size: the dim covers the new visible area, the panel stays in the middle.
    void relayout(const Size& visibleSize) override;

    // Builds one slider row at position (panel coordinates) with its title; the float is unused.
    void initSetting(Vec2 position, const std::string& title, float unused, SettingType type);

    void onProgressChanged(Control* slider, ControlEvent event);
    // The row's slider to 0 / to 100 (the item's tag is the row's type).
    void onMenuItemMute(MenuItem* item);
    void onMenuItemVolm(MenuItem* item);
    // Mute mode on when ticked: effects and music off, the volume rows disabled and greyed.
    void onMuteCheckBoxSelected(Control* box, ControlEvent event);
    // Vibration off when ticked; stored at once.
    void onVibraCheckBoxSelected(Control* box, ControlEvent event);
    // One of the level row's two boxes was tapped: its level is chosen (a chosen box stays
    // ticked), the other box unticked, and the level stored at once.
    void onLevelCheckBoxSelected(Control* box, ControlEvent event);
    // Stores the volumes and the speed, hands the speed to the turn loop and closes.
    void onMenuItemClose(MenuItem* item);

    float getMusicVolume() const { return musicVolume; }
    float getEffectVolume() const { return effectVolume; }
    float getSpeed() const { return speed; }
    PlayerLevel getComputerLevel() const { return computerLevel; }
    // The parts, for the table's and the tests' use (owned by the dialog), or null.
    Sprite* getPanel() const { return panel; }
    ControlSlider* getSlider(SettingType type) const;
    Menu* getVolumeMenu(SettingType type) const;
    ControlCheckBox* getMuteCheckBox() const { return muteBox; }
    ControlCheckBox* getVibrateCheckBox() const { return vibrateBox; }
    // The level row's box for `level` (普通 classic, 高手 expert), or null.
    ControlCheckBox* getLevelCheckBox(PlayerLevel level) const;
    MenuItem* getCloseItem() const { return closeItem; }
    RichText* getLinks() const { return links; }

protected:
    SettingDialog() = default;

private:
    void buildPanel();
    void buildVibrationRow();
    void buildLevelRow();
    // Adds one choice of the level row: its box from x, then its label.
    void addLevelChoice(PlayerLevel level, const std::string& text, float x, float y);
    void showComputerLevel();
    void buildMuteRow();
    void buildCloseButton();
    void buildLinks();
    void addSpeedLabels(ControlSlider& slider, Vec2 position);
    void addVolumeButtons(ControlSlider& slider, SettingType type, bool enabled);
    void applyRowLook(int row, bool enabled);
    void setRowValue(MenuItem* item, float value);

    std::array<Menu*, 2> volumeMenus{};
    std::array<ControlSlider*, 2> volumeSliders{};
    ControlSlider* speedSlider = nullptr;
    Sprite* panel = nullptr;
    ControlCheckBox* muteBox = nullptr;
    ControlCheckBox* vibrateBox = nullptr;
    // By level: classic, expert.
    std::array<ControlCheckBox*, 2> levelBoxes{};
    MenuItem* closeItem = nullptr;
    RichText* links = nullptr;
    float musicVolume = 1.0f;
    float effectVolume = 1.0f;
    float speed = 0.5f;
    PlayerLevel computerLevel = PlayerLevel::Classic;
};
