#include "table/DDZGameLayer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/Engine.h"
#include "engine/KeyCode.h"
#include "engine/KeyListener.h"
#include "engine/Label.h"
#include "engine/TouchListener.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/AdPoly.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayer.h"
#include "match/DDZPlayerMgr.h"
#include "match/GradeManager.h"
#include "players/DDZUserPlayer.h"
#include "players/PlayerSeats.h"
#include "profile/ProfileService.h"
#include "profile/StoredKeys.h"
#include "table/DDZAudioMgr.h"
#include "table/DDZCardSprite.h"
#include "table/DDZGameScene.h"
#include "table/DDZPlayAnimations.h"
#include "table/DDZPortraitSprite.h"
#include "table/DDZSeatLayout.h"
#include "table/DDZTableBackground.h"
#include "table/DDZTableToolBar.h"
#include "table/DDZWinCounter.h"
#include "table/HandFanLayout.h"
#include "table/ResultDialog.h"
#include "table/TableRoutes.h"

namespace {

// Result dialogs shown since launch.
int s_game_num = 0;

const std::vector<DDZCardSprite*> kNoSprites;

void playEffect(const char* file) {
    DDZAudioMgr::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// The seat number of a player, the key of every per-seat map.
int seatOf(const DDZPlayer* player) {
    return static_cast<int>(player->getPlayerPosition());
}

Scheduler* currentScheduler() {
    Engine* engine = Engine::current();
    return engine ? &engine->getScheduler() : nullptr;
}

}  // namespace

RefPtr<DDZGameLayer> DDZGameLayer::create() {
    RefPtr<DDZGameLayer> layer(new DDZGameLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

DDZGameLayer::DDZGameLayer() : link(std::make_shared<DDZTableLink>()) {
    link->layer = this;
    mainCall = std::make_unique<DDZMainThreadCall>(currentScheduler(), link);
    handSprites.reserve(27);
    AdPoly::getInstance()->loadInterAd();
}

DDZGameLayer::~DDZGameLayer() {
    // A table torn down without being left (the engine shut down) still stops its deal and lets
    // a waiting human seat go; a table that was left has done both already. A newer table that
    // registered since owns the judge's deal, which is not this table's to stop.
    if (!left) {
        left = true;
        link->left.request_stop();
        if (DDZPlayerMgr::getInstance()->getMutual() == this) {
            settleUnsettledDeal();
            DDZJudge::getInstance()->clean();
        }
        releasePendingCallbacks();
    }
    link->layer = nullptr;
}

bool DDZGameLayer::init() {
    if (!GLBaseLayer::init()) return false;
    registerTouchOneByOne();

    DDZPlayerMgr* seats = DDZPlayerMgr::getInstance();
    if (!seats->isInitialized()) PlayerSeats::installOn(*seats);
    DDZJudge* judge = DDZJudge::getInstance();
    judge->prepare();
    judge->setMutual(this);
    judge->setPlayMethod(PlayMethod::Standard);

    initBackground();
    initHeadPortrait();
    initReady();
    initMenuOnShotCard();
    initToolBarSetting();
    registerBackKey();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Building

void DDZGameLayer::initBackground() {
    DDZTableBackground::addTo(*this, visibleSize, DDZJudge::getInstance()->getPlayMode());
}

void DDZGameLayer::initHeadPortrait() {
    struct Face {
        PlayerPosition seat;
        PortraitPosition position;
        const char* head;
        const char* name;
        DDZPortraitSprite** portrait;
        Sprite** mark;
        Vec2* playAnchor;
    };
    const Face faces[] = {
        {PlayerPosition::Left, PortraitPosition::Left, "images/head/head_m_2.png", "猛张飞", &portraitLeft,
         &readyIconLeft, &playAnchorLeft},
        {PlayerPosition::Right, PortraitPosition::Right, "images/head/head_w_1.png", "么么哒", &portraitRight,
         &readyIconRight, &playAnchorRight},
        {PlayerPosition::Top, PortraitPosition::Top, "images/head/head_w_2.png", "小叶子", &portraitTop,
         &readyIconTop, &playAnchorTop},
        {PlayerPosition::Bottom, PortraitPosition::Bottom, "images/head/head_m_1.png", "小诸葛",
         &portraitBottom, nullptr, &playAnchorBottom},
    };
    for (const Face& face : faces) {
        RefPtr<DDZPortraitSprite> portrait = DDZPortraitSprite::create(face.head, face.name, face.position);
        if (!portrait) continue;
        if (face.seat == PlayerPosition::Bottom) {
            portrait->showGold(ProfileService::shared().getGold(StoredKeys::kTotalScoreDefaultTablePortrait));
            portrait->hideSpokerCount();
        }
        *face.portrait = portrait.get();
        portraitBySeat[static_cast<int>(face.seat)] = portrait.get();
        addChild(portrait);
    }
    // Every portrait shares the frame texture, so the left one gives the size of all.
    const Size portraitSize = portraitLeft ? portraitLeft->getContentSize() : Size();
    for (const Face& face : faces) {
        const int seat = static_cast<int>(face.seat);
        const DDZSeatLayout::Seat place = DDZSeatLayout::getSeat(seat, visibleSize, portraitSize);
        if (DDZPortraitSprite* portrait = *face.portrait) {
            portrait->setAnchorPoint(place.portraitAnchor);
            portrait->setPosition(place.portraitPosition);
        }
        *face.playAnchor = place.playAnchor;
        if (!place.hasMark || !face.mark) continue;
        RefPtr<Sprite> mark = Sprite::createWithSpriteFrameName(kReadyMarkFrame);
        if (!mark) continue;
        mark->setScale(0.8f);
        mark->setAnchorPoint(place.markAnchor);
        mark->setPosition(place.markPosition);
        addChild(mark);
        *face.mark = mark.get();
        readyIconBySeat[seat] = mark.get();
    }
    handArea = Rect(5.0f, 5.0f, visibleSize.width - 10.0f, 174.0f);
}

void DDZGameLayer::initReady() {
    RefPtr<MenuItemImage> ready = MenuItemImage::createWithFrameNames(
        "game_start.png", "game_startdark.png", "", [this](MenuItem* item) { onMenuItemReady(item); });
    RefPtr<Menu> menu = Menu::create();
    if (ready) {
        ready->setScale(0.8f);
        menu->addItem(ready);
    }
    menu->setPosition(visibleSize.width * 0.5f, visibleSize.height * 0.5f - 35.0f);
    readyMenu = menu.get();
    addChild(menu);
}

void DDZGameLayer::initMenuOnShotCard() {
    struct Item {
        int tag;
        const char* normal;
        const char* pressed;
        void (DDZGameLayer::*handler)(MenuItem*);
        bool enabled;
    };
    const Item items[] = {
        {kPassItemTag, "game_pass.png", "game_passdark.png", &DDZGameLayer::onShotCardMenuItemPass, false},
        {kHintItemTag, "game_helper.png", "game_helperdark.png", &DDZGameLayer::onShotCardMenuItemPrompt,
         true},
        {kPlayItemTag, "game_throw.png", "game_throwdark.png", &DDZGameLayer::onShotCardMenuItemShot, false},
    };
    RefPtr<Menu> menu = Menu::create();
    float passWidth = 0.0f;
    for (const Item& entry : items) {
        auto handler = entry.handler;
        RefPtr<MenuItemImage> item = MenuItemImage::createWithFrameNames(
            entry.normal, entry.pressed, entry.pressed,
            [this, handler](MenuItem* sender) { (this->*handler)(sender); });
        if (!item) continue;
        item->setTag(entry.tag);
        item->setEnabled(entry.enabled);
        if (entry.tag == kPassItemTag) passWidth = item->getContentSize().width;
        menu->addItem(item);
    }
    menu->alignItemsHorizontallyWithPadding(20.0f);
    menu->setPosition(visibleSize.width * 0.5f + 20.0f, passWidth / 3.0f + 116.0f + 10.0f);
    menu->setVisible(false);
    playMenu = menu.get();
    addChild(menu);
}

void DDZGameLayer::initToolBarSetting() {
    DDZTableToolBar::Handlers handlers;
    handlers.popup = [this](MenuItem* item) { onMenuItemPopup(item); };
    handlers.quit = [this](MenuItem* item) { onToolBarMenuItemGoBack(item); };
    handlers.setting = [this](MenuItem* item) { onMenuItemSetting(item); };
    const DDZTableToolBar::Parts parts =
        DDZTableToolBar::addTo(*this, visibleSize, GradeManager::getBasisScore(), handlers);
    toolBarMenu = parts.menu;
    settingPanel = parts.panel;
    settingMenu = parts.panelMenu;
    ownMultipleLabel = parts.ownMultiple;
    rivalMultipleLabel = parts.rivalMultiple;
    baseScoreLabel = parts.baseScore;
}

void DDZGameLayer::registerTouchOneByOne() {
    RefPtr<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const Touch& touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](const Touch& touch) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](const Touch& touch) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](const Touch&) { clearAllTints(); };
    addTouchListener(listener);
}

void DDZGameLayer::registerBackKey() {
    RefPtr<KeyListener> keys = KeyListener::create();
    keys->onKeyReleased = [this](KeyCode key) { onKeyReleased(key); };
    addKeyListener(keys);
}

// ---------------------------------------------------------------------------------------------
// The hand

void DDZGameLayer::resortWithHandCard() {
    const int count = static_cast<int>(handSprites.size());
    cardSpacing = HandFanLayout::getSpacing(handArea, count, cardSize.width);
    for (int i = 0; i < count; ++i) {
        DDZCardSprite* sprite = handSprites[i];
        sprite->setPosition(HandFanLayout::getCardPosition(handArea, visibleSize.width, cardSize.width,
                                                           sprite->getContentSize().height, cardSpacing, i,
                                                           count));
    }
}

void DDZGameLayer::animateWithHandCard(float dt) {
    const int count = static_cast<int>(handSprites.size());
    if (dealProgress > count) {
        touchEnabled = true;
        handReady = true;
        // Called once: the waiting seat must not hear the same answer twice.
        if (auto done = std::exchange(onDealDone, nullptr)) done();
        return;
    }
    for (int i = 0; i < dealProgress; ++i) {
        DDZCardSprite* sprite = handSprites[i];
        sprite->setVisible(true);
        sprite->setPosition(HandFanLayout::getCardPosition(handArea, visibleSize.width, cardSize.width,
                                                           sprite->getContentSize().height, cardSpacing, i,
                                                           dealProgress));
    }
    ++dealProgress;
}

size_t DDZGameLayer::getTouchInHandCard(Vec2 point) const {
    for (size_t i = 0; i < handSprites.size(); ++i) {
        const DDZCardSprite* sprite = handSprites[i];
        if (!sprite->getBoundingBox().containsPoint(point)) continue;
        const Vec2 at = sprite->getPosition();
        const float top = at.y + cardSize.height * 0.5f;
        const bool onRaisedStrip = sprite->getAHead() && point.y >= top - raiseHeight && point.y <= top;
        const float leftEdge = at.x - cardSize.width * 0.5f;
        const float visibleWidth = i == 0 ? cardSize.width : cardSpacing;
        const bool onVisibleStrip = point.x >= leftEdge && point.x <= leftEdge + visibleWidth;
        if (onRaisedStrip || onVisibleStrip) return i;
    }
    return handSprites.size();
}

void DDZGameLayer::selectHandCard(DDZCardSprite* sprite) {
    const bool raised = sprite->getAHead();
    if (raised) {
        auto found = std::find(selectedSprites.begin(), selectedSprites.end(), sprite);
        if (found != selectedSprites.end()) selectedSprites.erase(found);
    } else {
        selectedSprites.push_back(sprite);
    }
    updatePlayItem();
    sprite->setPositionY(sprite->getPositionY() + (raised ? -raiseHeight : raiseHeight));
    sprite->setAHead(!raised);
}

bool DDZGameLayer::onTouchBegan(const Touch& touch) {
    if (!touchEnabled || !handReady || left) return false;
    return handArea.containsPoint(convertToNodeSpace(touch.getLocation()));
}

void DDZGameLayer::onTouchMoved(const Touch& touch) {
    const float start = convertToNodeSpace(touch.getStartLocation()).x;
    const float previous = convertToNodeSpace(touch.getPreviousLocation()).x;
    const Vec2 point = convertToNodeSpace(touch.getLocation());
    if (!handArea.containsPoint(point)) return;
    const size_t index = getTouchInHandCard(point);
    if (index >= handSprites.size()) return;
    handSprites[index]->setSelected(true);
    if (point.x >= start && point.x < previous) {
        // Right of the start and moving back left: untint it and every card to its right.
        for (size_t i = 0; i <= index; ++i) handSprites[i]->setSelected(false);
    } else if (point.x <= start && point.x > previous) {
        // Left of the start and moving back right: untint it and every card to its left.
        for (size_t i = index; i < handSprites.size(); ++i) handSprites[i]->setSelected(false);
    }
}

void DDZGameLayer::onTouchEnded(const Touch& touch) {
    const Vec2 a = convertToNodeSpace(touch.getStartLocation());
    const Vec2 b = convertToNodeSpace(touch.getLocation());
    if (!handArea.containsPoint(a) || !handArea.containsPoint(b)) {
        clearAllTints();
        return;
    }
    const size_t underA = getTouchInHandCard(a);
    const size_t underB = getTouchInHandCard(b);
    // A slide that ends in the hand area but off the cards (above them, or beside a short hand)
    // selects nothing; the tint it left must not stay behind as if cards were chosen.
    if (underA >= handSprites.size() || underB >= handSprites.size()) {
        clearAllTints();
        return;
    }
    const size_t first = a.x > b.x ? underA : underB;
    const size_t last = a.x > b.x ? underB : underA;
    // Copied, because raising a card changes selectedSprites, not handSprites.
    for (size_t i = first; i <= last && i < handSprites.size(); ++i) {
        handSprites[i]->setSelected(false);
        selectHandCard(handSprites[i]);
    }
    playEffect(kCardClickSound);
}

void DDZGameLayer::clearAllTints() {
    for (DDZCardSprite* sprite : handSprites) sprite->setSelected(false);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void DDZGameLayer::onMenuItemReady(MenuItem* sender) {
    if (left) return;
    if (readyMenu) readyMenu->removeAllChildren();
    for (auto& [seat, mark] : readyIconBySeat)
        if (mark) mark->setVisible(false);
    // The human seat waits on this deal's own token, taken here on the main thread, so a stopped
    // deal's seat never reads the seats' token while the next table renews it.
    DDZPlayerMgr* seats = DDZPlayerMgr::getInstance();
    if (auto* human = dynamic_cast<DDZUserPlayer*>(seats->getUserPlayer()))
        human->setTurnStopToken(seats->getStopToken());
    DDZJudge::getInstance()->run();
    for (auto& [seat, portrait] : portraitBySeat)
        if (portrait && portrait->getPosition() != PortraitPosition::Bottom) portrait->animateOnCome();
}

DDZPlayer* DDZGameLayer::getMenuPlayer() const {
    return playMenu ? static_cast<DDZPlayer*>(playMenu->getUserData()) : nullptr;
}

void DDZGameLayer::onShotCardMenuItemPass(MenuItem* sender) {
    if (playMenu) playMenu->setVisible(false);
    if (auto answer = std::exchange(onFollowDone, nullptr)) {
        std::vector<DDZCard*> none;
        answer(false, none);
    }
    if (DDZPlayer* player = getMenuPlayer())
        DDZAudioMgr::getInstance()->playEffectWithCardType(CardComboType::Pass, 0, player->getPlayerSex());
    lowerSelectedCards();
}

void DDZGameLayer::onShotCardMenuItemPrompt(MenuItem* sender) {
    DDZPlayer* player = getMenuPlayer();
    if (!player) return;
    std::vector<DDZCard*> hint;
    if (!player->followCardOwnPeek(hint)) {
        onShotCardMenuItemPass(sender);
        return;
    }
    lowerSelectedCards();
    for (DDZCard* card : hint) {
        auto found = std::find_if(handSprites.begin(), handSprites.end(),
                                  [card](DDZCardSprite* sprite) { return sprite->getCard() == card; });
        if (found != handSprites.end() && !(*found)->getAHead()) raiseCard(*found);
    }
    updatePlayItem();
}

void DDZGameLayer::onShotCardMenuItemShot(MenuItem* sender) {
    DDZPlayer* player = getMenuPlayer();
    if (!player) return;
    // 1. The raised cards in the order they were raised; 2. the rules sort them as they check.
    std::vector<DDZCard*> cards;
    cards.reserve(selectedSprites.size());
    for (DDZCardSprite* sprite : selectedSprites) cards.push_back(sprite->getCard());
    bool valid = false;
    if (playState == PlayState::Lead)
        valid = player->isCanShotWithCard(cards);
    else if (playState == PlayState::Follow)
        valid = player->isCanFollowWithCard(cards);
    if (!valid) {
        showTips(kInvalidTipFile, {visibleSize.width * 0.5f, visibleSize.height * 0.5f});
        return;
    }
    playMenu->setVisible(false);
    playEffectAndAnimate(player);
    for (DDZCardSprite* sprite : selectedSprites) {
        handSprites.erase(std::remove(handSprites.begin(), handSprites.end(), sprite), handSprites.end());
        sprite->removeFromParent();
    }
    selectedSprites.clear();
    updatePlayItem();
    layOutHumanPlay(cards);
    resortWithHandCard();
    if (playState == PlayState::Follow) {
        if (auto answer = std::exchange(onFollowDone, nullptr)) answer(true, cards);
    } else if (auto shot = std::exchange(onShotDone, nullptr)) {
        shot(cards);
    }
}

void DDZGameLayer::onMenuItemPopup(MenuItem* sender) {
    playEffect(kClickSound);
    if (!settingPanel || settingPanel->getNumberOfRunningActions() > 0) return;
    const float width = settingPanel->getContentSize().width;
    settingPanel->runAction(MoveBy::create(kPanelSlideSeconds, Vec2(panelOpen ? width : -width, 0.0f)));
    panelOpen = !panelOpen;
}

void DDZGameLayer::onMenuItemSetting(MenuItem* sender) {
    playEffect(kClickSound);
    const TableRoutes& routes = TableRoutes::installed();
    if (routes.openSettings) routes.openSettings(getParent() ? getParent() : this);
}

void DDZGameLayer::onToolBarMenuItemGoBack(MenuItem* sender) {
    if (left) return;
    playEffect(kClickSound);
    leaveTable();
    if (Engine* engine = Engine::current()) {
        AudioEngine& audio = engine->getAudio();
        if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
        const TableRoutes& routes = TableRoutes::installed();
        RefPtr<Scene> home = routes.makeHomeScene ? routes.makeHomeScene() : DDZGameScene::create();
        if (home) engine->getDirector().replaceScene(home, TransitionKind::Fade, kSceneFadeSeconds);
    }
}

void DDZGameLayer::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back || resultShown) return;
    onToolBarMenuItemGoBack(nullptr);
}

