/*
 * Builds the card table's screen and carries a deal between the game thread and the main thread.
 * init seats the players, registers the layer with the judge and adds the backdrop, portraits,
 * menus and toolbar; the ready button then starts the judge. Calls from the match that touch the
 * table go through mainCall, whose lambdas receive the layer and do the work there. Buttons,
 * touches and keys act on hand and prompt, which track the raised cards and the pending answer.
 * Quitting, the next deal and onExit share leaveTable, after which hasLeft() turns away card
 * touches and key presses.
 */
#include "table/DDZGameLayer.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/EngineAssert.h"
#include "engine/KeyCode.h"
#include "engine/KeyListener.h"
#include "engine/TouchListener.h"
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
#include "table/DDZPlayAnimations.h"
#include "table/DDZPortraitSprite.h"
#include "table/DDZTableBackground.h"
#include "table/DDZTableToolBar.h"
#include "table/TableRoutes.h"

namespace {

void playEffect(const char* file) {
    DDZAudioMgr::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// The seat number of a player, the key of every per-seat lookup.
int seatOf(const DDZPlayer* player) {
    return static_cast<int>(player->getPlayerPosition());
}

}  // namespace

RefPtr<DDZGameLayer> DDZGameLayer::create() {
    RefPtr<DDZGameLayer> layer(new DDZGameLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

DDZGameLayer::DDZGameLayer()
    : link(std::make_shared<DDZTableLink>()),
      marks(seats),
      hand(*this),
      focus(hand, *this),
      prompt(hand, felt, focus),
      felt(*this, seats),
      endOfDeal(felt),
      tableExit(*this, *link, prompt, endOfDeal) {
    // The link is the shared way back to this layer for mainCall and tableExit. It has to be set
    // before either is used, and the destructor clears it.
    link->layer = this;
    Engine* engine = Engine::current();
    // Without a running engine the call object gets a null scheduler, so the layer can still be
    // constructed.
    mainCall = std::make_unique<DDZMainThreadCall>(engine ? &engine->getScheduler() : nullptr, link);
    AdPoly::getInstance()->loadInterAd();
}

DDZGameLayer::~DDZGameLayer() {
    // A table that goes without having been left (it never reached the screen) only stops its
    // deal and lets a waiting seat go; only leaving the table settles gold.
    tableExit.release();
    // The link is shared, so another holder can outlive the layer; it must then find null and not
    // a dangling pointer.
    link->layer = nullptr;
}

bool DDZGameLayer::init() {
    if (!GLBaseLayer::init()) return false;
    registerTouchOneByOne();

    DDZPlayerMgr* players = DDZPlayerMgr::getInstance();
    // The players' manager is process-wide and outlives a table, so the seats are installed only
    // when it has none yet. The levels below are set for each new table.
    if (!players->isInitialized()) PlayerSeats::installOn(*players);
    // Every deal has a table of its own, so the level chosen in the settings starts with a deal.
    const PlayerLevel level = ProfileService::shared().getComputerLevel();
    PlayerSeats::setLevels(*players, {level, level, level, PlayerLevel::Classic});
    DDZJudge* judge = DDZJudge::getInstance();
    // The judge is made ready and given this layer before the parts below are built, since the
    // background asks it for the room's play mode. Nothing is dealt until the ready button calls
    // run().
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

void DDZGameLayer::onExit() {
    expectMainThread();
    // Covers a table that goes off the screen without the quit button or the next deal. When one
    // of those has already left the table, the result is simply ignored.
    leaveTable();
    GLBaseLayer::onExit();
}

void DDZGameLayer::expectMainThread() const {
    QUILLMOOR_EXPECT_ENGINE_MAIN_THREAD("DDZGameLayer");
}

// Building

void DDZGameLayer::initBackground() {
    backdrop = DDZTableBackground::addTo(*this, visibleSize, DDZJudge::getInstance()->getPlayMode());
}

void DDZGameLayer::relayout(const Size& newVisibleSize) {
    expectMainThread();
    // Taken before visibleSize is overwritten, because the toolbar is moved by the difference and
    // not placed anew: from 640 to 720 it gets +80.
    const float heightChange = newVisibleSize.height - visibleSize.height;
    visibleSize = newVisibleSize;
    DDZTableBackground::place(backdrop, newVisibleSize);
    // Cards already lying on the felt have to follow their seat, so each shift the seats report is
    // passed on to the felt.
    for (const auto& [seat, shift] : seats.relayout(*this)) felt.moveSeat(seat, shift);
    const auto seat = [](PlayerPosition position) { return static_cast<int>(position); };
    // The layer keeps its own copies of the anchors, which would go stale if they were not read
    // again after the seats have moved.
    playAnchorLeft = seats.getPlayAnchor(seat(PlayerPosition::Left));
    playAnchorRight = seats.getPlayAnchor(seat(PlayerPosition::Right));
    playAnchorTop = seats.getPlayAnchor(seat(PlayerPosition::Top));
    playAnchorBottom = seats.getPlayAnchor(seat(PlayerPosition::Bottom));
    // The same centre and 35 unit drop as in initReady; change both together or the button jumps
    // on a resize.
    if (readyMenu) readyMenu->setPosition(newVisibleSize.width * 0.5f, newVisibleSize.height * 0.5f - 35.0f);
    DDZTableToolBar::followHeightChange(toolBar, heightChange);
    GLBaseLayer::relayout(newVisibleSize);
}

void DDZGameLayer::initHeadPortrait() {
    seats.addTo(*this, ProfileService::shared().getGold(StoredKeys::kTotalScoreDefaultTablePortrait));
    const auto seat = [](PlayerPosition position) { return static_cast<int>(position); };
    portraitLeft = seats.getPortrait(seat(PlayerPosition::Left));
    portraitRight = seats.getPortrait(seat(PlayerPosition::Right));
    portraitTop = seats.getPortrait(seat(PlayerPosition::Top));
    portraitBottom = seats.getPortrait(seat(PlayerPosition::Bottom));
    readyIconLeft = seats.getMark(seat(PlayerPosition::Left));
    readyIconRight = seats.getMark(seat(PlayerPosition::Right));
    readyIconTop = seats.getMark(seat(PlayerPosition::Top));
    playAnchorLeft = seats.getPlayAnchor(seat(PlayerPosition::Left));
    playAnchorRight = seats.getPlayAnchor(seat(PlayerPosition::Right));
    playAnchorTop = seats.getPlayAnchor(seat(PlayerPosition::Top));
    playAnchorBottom = seats.getPlayAnchor(seat(PlayerPosition::Bottom));
    // The margin is 5 on each side: with a width of 1136 the hand area runs from 5 to 1131.
    hand.setHandArea(Rect(5.0f, 5.0f, visibleSize.width - 10.0f, 174.0f));
}

void DDZGameLayer::initReady() {
    RefPtr<MenuItemImage> ready = MenuItemImage::createWithFrameNames(
        "game_start.png", "game_startdark.png", "", [this](MenuItem* item) { onMenuItemReady(item); });
    RefPtr<Menu> menu = Menu::create();
    // When the button's images give no item, the menu is still added, only empty; pressReadyButton
    // then returns false and Enter goes on to the play button.
    if (ready) {
        ready->setScale(0.8f);
        menu->addItem(ready);
    }
    menu->setPosition(visibleSize.width * 0.5f, visibleSize.height * 0.5f - 35.0f);
    readyMenu = menu.get();
    addChild(menu);
}

void DDZGameLayer::initMenuOnShotCard() {
    // The handlers capture this, and the keyboard shortcuts activate the same menu items, so a
    // click and a key press run the same code.
    TurnPrompt::Handlers handlers;
    handlers.pass = [this](MenuItem* item) { onShotCardMenuItemPass(item); };
    handlers.hint = [this](MenuItem* item) { onShotCardMenuItemPrompt(item); };
    handlers.play = [this](MenuItem* item) { onShotCardMenuItemShot(item); };
    prompt.addMenuTo(*this, visibleSize, handlers);
}

void DDZGameLayer::initToolBarSetting() {
    DDZTableToolBar::Handlers handlers;
    handlers.popup = [this](MenuItem* item) { onMenuItemPopup(item); };
    handlers.quit = [this](MenuItem* item) { onToolBarMenuItemGoBack(item); };
    handlers.setting = [this](MenuItem* item) { onMenuItemSetting(item); };
    const DDZTableToolBar::Parts parts =
        DDZTableToolBar::addTo(*this, visibleSize, GradeManager::getBasisScore(), handlers);
    // The whole set is kept for relayout, which moves the toolbar's parts together; the single
    // pointers serve the slide-out panel and the score labels.
    toolBar = parts;
    toolBarMenu = parts.menu;
    settingPanel = parts.panel;
    settingMenu = parts.panelMenu;
    ownMultipleLabel = parts.ownMultiple;
    rivalMultipleLabel = parts.rivalMultiple;
    baseScoreLabel = parts.baseScore;
}

void DDZGameLayer::registerTouchOneByOne() {
    // Listeners of one node are asked last-added first: the felt hears only what the hand leaves.
    registerFeltClick();
    // The predicate is asked by the hand's listener, so cards stop reacting once the table has
    // been left, even while the scene is still fading.
    hand.listenForTouches(
        [this] {
            expectMainThread();
            return !tableExit.hasLeft();
        },
        [] { playEffect(kCardClickSound); });
}

// A click anywhere no card, button or dialog takes: the felt. It is claimed only while cards
// are raised, and lowers them when the finger lifts.
void DDZGameLayer::registerFeltClick() {
    RefPtr<TouchListener> feltClick = TouchListener::create();
    feltClick->setSwallowTouches(true);
    // Returning false leaves the touch to other listeners. Returning true claims it, and
    // swallowing then keeps it from reaching them as well.
    feltClick->onTouchBegan = [this](const Touch&) {
        expectMainThread();
        return !tableExit.hasLeft() && hand.isTouchEnabled() && hand.hasSelection();
    };
    // lowerRaisedCards checks its conditions again, because the hand may have been locked or the
    // table left between press and lift.
    feltClick->onTouchEnded = [this](const Touch&) { lowerRaisedCards(); };
    addTouchListener(feltClick);
}

void DDZGameLayer::registerBackKey() {
    RefPtr<KeyListener> keys = KeyListener::create();
    keys->onKeyReleased = [this](KeyCode key) { onKeyReleased(key); };
    keys->onKeyPressed = [this](KeyCode key) { onKeyPressed(key); };
    // A secondary click lowers the raised cards wherever it lands, so its position is ignored.
    keys->onSecondaryClick = [this](Vec2) { lowerRaisedCards(); };
    addKeyListener(keys);
}

// The hand

void DDZGameLayer::resortWithHandCard() {
    expectMainThread();
    hand.resort();
}

void DDZGameLayer::animateWithHandCard(float dt) {
    expectMainThread();
    // Each timer tick advances the deal by one step, whatever dt says. stepDeal returns true when
    // the deal is through, and prompt, which was given the callback in dealHand, then finishes it.
    if (hand.stepDeal()) prompt.finishDeal();
}

void DDZGameLayer::selectHandCard(DDZCardSprite* sprite) {
    expectMainThread();
    hand.toggle(sprite);
}

// Buttons

void DDZGameLayer::onMenuItemReady(MenuItem* sender) {
    expectMainThread();
    if (tableExit.hasLeft()) return;
    playEffect(kClickSound);
    // With the button gone a second press is impossible, so this table calls run() once. It also
    // frees Enter for the play button.
    if (readyMenu) readyMenu->removeAllChildren();
    seats.hideMarks();
    // The human seat waits on this deal's own token, taken here on the main thread, so a stopped
    // deal's seat never reads the seats' token while the next table renews it.
    DDZPlayerMgr* players = DDZPlayerMgr::getInstance();
    // The cast gives null when the user's seat is held by another kind of player, and the token is
    // then left alone. This has to come before run(), which sets the deal going.
    if (auto* human = dynamic_cast<DDZUserPlayer*>(players->getUserPlayer()))
        human->setTurnStopToken(players->getStopToken());
    DDZJudge::getInstance()->run();
    seats.animatePortraitsOnCome();
}

void DDZGameLayer::onShotCardMenuItemPass(MenuItem* sender) {
    expectMainThread();
    playEffect(kClickSound);
    prompt.pass();
}

void DDZGameLayer::onShotCardMenuItemPrompt(MenuItem* sender) {
    expectMainThread();
    playEffect(kClickSound);
    prompt.hint();
}

void DDZGameLayer::onShotCardMenuItemShot(MenuItem* sender) {
    expectMainThread();
    playEffect(kClickSound);
    // The lambda lets prompt trigger the voice and animation of the play itself. A refused
    // selection comes back as false and gets only the tip on screen.
    const bool accepted = prompt.play([this](DDZPlayer* player) { playEffectAndAnimate(player); });
    if (!accepted) {
        showTips(kInvalidTipFile, {visibleSize.width * 0.5f, visibleSize.height * 0.5f});
        return;
    }
    // The player's own seat is judged by the card sprites left in the hand; the other seats are
    // judged by handCards in shotCardOwnWithAI.
    markIfOut(static_cast<int>(PlayerPosition::Bottom), hand.getHandSprites().empty());
}

void DDZGameLayer::onMenuItemPopup(MenuItem* sender) {
    expectMainThread();
    playEffect(kClickSound);
    // A press during the slide is dropped. The move is relative, so a second one started halfway
    // would add to the first, and the panel would no longer rest where panelOpen says.
    if (!settingPanel || settingPanel->getNumberOfRunningActions() > 0) return;
    const float width = settingPanel->getContentSize().width;
    // With a panel 300 wide, opening moves it by -300 and closing by +300, which brings it back to
    // where it started.
    settingPanel->runAction(MoveBy::create(kPanelSlideSeconds, Vec2(panelOpen ? width : -width, 0.0f)));
    panelOpen = !panelOpen;
}

void DDZGameLayer::onMenuItemSetting(MenuItem* sender) {
    expectMainThread();
    playEffect(kClickSound);
    const TableRoutes& routes = TableRoutes::installed();
    // The route may be unset, and calling an empty std::function throws, so the button then only
    // clicks.
    if (routes.openSettings) routes.openSettings(&dialogParent());
}

void DDZGameLayer::onToolBarMenuItemGoBack(MenuItem* sender) {
    expectMainThread();
    // A second press during the fade stops here and cannot start another scene change.
    if (tableExit.hasLeft()) return;
    playEffect(kClickSound);
    leaveTable();
    TableExit::goHome(kSceneFadeSeconds);
}

void DDZGameLayer::onKeyReleased(KeyCode key) {
    expectMainThread();
    // With the result on screen the back key does nothing at the table, since the deal then ends
    // through the result's own choices.
    if (key != KeyCode::Back || endOfDeal.isResultShown()) return;
    onToolBarMenuItemGoBack(nullptr);
}

void DDZGameLayer::onKeyPressed(KeyCode key) {
    expectMainThread();
    if (tableExit.hasLeft() || endOfDeal.isResultShown()) return;
    // Enter serves two buttons in turn. While the ready button is there it takes the key;
    // afterwards pressReadyButton returns false and Enter reaches the play item below.
    if (key == KeyCode::Enter && pressReadyButton()) return;
    if (!prompt.isShown()) return;
    // Play, hint and pass go through their menu items, so a hidden or disabled button also ignores
    // its key. Up works as a toggle like Space, while Down can only lower a card.
    switch (key) {
        case KeyCode::Enter:
            pressMenuItem(prompt.getMenu(), kPlayItemTag);
            break;
        case KeyCode::H:
            pressMenuItem(prompt.getMenu(), kHintItemTag);
            break;
        case KeyCode::P:
            pressMenuItem(prompt.getMenu(), kPassItemTag);
            break;
        case KeyCode::Left:
            focus.moveLeft();
            break;
        case KeyCode::Right:
            focus.moveRight();
            break;
        case KeyCode::Space:
        case KeyCode::Up:
            toggleFocusedCard();
            break;
        case KeyCode::Down:
            lowerFocusedCard();
            break;
        default:
            break;
    }
}

bool DDZGameLayer::pressMenuItem(Menu* menu, int tag) {
    if (!menu || !menu->isVisible() || !menu->isEnabled()) return false;
    MenuItem* item = menu->getItemByTag(tag);
    if (!item || !item->isVisible() || !item->isEnabled()) return false;
    // The handler may remove the item from its menu while activate() is still running, so this
    // reference keeps it alive until the call returns.
    RefPtr<MenuItem> keep(item);
    item->activate();
    return true;
}

// The ready button is the ready menu's only item until the deal starts, when it goes.
bool DDZGameLayer::pressReadyButton() {
    if (!readyMenu || !readyMenu->isVisible()) return false;
    const std::vector<MenuItem*> items = readyMenu->getItems();
    if (items.empty() || !items.front()->isEnabled()) return false;
    // Needed here above all: onMenuItemReady removes the menu's children, this item included, in
    // the middle of its own activation.
    RefPtr<MenuItem> keep(items.front());
    items.front()->activate();
    return true;
}

void DDZGameLayer::toggleFocusedCard() {
    DDZCardSprite* card = focus.getFocused();
    // The keys obey the same lock as the finger, so a hand closed to touches cannot be changed
    // from the keyboard either.
    if (!card || !hand.isTouchEnabled()) return;
    hand.toggle(card);
    playEffect(kCardClickSound);
}

void DDZGameLayer::lowerFocusedCard() {
    DDZCardSprite* card = focus.getFocused();
    // Testing the raised flag first keeps Down from raising a card, as the toggle alone would do.
    if (card && card->getAHead()) toggleFocusedCard();
}

void DDZGameLayer::lowerRaisedCards() {
    expectMainThread();
    if (tableExit.hasLeft() || !hand.isTouchEnabled() || !hand.hasSelection()) return;
    hand.lowerSelected();
}

void DDZGameLayer::markIfOut(int seat, bool handEmpty) {
    if (handEmpty) marks.showNextPlace(seat);
}

// Plays on the table

void DDZGameLayer::shotCardOwnWithAI(DDZPlayer* player) {
    expectMainThread();
    // The player's state must already reflect the play: shotCards holds the cards to show, and
    // handCards no longer contains them, because the count on the portrait and the test for an
    // empty hand both read what is left.
    playEffectAndAnimate(player);
    felt.layOutPlay(*player);
    if (DDZPortraitSprite* portrait = seats.getPortrait(seatOf(player)))
        portrait->showSpokerCount(static_cast<int>(player->handCards.size()));
    markIfOut(seatOf(player), player->handCards.empty());
}

void DDZGameLayer::followCardOwnWithAI(DDZPlayer* player) {
    expectMainThread();
    // An empty shotCards is how a pass arrives. Otherwise following looks just like leading.
    if (!player->shotCards.cards.empty()) {
        shotCardOwnWithAI(player);
        return;
    }
    felt.showPass(seatOf(player));
    // Score 0 stays below the joker scores, so the name is kept: for a male seat the file is
    // audio/effect/Audio_Pass2_M.mp3.
    DDZAudioMgr::getInstance()->playEffectWithCardType(CardComboType::Pass, 0, player->getPlayerSex());
}

void DDZGameLayer::playEffectAndAnimate(DDZPlayer* player) {
    expectMainThread();
    const ShotCards& play = player->shotCards;
    // The first score is the rank that gets spoken, so a pair of nines asks for the recording of
    // 9. The human play comes through here too, by way of the lambda given to prompt.
    DDZAudioMgr::getInstance()->playEffectWithCardType(play.type, play.firstScore, player->getPlayerSex());
    DDZPlayAnimations::animateWithCardType(play.type, this, visibleSize, visibleOrigin);
}

void DDZGameLayer::showTips(const char* file, Vec2 position) {
    expectMainThread();
    RefPtr<Sprite> tip = Sprite::createWithFile(file);
    if (!tip) return;
    tip->setScaleX(0.71f);
    tip->setScaleY(0.66f);
    tip->setPosition(position);
    addChild(tip, kTipZ);
    // The tip removes itself after the delay, so nobody has to keep a pointer to it.
    tip->runAction(Sequence::create({DelayTime::create(kTipSeconds), RemoveSelf::create()}));
}

// Main-thread work of the game thread's calls

void DDZGameLayer::dealHand(DDZPlayer* player, std::function<void()> done) {
    // The callback is stored before the first step is scheduled, so finishDeal finds it however
    // short the hand is.
    prompt.awaitDeal(std::move(done));
    hand.startDeal(*player);
    // Counted after startDeal, which sets up the hand's sprites; with 27 of them the timer is
    // asked for 27 repeats.
    const unsigned repeats = static_cast<unsigned>(hand.getHandSprites().size());
    schedule(
        "animateWithHandCard", [this](float dt) { animateWithHandCard(dt); }, kDealStepInterval, repeats,
        kDealFirstStep);
    playEffect(kDealSound);
}

void DDZGameLayer::promptLead(DDZPlayer* player, TurnPrompt::LeadAnswer shot) {
    // The deal's first lead is the seat the match chose to lead it: the table only shows it.
    marks.showTurn(seatOf(player));
    marks.showLeader(seatOf(player));
    // The answer is handed over before the buttons are offered, so a quick press already has
    // something to reply to.
    prompt.awaitLead(std::move(shot));
    if (player->getPlayerHandler() == PlayerHandler::User) {
        prompt.offerLead(player);
        return;
    }
    // For a seat that is not the user's no buttons appear; its play is read from shotCards and
    // shown at once.
    shotCardOwnWithAI(player);
}

void DDZGameLayer::promptFollow(DDZPlayer* player, TurnPrompt::FollowAnswer answer) {
    marks.showTurn(seatOf(player));
    prompt.awaitFollow(std::move(answer));
    // Only the user's seat is offered buttons. Any other seat has its decision in shotCards by
    // now, where no cards means a pass.
    if (player->getPlayerHandler() == PlayerHandler::User) {
        prompt.offerFollow(player, player->followCardOwnCanPeek());
        return;
    }
    followCardOwnWithAI(player);
}

void DDZGameLayer::beginEndOfDeal(const DealOutcome& outcome, const std::vector<DDZPlayer*>& players) {
    // The turn mark and the buttons go first, so nothing can be played while the end of the deal
    // is on the table. The result dialog follows after kResultDelay.
    marks.hideTurn();
    prompt.hide();
    endOfDeal.show(outcome, players, hand.getCardSize());
    scheduleOnce(
        "presentResult", [this](float dt) { presentResult(dt); }, kResultDelay);
}

void DDZGameLayer::showHandCards(DDZPlayer* player, std::function<void()> done) {
    // The lambda holds its own copy of done and moves from that one, which is why it is mutable;
    // the copy passed as the second argument stays usable.
    mainCall->callAndWait(
        [player, done](DDZGameLayer& layer) mutable { layer.dealHand(player, std::move(done)); }, done);
}

void DDZGameLayer::landLordOnCall(DDZPlayer* player, CallLandLordType previous,
                                  std::function<void(CallLandLordType)> answer) {
    // There is no bidding: whoever asks gets no bid at once.
    if (answer) answer(CallLandLordType::None);
}

void DDZGameLayer::shotCardOwn(DDZPlayer* player, std::function<void(std::vector<DDZCard*>&)> shot) {
    // The second lambda takes no layer: it can give the waiting seat a reply, through
    // answerNoLead, without touching the table.
    mainCall->callAndWait(
        [player, shot](DDZGameLayer& layer) mutable { layer.promptLead(player, std::move(shot)); },
        [shot] { TurnPrompt::answerNoLead(shot); });
}

void DDZGameLayer::followCardOwn(DDZPlayer* player,
                                 std::function<void(bool, std::vector<DDZCard*>&)> answer) {
    // Built like shotCardOwn, with a spare reply that says no cards follow and needs no layer.
    mainCall->callAndWait(
        [player, answer](DDZGameLayer& layer) mutable { layer.promptFollow(player, std::move(answer)); },
        [answer] { TurnPrompt::answerNoFollow(answer); });
}

void DDZGameLayer::clearShotCardResponse(DDZPlayer* player) {
    // Nobody waits for a value here, so the second argument is empty.
    mainCall->callAndWait([player](DDZGameLayer& layer) { layer.felt.clearSeat(seatOf(player)); }, {});
}

void DDZGameLayer::showGrade(int ownMultiple, int rivalMultiple, int userCbute) {
    mainCall->callAndWait(
        [ownMultiple, rivalMultiple](DDZGameLayer& layer) {
            DDZTableToolBar::showMultiples(layer.ownMultipleLabel, layer.rivalMultipleLabel, ownMultiple,
                                           rivalMultiple);
        },
        {});
}

void DDZGameLayer::showResult(bool won, std::vector<DDZPlayer*>& players) {
    // players is a reference to the caller's vector, so the lambda captures a copy of the list and
    // does not depend on that vector. The players themselves are still borrowed.
    std::vector<DDZPlayer*> seated = players;
    mainCall->callAndWait(
        [seated](DDZGameLayer& layer) {
            // The table's own copy: the dialog, the settlement and the win count all read it,
            // whatever becomes of the match's state after this call.
            layer.beginEndOfDeal(DDZPlayerMgr::getInstance()->getDealOutcome(), seated);
        },
        {});
}

void DDZGameLayer::showTurn(DDZPlayer* player) {
    mainCall->callAndWait([player](DDZGameLayer& layer) { layer.marks.showTurn(seatOf(player)); }, {});
}

// The end of a deal and leaving

void DDZGameLayer::presentResult(float dt) {
    expectMainThread();
    if (tableExit.hasLeft()) return;
    // The portraits are passed in the order bottom, top, left, right. The callback runs when the
    // next deal is asked for and leaves this table first.
    endOfDeal.present(dialogParent(), {portraitBottom, portraitTop, portraitLeft, portraitRight},
                      [this] { startNextDeal(); });
    scheduleOnce(
        "showInterAd", [this](float t) { showInterAd(t); }, kInterAdDelay);
}

void DDZGameLayer::showInterAd(float dt) {
    expectMainThread();
    AdPoly::getInstance()->showInterAd();
}

void DDZGameLayer::startNextDeal() {
    // A table that has already been left gives false, so a repeated request cannot start a second
    // scene change.
    if (!leaveTable()) return;
    TableExit::goToNextDeal(kSceneFadeSeconds);
}

bool DDZGameLayer::leaveTable() {
    expectMainThread();
    // The single gate for leaving: whoever gets true here goes on to change the scene, and later
    // callers are turned away before the timers are touched.
    if (!tableExit.leave()) return false;
    // Nothing of this table may run during the fade: not the deal steps, not the result.
    unscheduleAllCallbacks();
    return true;
}
