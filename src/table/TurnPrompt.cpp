/*
 * Carries the human's turn from the question to the answer. offerLead or offerFollow sets the play
 * state and shows the menu with the player stored in it; pass, hint and play then work on that
 * player and answer through the waiting callback. A callback is taken out of its member before it
 * is called, so it is answered at most once, even if the answer leads back here. release answers
 * whatever still waits when the table goes.
 */
#include "table/TurnPrompt.h"

#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"
#include "match/DDZPlayer.h"
#include "match/PlayerPosition.h"
#include "table/DDZAudioMgr.h"
#include "table/FeltPlays.h"
#include "table/HandFocus.h"
#include "table/HandSelection.h"

TurnPrompt::TurnPrompt(HandSelection& humanHand, FeltPlays& tableFelt, HandFocus& handFocus)
    : hand(humanHand), felt(tableFelt), focus(handFocus) {
    // The hand keeps a callback that captures this, so it must not report a changed selection once
    // the prompt is gone.
    hand.setSelectionChanged([this] { updatePlayItem(); });
}

void TurnPrompt::addMenuTo(Node& layer, Size visibleSize, const Handlers& handlers) {
    struct Item {
        int tag;
        const char* normal;
        const char* pressed;
        // Refers to the caller's handler, which is enough because the list is used only within
        // this call.
        const MenuItemCallback& handler;
        bool enabled;
    };
    const Item items[] = {
        {kPassItemTag, "game_pass.png", "game_passdark.png", handlers.pass, false},
        {kHintItemTag, "game_helper.png", "game_helperdark.png", handlers.hint, true},
        {kPlayItemTag, "game_throw.png", "game_throwdark.png", handlers.play, false},
    };
    RefPtr<Menu> menu = Menu::create();
    float passWidth = 0.0f;
    for (const Item& entry : items) {
        RefPtr<MenuItemImage> item =
            MenuItemImage::createWithFrameNames(entry.normal, entry.pressed, entry.pressed, entry.handler);
        // A button that cannot be made is left out; setItemEnabled later finds no item with its
        // tag and does nothing.
        if (!item) continue;
        item->setTag(entry.tag);
        item->setEnabled(entry.enabled);
        if (entry.tag == kPassItemTag) passWidth = item->getContentSize().width;
        menu->addItem(item);
    }
    menu->alignItemsHorizontallyWithPadding(20.0f);
    // The height depends on the pass button: 90 wide gives 30 + 116 + 10 = 156, and a missing
    // button gives 126. On a screen 800 wide the menu stands at x = 420.
    menu->setPosition(visibleSize.width * 0.5f + 20.0f, passWidth / 3.0f + 116.0f + 10.0f);
    menu->setVisible(false);
    playMenu = menu.get();
    layer.addChild(menu);
}

void TurnPrompt::finishDeal() {
    // Called once: the waiting seat must not hear the same answer twice.
    if (auto done = std::exchange(onDealDone, nullptr)) done();
}

// A lead cannot be passed and gets no hint, so both buttons are off.
void TurnPrompt::offerLead(DDZPlayer* player) {
    playState = PlayState::Lead;
    show(player, false, false);
}

void TurnPrompt::offerFollow(DDZPlayer* player, bool hintEnabled) {
    playState = PlayState::Follow;
    show(player, true, hintEnabled);
}

void TurnPrompt::show(DDZPlayer* player, bool passEnabled, bool hintEnabled) {
    if (!playMenu) return;
    playMenu->setUserData(player);
    playMenu->setVisible(true);
    setItemEnabled(kPassItemTag, passEnabled);
    setItemEnabled(kHintItemTag, hintEnabled);
    focus.show();
    // Comes last, so Play reflects cards already raised before the turn and the focus is refreshed
    // after the other buttons have their state.
    updatePlayItem();
}

void TurnPrompt::updatePlayItem() {
    setItemEnabled(kPlayItemTag, hand.hasSelection());
    focus.refresh();
}