void DDZGameLayer::leaveTable() {
    left = true;
    settleUnsettledDeal();
    // The game thread is told to stop before any of its waits is answered, so a released seat
    // finds its deal stopped.
    DDZJudge::getInstance()->clean();
    link->left.request_stop();
    releasePendingCallbacks();
    // Nothing of this table may run during the fade: not the deal steps, not the result.
    unscheduleAllCallbacks();
    if (playMenu) playMenu->setVisible(false);
}

void DDZGameLayer::releasePendingCallbacks() {
    if (auto done = std::exchange(onDealDone, nullptr)) done();
    if (auto shot = std::exchange(onShotDone, nullptr)) {
        std::vector<DDZCard*> none;
        shot(none);
    }
    if (auto answer = std::exchange(onFollowDone, nullptr)) {
        std::vector<DDZCard*> none;
        answer(false, none);
    }
}

bool DDZGameLayer::hasPendingCallback() const {
    return static_cast<bool>(onDealDone) || static_cast<bool>(onShotDone) || static_cast<bool>(onFollowDone);
}

// ---------------------------------------------------------------------------------------------
// Selection helpers

void DDZGameLayer::setPlayItemEnabled(int tag, bool enabled) {
    if (!playMenu) return;
    if (MenuItem* item = playMenu->getItemByTag(tag)) item->setEnabled(enabled);
}

