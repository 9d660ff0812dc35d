/*
 * Answers questions about a table by passing each one to the part of the table that knows: the
 * hand, the felt, the seats, the prompt or the end of the deal. The probe stores nothing but its
 * reference to the table, so a call reports the state of that moment and a value kept by the
 * caller can go stale. The last two methods change the table instead of reading it.
 */
#include "table/TableProbe.h"

#include "engine/widgets/Menu.h"
#include "table/DDZGameLayer.h"

TableProbe::TableProbe(DDZGameLayer& probed) : table(probed) {}

const std::vector<DDZCardSprite*>& TableProbe::getHandSprites() const {
    return table.hand.getHandSprites();
}

const std::vector<DDZCardSprite*>& TableProbe::getSelectedSprites() const {
    return table.hand.getSelectedSprites();
}

float TableProbe::getCardSpacing() const {
    return table.hand.getCardSpacing();
}

Rect TableProbe::getHandArea() const {
    return table.hand.getHandArea();
}

Size TableProbe::getCardSize() const {
    return table.hand.getCardSize();
}

float TableProbe::getRaiseHeight() const {
    return table.hand.getRaiseHeight();
}

bool TableProbe::isTouchEnabled() const {
    return table.hand.isTouchEnabled();
}

const std::vector<DDZCardSprite*>& TableProbe::getPlayedSprites(int seat) const {
    return table.felt.getPlayed(seat);
}

const std::vector<DDZCardSprite*>& TableProbe::getOpenHandSprites(int seat) const {
    return table.felt.getOpenHand(seat);
}

// The seats give null both for a seat that has no mark and for one whose picture could not be
// made.
Sprite* TableProbe::getSeatMark(int seat) const {
    return table.seats.getMark(seat);
}

Sprite* TableProbe::getHumanPassMark() const {
    return table.felt.getHumanPassMark();
}

const TurnMarks& TableProbe::getTurnMarks() const {
    return table.marks;
}

const HandFocus& TableProbe::getFocus() const {
    return table.focus;
}

DDZPortraitSprite* TableProbe::getPortrait(int seat) const {
    return table.seats.getPortrait(seat);
}

// A seat that was never recorded gives the origin, which cannot be told apart from a real anchor
// at (0, 0).
Vec2 TableProbe::getPlayAnchor(int seat) const {
    return table.seats.getPlayAnchor(seat);
}

PlayState TableProbe::getPlayState() const {
    return table.prompt.getPlayState();
}

Menu* TableProbe::getPlayMenu() const {
    return table.prompt.getMenu();
}

Menu* TableProbe::getReadyMenu() const {
    return table.readyMenu;
}

// Covers all three callbacks the prompt keeps, so true does not yet mean that the player has
// buttons to press.
bool TableProbe::hasPendingCallback() const {
    return table.prompt.hasPending();
}

// Both conditions are needed. During the deal animation a callback is pending while the menu is
// still hidden, which gives false; a visible menu with no callback behind it gives false too,
// since nobody waits for the press.
bool TableProbe::isHumanTurn() const {
    const Menu* menu = getPlayMenu();
    return menu && menu->isVisible() && hasPendingCallback();
}

Menu* TableProbe::getToolBarMenu() const {
    return table.toolBarMenu;
}

Sprite* TableProbe::getSettingPanel() const {
    return table.settingPanel;
}

Menu* TableProbe::getSettingMenu() const {
    return table.settingMenu;
}

bool TableProbe::isPanelOpen() const {
    return table.panelOpen;
}

Label* TableProbe::getOwnMultipleLabel() const {
    return table.ownMultipleLabel;
}

Label* TableProbe::getRivalMultipleLabel() const {
    return table.rivalMultipleLabel;
}

Label* TableProbe::getBaseScoreLabel() const {
    return table.baseScoreLabel;
}

bool TableProbe::isResultShown() const {
    return table.endOfDeal.isResultShown();
}

// This asks the settler, not whether the result is on show: the settlement follows a second later,
// so the two can differ in between.
bool TableProbe::isDealSettled() const {
    return table.endOfDeal.getSettler().isSettled();
}

bool TableProbe::hasLeft() const {
    return table.tableExit.hasLeft();
}

const DealOutcome& TableProbe::getOutcome() const {
    return table.endOfDeal.getOutcome();
}

const std::optional<DealSettlement>& TableProbe::getSettlement() const {
    return table.endOfDeal.getSettler().getSettlement();
}

// Enters where the table begins its end of deal, with the caller's outcome in place of the
// match's.
void TableProbe::showResult(const DealOutcome& outcome, const std::vector<DDZPlayer*>& players) {
    table.beginEndOfDeal(outcome, players);
}

void TableProbe::layOutHand(const std::vector<DDZCard*>& cards) {
    table.hand.layOut(cards);
}
