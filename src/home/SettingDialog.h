#pragma once

#include <array>
#include <string>

#include "engine/LayerColor.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"
#include "engine/widgets/ControlEvent.h"
#include "home/SettingType.h"

class Control;
class ControlCheckBox;
class ControlSlider;
class Menu;
class MenuItem;
class RichText;

// The modal settings panel: music and effect volumes (acting on the audio engine at once),
// play speed, mute mode, vibration, and the links to the user agreement and privacy policy.
// Volumes and speed are stored when it closes, vibration when its box changes. Opened over
// the home screen and over the table. Back closes it as its close button does. Main thread
// only.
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
    // Stores the volumes and the speed, hands the speed to the turn loop and closes.
    void onMenuItemClose(MenuItem* item);

    float getMusicVolume() const { return musicVolume; }
    float getEffectVolume() const { return effectVolume; }
    float getSpeed() const { return speed; }
    // The parts, for the table's and the tests' use (owned by the dialog), or null.
    Sprite* getPanel() const { return panel; }
    ControlSlider* getSlider(SettingType type) const;
    Menu* getVolumeMenu(SettingType type) const;
    ControlCheckBox* getMuteCheckBox() const { return muteBox; }
    ControlCheckBox* getVibrateCheckBox() const { return vibrateBox; }
    MenuItem* getCloseItem() const { return closeItem; }
    RichText* getLinks() const { return links; }

protected:
    SettingDialog() = default;

private:
    void buildPanel();
    void buildVibrationRow();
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
    MenuItem* closeItem = nullptr;
    RichText* links = nullptr;
    float musicVolume = 1.0f;
    float effectVolume = 1.0f;
    float speed = 0.5f;
};