void DDZGameLayer::updatePlayItem() {
    setPlayItemEnabled(kPlayItemTag, !selectedSprites.empty());
}

void DDZGameLayer::lowerSelectedCards() {
    for (DDZCardSprite* sprite : selectedSprites) {
        sprite->setPositionY(sprite->getPositionY() - raiseHeight);
        sprite->setAHead(false);
    }
    selectedSprites.clear();
    updatePlayItem();
}

void DDZGameLayer::raiseCard(DDZCardSprite* sprite) {
    sprite->setPositionY(sprite->getPositionY() + raiseHeight);
    sprite->setAHead(true);
    selectedSprites.push_back(sprite);
}

// ---------------------------------------------------------------------------------------------
// Plays on the table

const std::vector<DDZCardSprite*>& DDZGameLayer::getPlayedSprites(int seat) const {
    auto found = playedBySeat.find(seat);
    return found == playedBySeat.end() ? kNoSprites : found->second;
}

const std::vector<DDZCardSprite*>& DDZGameLayer::getOpenHandSprites(int seat) const {
    auto found = openHandBySeat.find(seat);
    return found == openHandBySeat.end() ? kNoSprites : found->second;
}

Sprite* DDZGameLayer::getSeatMark(int seat) const {
    auto found = readyIconBySeat.find(seat);
    return found == readyIconBySeat.end() ? nullptr : found->second;
}

