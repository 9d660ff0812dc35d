/*
 * Builds a modal dialog that reads the stored sign-in run, marks the days already paid and pays
 * the next one on request. init reads the run first, since the tiles, the button title and the tip
 * line depend on count and claimedToday. The main button leads to onControlEventsSign, which
 * claims while today is unpaid and opens the table afterwards. A claim stores the new run in
 * ProfileService and then reports the gold to the delegate. Apart from the coins, the visible
 * parts are children of the panel and use its unscaled 900 by 560 coordinates.
 */
#include "home/DDZSignLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "engine/actions/Animate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"
#include "home/HomeRoutes.h"
#include "home/HomeSounds.h"
#include "home/ModalBackKey.h"
#include "home/ModalTouch.h"
#include "home/SignClock.h"
#include "home/SignDelegate.h"
#include "home/SignGoldItem.h"
#include "home/SignRun.h"
#include "match/DDZJudge.h"
#include "profile/ProfileService.h"
#include "table/DDZAudioMgr.h"

namespace {

constexpr const char* kPanelFile = "images/sign/orange_dialog_bg.png";
constexpr const char* kRibbonFile = "images/sign/color_ribbon.png";
constexpr const char* kFooterFile = "images/sign/back_btn_bg.png";
constexpr const char* kButtonFile = "images/sign/green_btn.png";
constexpr const char* kCloseFile = "images/sign/dialog_close.png";
constexpr const char* kGoldFlyFormat = "images/anim/win_gold_fly_%d.png";
constexpr int kGoldFlyFrames = 20;
constexpr float kGoldFlyFrameSeconds = 0.1f;
constexpr const char* kClaimTitle = "领取奖励";
constexpr const char* kPlayTitle = "开始游戏";
constexpr const char* kInviteTip = "连续登录越多，奖励越丰厚哦！";
// The %d takes the run in days and the %s the reward text, in the order showClaimedLine passes
// them.
constexpr const char* kClaimedTipFormat = "您已连续登录%d天，成功领取%s奖励！";
constexpr float kPanelWidth = 900.0f;
constexpr float kPanelHeight = 560.0f;
// Five tiles of kTileStep make this sum (5 times 153 is 765), so it changes together with
// kTileStep and kTileCount.
constexpr float kTileWidthSum = 765.0f;
constexpr float kTileStep = 153.0f;
constexpr float kTipY = 448.0f;
// The gold frames write their "claimed" banner in this box (frame pixels from the bottom-left).
constexpr Rect kGoldBannerBoxInFrame(158.0f, 289.0f, 164.0f, 46.0f);
constexpr float kGoldScaleX = 0.71f;
constexpr float kGoldScaleY = 0.66f;
// Panel heights of the claimed line and of the banner's centre while the banner is up: the line
// moves up under the ribbon and the banner sits under the line, above the flying coins, so
// neither covers the other and no coin crosses the line.
constexpr float kTipOverBannerY = 505.0f;
constexpr float kGoldBannerCentreY = 452.0f;

std::string goldFlyFrame(int number) {
    char name[64];
    std::snprintf(name, sizeof name, kGoldFlyFormat, number);
    return name;
}

}  // namespace

