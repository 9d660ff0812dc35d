#pragma once

#include <optional>
#include <vector>

#include "engine/Rect.h"
#include "engine/Size.h"
#include "engine/Vec2.h"
#include "match/DealSettlement.h"
#include "table/PlayState.h"

class DDZCard;
class DDZCardSprite;
class DDZGameLayer;
class DDZPlayer;
class DDZPortraitSprite;
class HandFocus;
class TurnMarks;
struct DealOutcome;
class Label;
class Menu;
class Sprite;

// The one window onto a table for tests, tools and the autoplay demo: what the table shows and
// waits for, read without reaching into how the table is put together, and the few actions that
// set a position up directly. The table's buttons and handlers are called on the table itself.
// Borrows the table, which must outlive the probe. Main thread.
class TableProbe {
public:
    explicit TableProbe(DDZGameLayer& table);

    // ---- The human hand
    // The hand's sprites, index 0 the rightmost card.
    const std::vector<DDZCardSprite*>& getHandSprites() const;
    // The raised cards, in the order they were raised.
    const std::vector<DDZCardSprite*>& getSelectedSprites() const;
    float getCardSpacing() const;
    Rect getHandArea() const;
    Size getCardSize() const;
    float getRaiseHeight() const;
    // True once the hand is dealt and takes touches.
    bool isTouchEnabled() const;
    // The keyboard's focus over the hand.
    const HandFocus& getFocus() const;

    // ---- The seats and the felt (seats numbered as PlayerPosition)
    const std::vector<DDZCardSprite*>& getPlayedSprites(int seat) const;
    // The open hands laid out at the end of a deal.
    const std::vector<DDZCardSprite*>& getOpenHandSprites(int seat) const;
    // The seat's ready mark, which is its pass mark during a deal; null for the human seat.
    Sprite* getSeatMark(int seat) const;
    DDZPortraitSprite* getPortrait(int seat) const;
    Vec2 getPlayAnchor(int seat) const;
    // The human seat's pass mark, or null before its first pass.
    Sprite* getHumanPassMark() const;
    // Whose turn it is, who led the deal, and the finishing places.
    const TurnMarks& getTurnMarks() const;

    // ---- The turn
    PlayState getPlayState() const;
    Menu* getPlayMenu() const;
    Menu* getReadyMenu() const;
    // True while the game thread waits for the player (a lead, a follow, or the deal animation).
    bool hasPendingCallback() const;
    // True while the play buttons are up and the game thread waits for them.
    bool isHumanTurn() const;

    // ---- The tool bar
    Menu* getToolBarMenu() const;
    Sprite* getSettingPanel() const;
    Menu* getSettingMenu() const;
    bool isPanelOpen() const;
    Label* getOwnMultipleLabel() const;
    Label* getRivalMultipleLabel() const;
    Label* getBaseScoreLabel() const;

    // ---- The end of the deal and leaving
    bool isResultShown() const;
    // The deal's result has gone into the stored balance.
    bool isDealSettled() const;
    bool hasLeft() const;
    // The table's copy of the deal's outcome, taken when the result was shown.
    const DealOutcome& getOutcome() const;
    // What the deal settled into the gold; empty until it is settled.
    const std::optional<DealSettlement>& getSettlement() const;

    // ---- Setting a position up
    // Shows the end of a deal with outcome, as showResult does with the match's: the open hands
    // of players, the sound, and a second later the settlement and the dialog.
    void showResult(const DealOutcome& outcome, const std::vector<DDZPlayer*>& players = {});
    // Replaces the hand with sprites of cards laid out at once (no deal animation, nothing
    // raised); the hand then takes touches.
    void layOutHand(const std::vector<DDZCard*>& cards);

private:
    DDZGameLayer& table;
};