DDZPortraitSprite* DDZGameLayer::getPortrait(int seat) const {
    auto found = portraitBySeat.find(seat);
    return found == portraitBySeat.end() ? nullptr : found->second;
}

Vec2 DDZGameLayer::getPlayAnchor(int seat) const {
    switch (static_cast<PlayerPosition>(seat)) {
        case PlayerPosition::Left:
            return playAnchorLeft;
        case PlayerPosition::Right:
            return playAnchorRight;
        case PlayerPosition::Top:
            return playAnchorTop;
        case PlayerPosition::Bottom:
            return playAnchorBottom;
    }
    return {};
}

void DDZGameLayer::shotCardOwnWithAI(DDZPlayer* player) {
    playEffectAndAnimate(player);
    layOutPlay(player);
    if (DDZPortraitSprite* portrait = getPortrait(seatOf(player)))
        portrait->showSpokerCount(static_cast<int>(player->handCards.size()));
}

void DDZGameLayer::followCardOwnWithAI(DDZPlayer* player) {
    if (!player->shotCards.cards.empty()) {
        shotCardOwnWithAI(player);
        return;
    }
    if (Sprite* mark = getSeatMark(seatOf(player))) {
        mark->setSpriteFrame(std::string_view(kPassMarkFrame));
        mark->setVisible(true);
    }
    DDZAudioMgr::getInstance()->playEffectWithCardType(CardComboType::Pass, 0, player->getPlayerSex());
}

