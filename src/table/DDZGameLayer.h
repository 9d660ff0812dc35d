#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Rect.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Size.h"
#include "engine/Sprite.h"
#include "match/DDZCardMutual.h"
#include "match/DealOutcome.h"
#include "table/DDZMainThreadCall.h"
#include "table/DDZTableLink.h"
#include "table/DealSettler.h"
#include "table/GLBaseLayer.h"
#include "table/PlayState.h"
#include "table/ResultContext.h"

class DDZCardSprite;
class DDZPortraitSprite;
class Label;
class Menu;
class MenuItem;
class Touch;
enum class KeyCode;

// The table on which one deal is played. It draws the background, the four seats, the ready
// button, the human hand and the play buttons, takes the player's taps and slides over the hand,
// and is the table the game thread talks to: every DDZCardMutual call is carried over to the main
// thread (DDZMainThreadCall) and returns once its screen work has been done there.
//
// Life: built with its scene when a room is entered or the next deal starts; prepares the judge
// and registers itself as every seat's table. Leaving it (the quit button, the Back key, the
// result's OK button) stops the deal, answers every callback the game thread still waits on, and
// cuts the layer off from every task still on its way; a table scene is only ever replaced by
// leaving it. The layer outlives its deal's calls: after the stop the deal's relay calls no
// table, and the left scene stays alive for the fade that follows. Main thread, except the DDZCardMutual
// operations, which the game thread calls.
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
    static constexpr int kPassItemTag = 0;
    static constexpr int kHintItemTag = 2;
    static constexpr int kPlayItemTag = 3;
    static constexpr int kHandTopZ = 1000;
    static constexpr int kPlayedZ = 1000;
    static constexpr int kOpenHandZ = 1000;
    static constexpr int kTipZ = 10000;
    static constexpr int kOpenHandRowLength = 12;
    static constexpr float kPlayedScale = 0.55f;
    static constexpr float kHumanPlayedScale = 0.6f;
    static constexpr const char* kClickSound = "audio/common/Audio_Button_Click.mp3";
    static constexpr const char* kCardClickSound = "audio/effect/Audio_Card_Click.mp3";
    static constexpr const char* kDealSound = "audio/effect/Special_Dispatch.mp3";
    static constexpr const char* kWinSound = "audio/effect/Audio_You_Win.mp3";
    static constexpr const char* kLoseSound = "audio/effect/Audio_You_Lose.mp3";
    static constexpr const char* kInvalidTipFile = "images/shot_not_role.png";
    static constexpr const char* kReadyMarkFrame = "game_starticon.png";
    static constexpr const char* kPassMarkFrame = "game_pass_tip.png";

    static RefPtr<DDZGameLayer> create();
    ~DDZGameLayer() override;

    bool init() override;

    // ---- Building (main thread)
    void initBackground();
    void initHeadPortrait();
    void initReady();
    void initMenuOnShotCard();
    void initToolBarSetting();

    // ---- The hand (main thread)
    void resortWithHandCard();
    void animateWithHandCard(float dt);
    // Position in handSprites of the card under point (layer space), or handSprites.size().
    size_t getTouchInHandCard(Vec2 point) const;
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

    // ---- Plays on the table (main thread)
    void shotCardOwnWithAI(DDZPlayer* player);
    void followCardOwnWithAI(DDZPlayer* player);
    // Voices the player's current play and starts its animation, if it has one.
    void playEffectAndAnimate(DDZPlayer* player);
    void showTips(const char* file, Vec2 position);
    void presentResult(float dt);
    void showInterAd(float dt);

    // ---- DDZCardMutual (game thread; each returns after its main-thread work has run)
    void showHandCards(DDZPlayer* player, std::function<void()> done) override;
    void showHandCards(DDZPlayer* player) override;
    void landLordOnCall(DDZPlayer* player, int score) override;
    void landLordOnCall(DDZPlayer* player, CallLandLordType previous,
                        std::function<void(CallLandLordType)> answer) override;
    void showLandLord(DDZPlayer* player) override;
    void insertHoleCard(DDZPlayer* player, std::vector<DDZCard*>& cards) override;
    void shotCardOwn(DDZPlayer* player, std::function<void(std::vector<DDZCard*>&)> shot) override;
    void followCardOwn(DDZPlayer* player, std::function<void(bool, std::vector<DDZCard*>&)> answer) override;
    void followCardOwnUnable(DDZPlayer* player,
                             std::function<void(bool, std::vector<DDZCard*>&)> answer) override;
    void clearShotCardResponse(DDZPlayer* player) override;
    void showGrade(int ownMultiple, int rivalMultiple, int userCbute) override;
    void showResult(bool won, std::vector<DDZPlayer*>& players) override;

