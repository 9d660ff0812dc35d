#pragma once

#include <memory>

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "home/HomeBlossoms.h"
#include "home/HomeFocus.h"
#include "home/SignDelegate.h"
#include "table/GLBaseLayer.h"

class Menu;
class Sprite;
class MenuItem;
enum class KeyCode;

// The home screen: the player's panel with the gold, the four rooms, the settings, sign-in,
// help and age-rating buttons, and the drifting blossoms. Building it refills an empty
// balance and applies the stored settings to the audio engine and the turn loop. The Back key
// asks the host to end the game when no dialog is open (an open dialog takes Back first and
// closes). Keys 1-4 press the room buttons; Tab and the arrow keys move a focus over the rooms,
// sign-in, help and settings (HomeFocus), and Enter presses the focused one. Main thread only.
class DDZHomeLayer : public GLBaseLayer, public SignDelegate {
public:
    // One room: what its button shows and the gold it asks for (its button's tag).
    struct Room {
        const char* name;
        const char* requirement;
        int minimumGold;
        int playMode;  // the PlayMode set on the match driver, as its number
        const char* eventName;
    };
    static const Room kRooms[4];
    static constexpr int kRoomMenuZOrder = 50000;
    // The player's panel covers the foot of the pond: the lily pads float out from under its
    // edge instead of lying on it with their ripples drawn over the wood and the buttons.
    static constexpr int kPlayerPanelZOrder = 1;

    static RefPtr<DDZHomeLayer> create();
    ~DDZHomeLayer() override;
    bool init() override;
    // The window changed size: background, top bar, rooms and pond follow the visible area.
    void relayout(const Size& visibleSize) override;

    // A room button: enters the room whose minimum gold is the sender's tag, or shows the
    // not-enough-gold alert.
    void onMenuItemPlay(MenuItem* sender);
    void onMenuItemSetting(MenuItem* sender);
    void onMenuItemSign(MenuItem* sender);
    // Help.
    void onMenuItemRole(MenuItem* sender);
    // Age rating.
    void onMenuItemShiling(MenuItem* sender);

    // Adds a sign-in reward to the stored gold and to the label.
    void signWithGold(int gold) override;

    Label* getGoldLabel() const { return goldLabel; }
    Menu* getRoomMenu() const { return roomMenu; }
    Menu* getPanelMenu() const { return panelMenu; }
    Menu* getSettingMenu() const { return settingMenu; }
    // The keyboard's focus over the buttons (null before init).
    HomeFocus* getFocus() const { return focus.get(); }
    void onKeyPressed(KeyCode key);

protected:
    DDZHomeLayer() = default;

private:
    void refillGold();
    void applyStoredSettings();
    void listenForBackKey();
    void buildFocus();
    // Presses room button number (0-3) as a tap does.
    void pressRoom(std::size_t number);
    void buildBackground();
    void buildTopBar();
    void buildPlayerPanel();
    void buildRooms();
    RefPtr<MenuItem> makeRoomButton(const Room& room);
    // Where dialogs go: the home scene, above this layer.
    Node& dialogHost();

    void placeBackground();
    void placeTopBar();
    void placeRooms();

    Sprite* background = nullptr;
    Sprite* topBar = nullptr;
    Label* goldLabel = nullptr;
    Menu* roomMenu = nullptr;
    Menu* panelMenu = nullptr;
    Menu* settingMenu = nullptr;
    std::unique_ptr<HomeBlossoms> blossoms;
    std::unique_ptr<HomeFocus> focus;
};