void DDZGameLayer::layOutPlay(DDZPlayer* player) {
    const int seat = seatOf(player);
    clearSeat(seat);
    const Vec2 anchor = getPlayAnchor(seat);
    std::vector<DDZCardSprite*> laid;
    for (DDZCard* card : player->shotCards.cards) {
        RefPtr<DDZCardSprite> sprite = DDZCardSprite::create(card);
        if (!sprite) continue;
        const int i = static_cast<int>(laid.size());
        sprite->showLord(player);
        sprite->setScale(kPlayedScale);
        sprite->setPosition(DDZSeatLayout::getPlayedCardX(seat, anchor, i), anchor.y);
        addChild(sprite, DDZSeatLayout::getPlayedCardZ(seat, kPlayedZ, i));
        laid.push_back(sprite.get());
    }
    playedBySeat[seat] = std::move(laid);
}

void DDZGameLayer::layOutHumanPlay(std::vector<DDZCard*>& cards) {
    const int seat = static_cast<int>(PlayerPosition::Bottom);
    clearSeat(seat);
    const int count = static_cast<int>(cards.size());
    std::vector<DDZCardSprite*> laid;
    for (DDZCard* card : cards) {
        RefPtr<DDZCardSprite> sprite = DDZCardSprite::create(card);
        if (!sprite) continue;
        const int i = static_cast<int>(laid.size());
        sprite->setScale(kHumanPlayedScale);
        sprite->setPosition(DDZSeatLayout::getHumanPlayedCardX(playAnchorBottom, count, i),
                            playAnchorBottom.y);
        addChild(sprite, kPlayedZ + i);
        laid.push_back(sprite.get());
    }
    playedBySeat[seat] = std::move(laid);
}

