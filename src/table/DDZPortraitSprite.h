#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "table/NumSprite.h"
#include "table/PortraitPosition.h"

// The portrait of one seat: a frame with the player's head picture, the name below it, a badge
// with the number of cards the seat still holds (hidden until a count is shown) and, on demand,
// a gold display. Children are in the portrait's own space (origin at its bottom-left corner).
// Main thread only.
class DDZPortraitSprite : public Sprite {
public:
    static constexpr const char* kFrameFile = "images/head/head_frame.png";
    static constexpr const char* kCountBadgeFrame = "game_headframe.png";
    static constexpr const char* kCountDigitPrefix = "card_";
    static constexpr const char* kComeInSound = "audio/effect/Player_Come_In.mp3";
    static constexpr const char* kGoldBackgroundFile = "images/navi_bottom/numBg.png";
    static constexpr const char* kGoldIconFile = "images/navi_bottom/moneyIcon.png";
    // The count-up while the cards are dealt: first value after kCountUpFirstDelay seconds, then
    // one more every kCountUpInterval seconds, kCountUpCalls values in all (1 ... 27).
    static constexpr float kCountUpFirstDelay = 0.1f;
    static constexpr float kCountUpInterval = 0.07f;
    static constexpr int kCountUpCalls = 27;

    // A portrait of heroHead (a picture file) and heroName at position; null when the frame
    // picture cannot be loaded. Plays the come-in sound.
    static RefPtr<DDZPortraitSprite> create(const std::string& heroHead, std::string heroName,
                                            PortraitPosition position);

    virtual const std::string& getHeroHead() const { return heroHead; }
    // Setting the head or the name after initialisation does not change what is drawn.
    virtual void setHeroHead(std::string head) { heroHead = std::move(head); }
    virtual const std::string& getHeroName() const { return heroName; }
    virtual void setHeroName(std::string name) { heroName = std::move(name); }
    virtual bool initWithFile(const std::string& head, std::string name, PortraitPosition seat);
    // Builds the frame, head, badge, count and name from the fields; false without the frame.
    bool init() override;

    // Shows the badge with count.
    void showSpokerCount(int count);
    void hideSpokerCount();
    // Counts the badge up from 1 to 27 while the cards are dealt (see the constants above).
    void animateOnCome();
    // One step of the count-up: shows the badge with the next value.
    void updateCount(float dt);
    // Adds a gold display beside the foot of the portrait, on its right; each call adds another
    // (it is never updated).
    void showGold(int gold);

    // The seat the portrait stands at. This hides the node's getPosition(): ask for the place on
    // screen with Node::getPosition().
    PortraitPosition getPosition() const { return position; }
    const std::string& getFrameFile() const { return frameFile; }
    // The badge, its number and the name label (owned by the portrait), or null if their
    // pictures were missing.
    Sprite* getCountBadge() const { return countBadge; }
    NumSprite* getCountNumber() const { return countNumber; }
    Label* getNameLabel() const { return nameLabel; }
    // The value the next count-up step will show.
    int getCountUp() const { return countUp; }

protected:
    DDZPortraitSprite() = default;

private:
    void addHeadPicture();
    void addCountBadge();
    void addNameLabel();

    std::string heroHead;
    std::string heroName;
    PortraitPosition position = PortraitPosition::Left;
    std::string frameFile = kFrameFile;
    Sprite* countBadge = nullptr;
    NumSprite* countNumber = nullptr;
    Label* nameLabel = nullptr;
    int countUp = 1;
};