void TurnPrompt::setItemEnabled(int tag, bool enabled) {
    if (!playMenu) return;
    if (MenuItem* item = playMenu->getItemByTag(tag)) item->setEnabled(enabled);
}

// The stored player is kept, which lets pass read it after hiding the menu.
void TurnPrompt::hide() {
    if (playMenu) playMenu->setVisible(false);
    focus.hide();
}

bool TurnPrompt::isShown() const {
    return playMenu && playMenu->isVisible();
}

DDZPlayer* TurnPrompt::getMenuPlayer() const {
    return playMenu ? static_cast<DDZPlayer*>(playMenu->getUserData()) : nullptr;
}

void TurnPrompt::pass() {
    hide();
    // During a lead no follow callback waits, and the empty one is skipped.
    answerNoFollow(std::exchange(onFollowDone, nullptr));
    if (DDZPlayer* player = getMenuPlayer())
        DDZAudioMgr::getInstance()->playEffectWithCardType(CardComboType::Pass, 0, player->getPlayerSex());
    felt.showPass(static_cast<int>(PlayerPosition::Bottom));
    hand.lowerSelected();
}

void TurnPrompt::hint() {
    DDZPlayer* player = getMenuPlayer();
    if (!player) return;
    std::vector<DDZCard*> suggestion;
    // False is taken as having nothing to follow with, so the hint passes the turn at once.
    if (!player->followCardOwnPeek(suggestion)) {
        pass();
        return;
    }
    // Lowering first leaves exactly the suggested cards raised. They are not played until the
    // player presses Play.
    hand.lowerSelected();
    hand.raiseCards(suggestion);
}

// False means the rules refused the cards: the menu stays up, the cards stay raised and the
// callback still waits, so the player can choose again. Without a stored player it returns true
// and does nothing.
bool TurnPrompt::play(const std::function<void(DDZPlayer*)>& announce) {
    DDZPlayer* player = getMenuPlayer();
    if (!player) return true;
    // 1. The raised cards in the order they were raised; 2. the rules sort them as they check.
    std::vector<DDZCard*> cards = hand.getSelectedCards();
    bool valid = false;
    if (playState == PlayState::Lead)
        valid = player->isCanShotWithCard(cards);
    else if (playState == PlayState::Follow)
        valid = player->isCanFollowWithCard(cards);
    if (!valid) return false;
    hide();
    if (announce) announce(player);
    // cards is a list of its own, so the felt and the answer below still have the cards after they
    // leave the hand.
    hand.removeSelected();
    felt.layOutHumanPlay(cards);
    hand.resort();
    // The answer goes last, when hand and felt already show the play, because it lets the game
    // thread move on. A follow answers with true and the cards, a lead with the cards alone.
    if (playState == PlayState::Follow) {
        if (auto answer = std::exchange(onFollowDone, nullptr)) answer(true, cards);
    } else if (auto shot = std::exchange(onShotDone, nullptr)) {
        shot(cards);
    }
    return true;
}

// Each callback is tried in turn and an empty one is skipped. A waiting lead gets an empty list, a
// waiting follow gets false and an empty list.
void TurnPrompt::release() {
    finishDeal();
    answerNoLead(std::exchange(onShotDone, nullptr));
    answerNoFollow(std::exchange(onFollowDone, nullptr));
}

bool TurnPrompt::hasPending() const {
    return static_cast<bool>(onDealDone) || static_cast<bool>(onShotDone) || static_cast<bool>(onFollowDone);
}

void TurnPrompt::answerNoLead(const LeadAnswer& shot) {
    if (!shot) return;
    std::vector<DDZCard*> none;
    shot(none);
}

void TurnPrompt::answerNoFollow(const FollowAnswer& answer) {
    if (!answer) return;
    std::vector<DDZCard*> none;
    answer(false, none);
}