void DDZGameLayer::clearSeat(int seat) {
    auto found = playedBySeat.find(seat);
    if (found == playedBySeat.end()) return;
    for (DDZCardSprite* sprite : found->second) sprite->removeFromParent();
    found->second.clear();
}

void DDZGameLayer::playEffectAndAnimate(DDZPlayer* player) {
    const ShotCards& play = player->shotCards;
    DDZAudioMgr::getInstance()->playEffectWithCardType(play.type, play.firstScore, player->getPlayerSex());
    DDZPlayAnimations::animateWithCardType(play.type, this, visibleSize, visibleOrigin);
}

void DDZGameLayer::showTips(const char* file, Vec2 position) {
    RefPtr<Sprite> tip = Sprite::createWithFile(file);
    if (!tip) return;
    tip->setScaleX(0.71f);
    tip->setScaleY(0.66f);
    tip->setPosition(position);
    addChild(tip, kTipZ);
    tip->runAction(Sequence::create({DelayTime::create(kTipSeconds), RemoveSelf::create()}));
}

// ---------------------------------------------------------------------------------------------
// Main-thread work of the game thread's calls

void DDZGameLayer::dealHand(DDZPlayer* player, std::function<void()> done) {
    onDealDone = std::move(done);
    dealProgress = 1;
    cardSpacing = HandFanLayout::getSpacing(handArea, static_cast<int>(player->handCards.size()));
    for (DDZCardSprite* sprite : handSprites) sprite->removeFromParent();
    handSprites.clear();
    selectedSprites.clear();
    int z = kHandTopZ;
    for (DDZCard* card : player->handCards) {
        RefPtr<DDZCardSprite> sprite = DDZCardSprite::create(card);
        if (!sprite) continue;
        sprite->showLord(player);
        const Size size = sprite->getContentSize();
        sprite->setPosition(visibleSize.width - 10.0f - size.width * 0.5f, size.height * 0.5f + 20.0f);
        sprite->setVisible(false);
        addChild(sprite, z--);
        handSprites.push_back(sprite.get());
    }
    const unsigned repeats = static_cast<unsigned>(handSprites.size());
    schedule(
        "animateWithHandCard", [this](float dt) { animateWithHandCard(dt); }, kDealStepInterval, repeats,
        kDealFirstStep);
    if (!handSprites.empty()) {
        cardSize = handSprites.front()->getContentSize();
        raiseHeight = cardSize.height * 0.125f;
    }
    playEffect(kDealSound);
}