protected:
    DDZGameLayer();

private:
    friend class TableProbe;

    const std::vector<DDZCardSprite*>& getPlayedSprites(int seat) const;
    const std::vector<DDZCardSprite*>& getOpenHandSprites(int seat) const;
    Sprite* getSeatMark(int seat) const;
    DDZPortraitSprite* getPortrait(int seat) const;
    Vec2 getPlayAnchor(int seat) const;
    bool hasPendingCallback() const;
    void registerTouchOneByOne();
    void registerBackKey();
    bool onTouchBegan(const Touch& touch);
    void onTouchMoved(const Touch& touch);
    void onTouchEnded(const Touch& touch);
    void clearAllTints();

    void dealHand(DDZPlayer* player, std::function<void()> done);
    void promptLead(DDZPlayer* player, std::function<void(std::vector<DDZCard*>&)> shot);
    void promptFollow(DDZPlayer* player, std::function<void(bool, std::vector<DDZCard*>&)> answer);
    void showPlayMenu(DDZPlayer* player, bool passEnabled, bool hintEnabled);
    void setPlayItemEnabled(int tag, bool enabled);
    void updatePlayItem();
    void lowerSelectedCards();
    void raiseCard(DDZCardSprite* sprite);
    void clearSeat(int seat);
    void layOutPlay(DDZPlayer* player);
    void layOutHumanPlay(std::vector<DDZCard*>& cards);
    void openHands(std::vector<DDZPlayer*>& players);
    void fillPortraits();
    // What the result dialog is given: the outcome and the portraits.
    void fillResultContext();
    // A decided deal whose dialog has not settled it yet is settled now, so leaving the table in
    // the second before the dialog cannot dodge the result.
    void settleUnsettledDeal();
    void countWin();
    void startNextDeal();
    void releasePendingCallbacks();
    void leaveTable();
    DDZPlayer* getMenuPlayer() const;

    std::shared_ptr<DDZTableLink> link;
    std::unique_ptr<DDZMainThreadCall> mainCall;

    std::function<void()> onDealDone;
    std::function<void(std::vector<DDZCard*>&)> onShotDone;
    std::function<void(bool, std::vector<DDZCard*>&)> onFollowDone;
    std::vector<DDZCardSprite*> handSprites;
    float cardSpacing = 0.0f;
    Rect handArea;
    bool touchEnabled = false;
    bool handReady = false;
    Size cardSize{96.0f, 116.0f};
    float raiseHeight = 116.0f / 8.0f;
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
    Menu* playMenu = nullptr;
    PlayState playState = PlayState::None;
    bool humanWon = false;
    bool resultShown = false;
    // The deal's outcome as the match decided it, copied when the result is shown.
    DealOutcome dealOutcome;
    // Puts the decided deal into the gold once: when its dialog comes up, or on leaving.
    DealSettler settler;
    int dealProgress = 1;
    std::map<int, Sprite*> readyIconBySeat;
    std::map<int, DDZPortraitSprite*> portraitBySeat;
    std::map<int, std::vector<DDZCardSprite*>> playedBySeat;
    std::vector<DDZCardSprite*> selectedSprites;

    Sprite* settingPanel = nullptr;
    bool panelOpen = false;
    Label* ownMultipleLabel = nullptr;
    Label* rivalMultipleLabel = nullptr;
    Label* baseScoreLabel = nullptr;

    ResultContext resultContext;

    Menu* readyMenu = nullptr;
    Menu* toolBarMenu = nullptr;
    Menu* settingMenu = nullptr;
    std::map<int, std::vector<DDZCardSprite*>> openHandBySeat;
    bool left = false;
};