RefPtr<DDZSignLayer> DDZSignLayer::create() {
    RefPtr<DDZSignLayer> layer(new DDZSignLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool DDZSignLayer::init() {
    if (!GLBaseLayer::init()) return false;
    ModalTouch::claimAllTouches(*this);
    ModalBackKey::closeWith(
        *this, [this] { onControlEventsClose(nullptr, ControlEvent::TouchUpInside); },
        [this] { onControlEventsSign(nullptr, ControlEvent::TouchUpInside); });
    // The run must be known before anything is built: buildTiles reads count, and buildButtons
    // picks its title from claimedToday.
    initSign();
    buildPanel();
    // Without the board there is nothing to hang the parts on, so the layer stays up empty, with
    // its touch and key handling already set.
    if (panel == nullptr) return true;
    buildTiles();
    buildDecorations();
    buildButtons();
    // Comes last because it needs both the tip label and the tile whose reward text it quotes.
    if (claimedToday) updateTips();
    return true;
}

// Works out the run from the stored time and count. When today is already claimed, count includes
// today; otherwise it is the run that a claim extends to count + 1.
void DDZSignLayer::initSign() {
    const ProfileService& profile = ProfileService::shared();
    const auto last = static_cast<std::int64_t>(profile.getSignTime());
    const std::int64_t now = SignClock::nowSeconds();
    const SignRun run = SignRun::read(last, SignClock::dayOfMonth(last), now, SignClock::dayOfMonth(now),
                                      profile.getSignCount());
    count = run.count;
    claimedToday = run.claimedToday;
}

void DDZSignLayer::buildPanel() {
    RefPtr<Scale9Sprite> board =
        Scale9Sprite::createWithFile(kPanelFile, Rect(0, 0, 110, 110), Rect(30, 30, 40, 40));
    if (!board) return;
    const Size visible = visibleSize;
    board->setPreferredSize(Size(kPanelWidth, kPanelHeight));
    // The preferred size stays 900 by 560 for the children's coordinates, while the scale draws
    // the board at about 511 by 296 in the layer.
    board->setScaleX(0.568f);
    board->setScaleY(0.528f);
    board->setPosition(visible.width / 2, visible.height / 2);
    panel = board.get();
    addChild(board);
}

void DDZSignLayer::relayout(const Size& newVisibleSize) {
    visibleSize = newVisibleSize;
    if (panel != nullptr) panel->setPosition(newVisibleSize.width / 2, newVisibleSize.height / 2);
    // Follows the board's move, because goldAnimationPosition reads both visibleSize and the
    // panel's new place. The other parts are children of the panel and move with it.
    if (goldAnimation != nullptr) goldAnimation->setPosition(goldAnimationPosition(*goldAnimation));
    GLBaseLayer::relayout(newVisibleSize);
}

void DDZSignLayer::buildTiles() {
    // Six equal gaps surround the five tiles: (900 - 765) / 6 = 22.5. The left edges fall at 22.5,
    // 198, 373.5, 549 and 724.5, and the last slot ends at 877.5, one gap short of the board's
    // edge.
    const float margin = (kPanelWidth - kTileWidthSum) / 6;
    for (int i = 0; i < kTileCount; ++i) {
        RefPtr<SignGoldItem> tile = SignGoldItem::createWithDay(i + 1);
        // A tile that fails leaves its slot empty; the others keep their places and tags, since
        // both come from i.
        if (!tile) continue;
        tile->setScale(0.9f);
        tile->setAnchorPoint(Vec2(0.0f, 0.5f));
        tile->setPosition(margin + (margin + kTileStep) * static_cast<float>(i), kPanelHeight / 2);
        // A count of 3 marks the first three tiles; a run of five or more marks them all.
        if (i < count) tile->showSign();
        panel->addChild(tile, 25 + i, kTileTagBase + i);
    }
}

void DDZSignLayer::buildDecorations() {
    if (RefPtr<Sprite> ribbon = Sprite::createWithFile(kRibbonFile)) {
        ribbon->setScale(0.8f);
        ribbon->setPosition(450, 560);
        panel->addChild(ribbon, 10);
    }
    if (RefPtr<Sprite> footer = Sprite::createWithFile(kFooterFile)) {
        const Size size = footer->getContentSize();
        // Stretches the picture to 880 by 140 panel units. One without a size keeps its scale,
        // which avoids a division by zero.
        if (size.width > 0 && size.height > 0) {
            footer->setScaleX(880.0f / size.width);
            footer->setScaleY(140.0f / size.height);
        }
        footer->setAnchorPoint(Vec2(0.5f, 0.0f));
        footer->setPosition(450, 0);
        panel->addChild(footer, 15);
    }
    if (RefPtr<Label> tip = Label::createWithSystemFont(kInviteTip, "Verdana-Bold", 25)) {
        tip->setColor(Color3(255, 255, 0));
        tip->setPosition(450, kTipY);
        tipLabel = tip.get();
        panel->addChild(tip);
    }
}

void DDZSignLayer::buildButtons() {
    RefPtr<ControlButton> sign =
        ControlButton::createWithTitle(claimedToday ? kPlayTitle : kClaimTitle, "Verdana-Bold", 20,
                                       Scale9Sprite::createWithFile(kButtonFile));
    if (sign) {
        sign->setScale(1.5f);
        sign->setPosition(450, 70);
        sign->addEventHandler(ControlEvent::TouchUpInside, [this](Control* sender, ControlEvent event) {
            onControlEventsSign(sender, event);
        });
        signButton = sign.get();
        panel->addChild(sign, 20000);
    }
    RefPtr<ControlButton> close =
        ControlButton::createWithBackground(Scale9Sprite::createWithFile(kCloseFile));
    if (close) {
        close->setZoomOnTouchDown(false);
        close->setPosition(885, 545);
        close->addEventHandler(ControlEvent::TouchUpInside, [this](Control* sender, ControlEvent event) {
            onControlEventsClose(sender, event);
        });
        closeButton = close.get();
        panel->addChild(close, 35);
    }
}

// Finds the tile by the tag buildTiles gave it. A child of another type gives null through the
// cast, so callers check the result.
SignGoldItem* DDZSignLayer::getTile(int index) const {
    if (panel == nullptr) return nullptr;
    return dynamic_cast<SignGoldItem*>(panel->getChildByTag(kTileTagBase + index));
}

// The tile that pays the day after a run of days (days past the fifth pay as the fifth).
int DDZSignLayer::tileIndexForRun(int days) {
    // Runs of 0, 3 and 7 give indexes 0, 3 and 4. The lower bound also catches the -1 that
    // updateTips passes when count is 0.
    return std::clamp(days, 0, kTileCount - 1);
}

// One handler serves both states of the button, chosen by claimedToday. The sender is not read, so
// the key callback can pass null.
void DDZSignLayer::onControlEventsSign(Control* sender, ControlEvent event) {
    HomeSounds::playClick();
    if (!claimedToday) {
        claimReward();
        return;
    }
    // The shortcut always starts a classic-room game, whatever room was chosen before.
    DDZJudge::getInstance()->setPlayMode(PlayMode::Normal);
    HomeRoutes::goToTable();
}

// Pays the day after the run in count. With a count of 3, the fourth tile (index 3) is marked, the
// line speaks of 4 days and 4 is stored. The count field itself keeps its old value, so count + 1
// is the new run all through this method.
void DDZSignLayer::claimReward() {
    // From here on a press leads to the table, so one dialog pays at most once.
    claimedToday = true;
    if (signButton != nullptr) signButton->setTitleForState(kPlayTitle, ControlState::Normal);
    playGoldAnimation();
    SignGoldItem* tile = getTile(tileIndexForRun(count));
    if (tile != nullptr) tile->showSign();
    showClaimedLine(count + 1, tile);

    ProfileService& profile = ProfileService::shared();
    profile.setSignCount(count + 1);
    profile.setSignTime(static_cast<double>(SignClock::nowSeconds()));

    // The delegate is called last, when the new run is already stored.
    if (delegate != nullptr && tile != nullptr) delegate->signWithGold(tile->getGold());
}

// Shows 20 frames of 0.1 seconds each, 2 seconds in all. If the first picture cannot be made, the
// coins and the move of the tip line are skipped, but the sound still plays.
void DDZSignLayer::playGoldAnimation() {
    RefPtr<Sprite> coins = Sprite::createWithFile(goldFlyFrame(1));
    if (coins) {
        coins->setScaleX(kGoldScaleX);
        coins->setScaleY(kGoldScaleY);
        // Needs the scale set above, because goldAnimationPosition reads it from the sprite.
        coins->setPosition(goldAnimationPosition(*coins));
        RefPtr<Animation> animation = Animation::create(kGoldFlyFrameSeconds);
        for (int i = 1; i <= kGoldFlyFrames; ++i) animation->addFrameWithFile(goldFlyFrame(i).c_str());
        // The coins go on the layer and not on the panel, so the panel's scale does not shrink
        // them a second time.
        addChild(coins, 1000);
        coins->runAction(Animate::create(animation));
        goldAnimation = coins.get();
        if (tipLabel != nullptr) tipLabel->setPositionY(kTipOverBannerY);
    }
    DDZAudioMgr::getInstance()->playEffect(HomeSounds::kGetGold, false, 1.0f, 0.0f, 1.0f);
}

// Centred on the screen across, and at the height that puts its banner under the claimed line
// instead of on it.
Vec2 DDZSignLayer::goldAnimationPosition(const Sprite& coins) const {
    const Size visible = visibleSize;
    if (panel == nullptr) return Vec2(visible.width / 2, visible.height / 2);
    // The wanted height is in the panel's scaled space and the coins are in the layer's, so the
    // point passes through world space.
    const Vec2 bannerCentre =
        convertToNodeSpace(panel->convertToWorldSpace(Vec2(kPanelWidth / 2, kGoldBannerCentreY)));
    const Size frame = coins.getContentSize();
    // How far the banner's middle lies above the sprite's anchor after scaling. That middle is at
    // 289 + 23 = 312 in the frame, so a frame 480 high anchored at its centre would give (312 -
    // 240) * 0.66 = 47.52, and the sprite is placed that much below the banner's height.
    const float bannerAboveCentre =
        (kGoldBannerBoxInFrame.getMidY() - frame.height * coins.getAnchorPoint().y) * coins.getScaleY();
    return Vec2(visible.width / 2, bannerCentre.y - bannerAboveCentre);
}

Rect DDZSignLayer::getGoldBannerBox() const {
    if (goldAnimation == nullptr) return Rect();
    // Converting two opposite corners brings in the sprite's scale and place; the differences are
    // the size as long as nothing is rotated.
    const Vec2 low = goldAnimation->convertToWorldSpace(kGoldBannerBoxInFrame.origin);
    const Vec2 high = goldAnimation->convertToWorldSpace(
        Vec2(kGoldBannerBoxInFrame.getMaxX(), kGoldBannerBoxInFrame.getMaxY()));
    return Rect(low, Size(high.x - low.x, high.y - low.y));
}

void DDZSignLayer::updateTips() {
    // Here count already includes today, so the tile paid today is that of the run before it: a
    // count of 4 quotes index 3.
    showClaimedLine(count, getTile(tileIndexForRun(count - 1)));
}

void DDZSignLayer::showClaimedLine(int days, SignGoldItem* tile) {
    // Without a tile there is no reward text to quote, so the label keeps the line it had.
    if (tipLabel == nullptr || tile == nullptr) return;
    char line[256];
    std::snprintf(line, sizeof line, kClaimedTipFormat, days, tile->getRewardText().c_str());
    tipLabel->setString(line);
}

void DDZSignLayer::onControlEventsClose(Control* sender, ControlEvent event) {
    HomeSounds::playClick();
    // Removal may release the last reference to this layer, so no member is used after it.
    removeFromParent();
}
