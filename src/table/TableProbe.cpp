#include "table/TableProbe.h"

#include "engine/widgets/Menu.h"
#include "table/DDZCardSprite.h"
#include "table/DDZGameLayer.h"

TableProbe::TableProbe(DDZGameLayer& probed) : table(probed) {}

const std::vector<DDZCardSprite*>& TableProbe::getHandSprites() const {
    return table.handSprites;
}

const std::vector<DDZCardSprite*>& TableProbe::getSelectedSprites() const {
    return table.selectedSprites;
}

float TableProbe::getCardSpacing() const {
    return table.cardSpacing;
}

Rect TableProbe::getHandArea() const {
    return table.handArea;
}

Size TableProbe::getCardSize() const {
    return table.cardSize;
}

float TableProbe::getRaiseHeight() const {
    return table.raiseHeight;
}

bool TableProbe::isTouchEnabled() const {
    return table.touchEnabled && table.handReady;
}

const std::vector<DDZCardSprite*>& TableProbe::getPlayedSprites(int seat) const {
    return table.getPlayedSprites(seat);
}

const std::vector<DDZCardSprite*>& TableProbe::getOpenHandSprites(int seat) const {
    return table.getOpenHandSprites(seat);
}

Sprite* TableProbe::getSeatMark(int seat) const {
    return table.getSeatMark(seat);
}

DDZPortraitSprite* TableProbe::getPortrait(int seat) const {
    return table.getPortrait(seat);
}

Vec2 TableProbe::getPlayAnchor(int seat) const {
    return table.getPlayAnchor(seat);
}

PlayState TableProbe::getPlayState() const {
    return table.playState;
}

Menu* TableProbe::getPlayMenu() const {
    return table.playMenu;
}

Menu* TableProbe::getReadyMenu() const {
    return table.readyMenu;
}

bool TableProbe::hasPendingCallback() const {
    return table.hasPendingCallback();
}

bool TableProbe::isHumanTurn() const {
    return table.playMenu && table.playMenu->isVisible() && hasPendingCallback();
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
    return table.resultShown;
}

bool TableProbe::isDealSettled() const {
    return table.settler.isSettled();
}

bool TableProbe::hasLeft() const {
    return table.left;
}

const DealOutcome& TableProbe::getOutcome() const {
    return table.dealOutcome;
}

const std::optional<DealSettlement>& TableProbe::getSettlement() const {
    return table.settler.getSettlement();
}

void TableProbe::layOutHand(const std::vector<DDZCard*>& cards) {
    for (DDZCardSprite* sprite : table.handSprites) sprite->removeFromParent();
    table.handSprites.clear();
    table.selectedSprites.clear();
    for (DDZCard* card : cards) {
        RefPtr<DDZCardSprite> sprite = DDZCardSprite::create(card);
        if (!sprite) continue;
        table.handSprites.push_back(sprite.get());
        table.addChild(sprite);
    }
    table.resortWithHandCard();
}