void DDZGameLayer::showPlayMenu(DDZPlayer* player, bool passEnabled, bool hintEnabled) {
    if (!playMenu) return;
    playMenu->setUserData(player);
    playMenu->setVisible(true);
    setPlayItemEnabled(kPassItemTag, passEnabled);
    setPlayItemEnabled(kHintItemTag, hintEnabled);
    updatePlayItem();
}

void DDZGameLayer::promptLead(DDZPlayer* player, std::function<void(std::vector<DDZCard*>&)> shot) {
    onShotDone = std::move(shot);
    if (player->getPlayerHandler() == PlayerHandler::User) {
        playState = PlayState::Lead;
        showPlayMenu(player, false, false);
        return;
    }
    shotCardOwnWithAI(player);
}

void DDZGameLayer::promptFollow(DDZPlayer* player, std::function<void(bool, std::vector<DDZCard*>&)> answer) {
    onFollowDone = std::move(answer);
    if (player->getPlayerHandler() == PlayerHandler::User) {
        playState = PlayState::Follow;
        showPlayMenu(player, true, player->followCardOwnCanPeek());
        return;
    }
    followCardOwnWithAI(player);
}

void DDZGameLayer::showHandCards(DDZPlayer* player, std::function<void()> done) {
    mainCall->callAndWait(
        [player, done](DDZGameLayer& layer) mutable { layer.dealHand(player, std::move(done)); },
        [done] {
            if (done) done();
        });
}

void DDZGameLayer::showHandCards(DDZPlayer* player) {}

void DDZGameLayer::landLordOnCall(DDZPlayer* player, int score) {}

void DDZGameLayer::landLordOnCall(DDZPlayer* player, CallLandLordType previous,
                                  std::function<void(CallLandLordType)> answer) {
    // There is no bidding: whoever asks gets no bid at once.
    if (answer) answer(CallLandLordType::None);
}

void DDZGameLayer::showLandLord(DDZPlayer* player) {}

void DDZGameLayer::insertHoleCard(DDZPlayer* player, std::vector<DDZCard*>& cards) {}

void DDZGameLayer::shotCardOwn(DDZPlayer* player, std::function<void(std::vector<DDZCard*>&)> shot) {
    mainCall->callAndWait(
        [player, shot](DDZGameLayer& layer) mutable { layer.promptLead(player, std::move(shot)); },
        [shot] {
            std::vector<DDZCard*> none;
            if (shot) shot(none);
        });
}

void DDZGameLayer::followCardOwn(DDZPlayer* player,
                                 std::function<void(bool, std::vector<DDZCard*>&)> answer) {
    mainCall->callAndWait(
        [player, answer](DDZGameLayer& layer) mutable { layer.promptFollow(player, std::move(answer)); },
        [answer] {
            std::vector<DDZCard*> none;
            if (answer) answer(false, none);
        });
}

void DDZGameLayer::followCardOwnUnable(DDZPlayer* player,
                                       std::function<void(bool, std::vector<DDZCard*>&)> answer) {
    followCardOwn(player, std::move(answer));
}

void DDZGameLayer::clearShotCardResponse(DDZPlayer* player) {
    mainCall->callAndWait(
        [player](DDZGameLayer& layer) {
            const int seat = seatOf(player);
            layer.clearSeat(seat);
            if (Sprite* mark = layer.getSeatMark(seat)) mark->setVisible(false);
        },
        {});
}

