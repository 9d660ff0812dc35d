#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/Vec2.h"
#include "match/DDZCardMutual.h"
#include "table/DDZMainThreadCall.h"
#include "table/DDZTableBackground.h"
#include "table/DDZTableLink.h"
#include "table/DDZTableToolBar.h"
#include "table/EndOfDeal.h"
#include "table/FeltPlays.h"
#include "table/GLBaseLayer.h"
#include "table/HandFocus.h"
#include "table/HandSelection.h"
#include "table/TableExit.h"
#include "table/TableSeats.h"
#include "table/TurnMarks.h"
#include "table/TurnPrompt.h"

class DDZCardSprite;
class DDZPortraitSprite;
class Label;
class Menu;
class MenuItem;
class Sprite;
enum class KeyCode;

// The table on which one deal is played. It draws the background, the four seats, the ready
// button, the human hand and the play buttons, takes the player's taps and slides over the hand,
// and is the table the game thread talks to: every DDZCardMutual call is carried over to the main
// thread (DDZMainThreadCall) and returns once its screen work has been done there. The work is
// shared out by job: the seats (TableSeats), the hand and its selection (HandSelection), the
// human seat's turn and the callbacks that wait for it (TurnPrompt), the plays and pass marks on
// the felt (FeltPlays), the marks of whose turn it is and of the finishing places (TurnMarks),
// the end of the deal (EndOfDeal) and leaving (TableExit); this layer builds the table and routes
// the buttons, the keys and the calls. Keys press the same buttons a tap does (MenuItem::activate,
// so a disabled button stays disabled): Enter is ready or play, H hint, P pass; Left and Right move
// the focus over the hand (HandFocus), Space or Up raises or lowers the focused card, Down lowers
// it. A right-click, or a click on the felt, lowers every raised card.
//
// Life: built with its scene when a room is entered or the next deal starts; prepares the judge
// and registers itself as every seat's table. Leaving it (the quit button, the Back key, the
// result's OK button, or its scene going off the screen, as when the engine shuts down) settles
// a decided deal, stops the deal, answers every callback the game thread still waits on, and
// cuts the layer off from every task still on its way (TableExit); the destructor only lets go.
// The layer outlives its deal's calls: after the stop the deal's relay calls no table, and the
// left scene stays alive for the fade that follows. Main thread (asserted), except the
// DDZCardMutual operations, which the game thread calls. TableProbe reads its state.
class DDZGameLayer : public GLBaseLayer, public DDZCardMutual {
public:
    // ---- Timings (seconds)
    static constexpr float kDealFirstStep = 0.1f;
    static constexpr float kDealStepInterval = 0.08f;
    static constexpr float kTipSeconds = 1.0f;
    static constexpr float kPanelSlideSeconds = 0.5f;
    static constexpr float kResultDelay = 1.0f;
    static constexpr float kInterAdDelay = 0.5f;
    static constexpr float kSceneFadeSeconds = 0.5f;

    // ---- Layout and files
    static constexpr int kPassItemTag = TurnPrompt::kPassItemTag;
    static constexpr int kHintItemTag = TurnPrompt::kHintItemTag;
    static constexpr int kPlayItemTag = TurnPrompt::kPlayItemTag;
    static constexpr int kTipZ = 10000;
    static constexpr const char* kClickSound = "audio/common/Audio_Button_Click.mp3";
    static constexpr const char* kCardClickSound = "audio/effect/Audio_Card_Click.mp3";
    static constexpr const char* kDealSound = "audio/effect/Special_Dispatch.mp3";
    static constexpr const char* kWinSound = EndOfDeal::kWinSound;
    static constexpr const char* kLoseSound = EndOfDeal::kLoseSound;
    static constexpr const char* kInvalidTipFile = "images/shot_not_role.png";
    static constexpr const char* kReadyMarkFrame = TableSeats::kReadyMarkFrame;
    static constexpr const char* kPassMarkFrame = FeltPlays::kPassMarkFrame;

    static RefPtr<DDZGameLayer> create();
    ~DDZGameLayer() override;

    bool init() override;
    // The scene goes off the screen: the table is left, if it was not already.
    void onExit() override;
    // The window changed size: the backdrop, the seats with their plays and marks, the ready
    // button and the tool bar move for the new visible size; the hand, the buttons over it,
    // the deal and everything running go on as they were.
    void relayout(const Size& visibleSize) override;

    // ---- Building (main thread)
    void initBackground();
    void initHeadPortrait();
    void initReady();
    void initMenuOnShotCard();
    void initToolBarSetting();

    // ---- The hand (main thread)
    void resortWithHandCard();
    void animateWithHandCard(float dt);
    // Position in the hand of the card under point (layer space), or the hand's size.
    size_t getTouchInHandCard(Vec2 point) const { return hand.getTouchInHandCard(point); }
    void selectHandCard(DDZCardSprite* sprite);