void DDZGameLayer::showGrade(int ownMultiple, int rivalMultiple, int userCbute) {
    mainCall->callAndWait(
        [ownMultiple, rivalMultiple](DDZGameLayer& layer) {
            char text[64];
            if (layer.ownMultipleLabel) {
                std::snprintf(text, sizeof text, "本方倍数: %d", ownMultiple);
                layer.ownMultipleLabel->setString(text);
            }
            if (layer.rivalMultipleLabel) {
                std::snprintf(text, sizeof text, "对方倍数: %d", rivalMultiple);
                layer.rivalMultipleLabel->setString(text);
            }
        },
        {});
}

void DDZGameLayer::showResult(bool won, std::vector<DDZPlayer*>& players) {
    std::vector<DDZPlayer*> seats = players;
    mainCall->callAndWait(
        [seats](DDZGameLayer& layer) mutable {
            // The table's own copy: the dialog, the settlement and the win count all read it,
            // whatever becomes of the match's state after this call.
            layer.dealOutcome = DDZPlayerMgr::getInstance()->getDealOutcome();
            layer.resultShown = true;
            layer.humanWon = layer.dealOutcome.humanWon();
            layer.openHands(seats);
            playEffect(layer.humanWon ? kWinSound : kLoseSound);
            layer.scheduleOnce(
                "presentResult", [&layer](float dt) { layer.presentResult(dt); }, kResultDelay);
        },
        {});
}

// ---------------------------------------------------------------------------------------------
// The end of a deal

void DDZGameLayer::openHands(std::vector<DDZPlayer*>& players) {
    const float rowDrop = cardSize.height * kPlayedScale;
    for (DDZPlayer* player : players) {
        const PlayerPosition position = player->getPlayerPosition();
        if (position == PlayerPosition::Bottom) continue;
        const int seat = static_cast<int>(position);
        const Vec2 anchor = getPlayAnchor(seat);
        // The side seats wrap their rows; the top seat keeps one row, closed up when it is too
        // long to end on the screen.
        const bool wraps = position != PlayerPosition::Top;
        const float topStep =
            DDZSeatLayout::getOpenRowStep(anchor, visibleSize.width, cardSize.width * kPlayedScale,
                                          static_cast<int>(player->handCards.size()));
        float y = anchor.y - 50.0f;
        int i = 0;
        std::vector<DDZCardSprite*>& laid = openHandBySeat[seat];
        for (DDZCard* card : player->handCards) {
            if (wraps && i == kOpenHandRowLength) {
                y -= rowDrop;
                i = 0;
            }
            RefPtr<DDZCardSprite> sprite = DDZCardSprite::create(card);
            if (!sprite) continue;
            sprite->setScale(kPlayedScale);
            const float x = wraps ? DDZSeatLayout::getPlayedCardX(seat, anchor, i)
                                  : anchor.x + topStep * static_cast<float>(i);
            sprite->setPosition(x, y);
            addChild(sprite, DDZSeatLayout::getPlayedCardZ(seat, kOpenHandZ, i));
            laid.push_back(sprite.get());
            ++i;
        }
    }
}

void DDZGameLayer::fillPortraits() {
    if (!resultContext.portraits.empty()) return;
    resultContext.portraits = {portraitBottom, portraitTop, portraitLeft, portraitRight};
}

void DDZGameLayer::countWin() {
    DDZWinCounter::countWin(ProfileService::shared());
}

void DDZGameLayer::fillResultContext() {
    resultContext.outcome = dealOutcome;
    fillPortraits();
}

void DDZGameLayer::settleUnsettledDeal() {
    if (resultShown) settler.settleOnce(dealOutcome);
}

void DDZGameLayer::presentResult(float dt) {
    if (left) return;
    if (humanWon) countWin();
    // The deal is settled as its dialog comes up, and the dialog shows the same outcome.
    settler.settleOnce(dealOutcome);
    fillResultContext();
    std::function<void()> confirm = [] {};
    std::function<void()> cancel = [this] { startNextDeal(); };
    if (RefPtr<ResultDialog> dialog = ResultDialog::createWithCB(confirm, cancel, resultContext))
        (getParent() ? getParent() : this)->addChild(dialog);
    ++s_game_num;
    std::printf("s_game_num = %d\n", s_game_num);
    scheduleOnce(
        "showInterAd", [this](float t) { showInterAd(t); }, kInterAdDelay);
}

void DDZGameLayer::showInterAd(float dt) {
    AdPoly::getInstance()->showInterAd();
}

void DDZGameLayer::startNextDeal() {
    if (left) return;
    leaveTable();
    Engine* engine = Engine::current();
    if (!engine) return;
    if (RefPtr<Scene> next = DDZGameScene::create())
        engine->getDirector().replaceScene(next, TransitionKind::Fade, kSceneFadeSeconds);
}