    // ---- Buttons (main thread; sender may be null)
    void onMenuItemReady(MenuItem* sender);
    void onShotCardMenuItemPass(MenuItem* sender);
    void onShotCardMenuItemPrompt(MenuItem* sender);
    void onShotCardMenuItemShot(MenuItem* sender);
    void onMenuItemPopup(MenuItem* sender);
    void onMenuItemSetting(MenuItem* sender);
    void onToolBarMenuItemGoBack(MenuItem* sender);
    void onKeyReleased(KeyCode key);
    void onKeyPressed(KeyCode key);
    // A right-click or a click on the felt: every raised card goes down.
    void lowerRaisedCards();

    // ---- Plays on the table (main thread)
    void shotCardOwnWithAI(DDZPlayer* player);
    void followCardOwnWithAI(DDZPlayer* player);
    // Voices the player's current play and starts its animation, if it has one.
    void playEffectAndAnimate(DDZPlayer* player);
    void showTips(const char* file, Vec2 position);
    void presentResult(float dt);
    void showInterAd(float dt);

    // ---- DDZCardMutual (game thread; each returns after its main-thread work has run)
    // The game has no bidding, no landlord and no hole cards: those calls show nothing.
    void showHandCards(DDZPlayer* player, std::function<void()> done) override;
    void showHandCards(DDZPlayer* player) override {}
    void landLordOnCall(DDZPlayer* player, int score) override {}
    void landLordOnCall(DDZPlayer* player, CallLandLordType previous,
                        std::function<void(CallLandLordType)> answer) override;
    void showLandLord(DDZPlayer* player) override {}
    void insertHoleCard(DDZPlayer* player, std::vector<DDZCard*>& cards) override {}
    void shotCardOwn(DDZPlayer* player, std::function<void(std::vector<DDZCard*>&)> shot) override;
    void followCardOwn(DDZPlayer* player, std::function<void(bool, std::vector<DDZCard*>&)> answer) override;
    // The table shows a follow the seat cannot beat like any other: the pass stays the player's.
    void followCardOwnUnable(DDZPlayer* player,
                             std::function<void(bool, std::vector<DDZCard*>&)> answer) override {
        followCardOwn(player, std::move(answer));
    }
    void clearShotCardResponse(DDZPlayer* player) override;
    void showGrade(int ownMultiple, int rivalMultiple, int userCbute) override;
    void showResult(bool won, std::vector<DDZPlayer*>& players) override;
    void showTurn(DDZPlayer* player) override;

protected:
    DDZGameLayer();

private:
    friend class TableProbe;

    // Asserts that the caller runs on the main thread.
    void expectMainThread() const;
    void registerTouchOneByOne();
    void registerFeltClick();
    void registerBackKey();
    // Activates the button of tag on menu as a tap would, if the menu is up and the button
    // enabled; false otherwise.
    static bool pressMenuItem(Menu* menu, int tag);
    bool pressReadyButton();
    void toggleFocusedCard();
    void lowerFocusedCard();
    // A seat whose play emptied its hand gets its finishing place.
    void markIfOut(int seat, bool handEmpty);

    // The main-thread work of the game thread's calls.
    void dealHand(DDZPlayer* player, std::function<void()> done);
    void promptLead(DDZPlayer* player, TurnPrompt::LeadAnswer shot);
    void promptFollow(DDZPlayer* player, TurnPrompt::FollowAnswer answer);
    void beginEndOfDeal(const DealOutcome& outcome, const std::vector<DDZPlayer*>& players);

    void startNextDeal();
    // Leaves the table (TableExit) and cancels its timers; false when it was left before.
    bool leaveTable();
    // Where dialogs go: the table scene, or the layer itself while it has none.
    Node& dialogParent() { return getParent() ? *getParent() : static_cast<Node&>(*this); }

    std::shared_ptr<DDZTableLink> link;
    std::unique_ptr<DDZMainThreadCall> mainCall;

    // The seats, built in initHeadPortrait.
    Sprite* readyIconLeft = nullptr;
    DDZPortraitSprite* portraitLeft = nullptr;
    Sprite* readyIconRight = nullptr;
    DDZPortraitSprite* portraitRight = nullptr;
    Sprite* readyIconTop = nullptr;
    DDZPortraitSprite* portraitTop = nullptr;
    DDZPortraitSprite* portraitBottom = nullptr;
    Vec2 playAnchorLeft;
    Vec2 playAnchorRight;
    Vec2 playAnchorTop;
    Vec2 playAnchorBottom;
    TableSeats seats;
    TurnMarks marks;

    HandSelection hand;
    HandFocus focus;
    TurnPrompt prompt;
    FeltPlays felt;
    EndOfDeal endOfDeal;
    TableExit tableExit;

    // The backdrop, built in initBackground; the tool bar, built in initToolBarSetting.
    DDZTableBackground::Parts backdrop;
    DDZTableToolBar::Parts toolBar;
    Sprite* settingPanel = nullptr;
    bool panelOpen = false;
    Label* ownMultipleLabel = nullptr;
    Label* rivalMultipleLabel = nullptr;
    Label* baseScoreLabel = nullptr;
    Menu* toolBarMenu = nullptr;
    Menu* settingMenu = nullptr;

    Menu* readyMenu = nullptr;
};
