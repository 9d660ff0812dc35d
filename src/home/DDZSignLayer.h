#pragma once

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/widgets/ControlEvent.h"
#include "table/GLBaseLayer.h"

class Control;
class ControlButton;
class Scale9Sprite;
class SignDelegate;
class SignGoldItem;
class Sprite;

// The daily sign-in dialog: five reward tiles, a main button that claims today's reward (and
// then starts a classic-room game), and a close button. The run lives in the stored keys
// "SignCount" and "SignTime"; the gold goes to the delegate. Modal; Back closes it as the
// close button does. Main thread only.
class DDZSignLayer : public GLBaseLayer {
public:
    static constexpr int kTileTagBase = 10000;
    static constexpr int kTileCount = 5;

    static RefPtr<DDZSignLayer> create();
    bool init() override;
    // The window changed size: the board stays in the middle, the gold animation on its line.
    void relayout(const Size& visibleSize) override;

    SignDelegate* getDelegate() const { return delegate; }
    void setDelegate(SignDelegate* receiver) { delegate = receiver; }

    // The main button: claims today's reward, or once claimed starts a classic-room game.
    void onControlEventsSign(Control* sender, ControlEvent event);
    // The close button: removes the dialog.
    void onControlEventsClose(Control* sender, ControlEvent event);
    // Shows the claimed line for the run in count.
    void updateTips();

    int getCount() const { return count; }
    bool isClaimedToday() const { return claimedToday; }
    // The tile of day index 0..4 (owned by the panel), or null.
    SignGoldItem* getTile(int index) const;
    ControlButton* getSignButton() const { return signButton; }
    ControlButton* getCloseButton() const { return closeButton; }
    Label* getTipLabel() const { return tipLabel; }
    // The gold animation of a claim, or null before one.
    Sprite* getGoldAnimation() const { return goldAnimation; }
    // Where the gold animation writes its "claimed" banner, in world space; empty before a claim.
    Rect getGoldBannerBox() const;

protected:
    DDZSignLayer() = default;

private:
    void initSign();
    void buildPanel();
    void buildTiles();
    void buildDecorations();
    void buildButtons();
    void claimReward();
    void playGoldAnimation();
    Vec2 goldAnimationPosition(const Sprite& coins) const;
    void showClaimedLine(int days, SignGoldItem* tile);
    static int tileIndexForRun(int days);

    SignDelegate* delegate = nullptr;
    Scale9Sprite* panel = nullptr;
    Label* tipLabel = nullptr;
    Sprite* goldAnimation = nullptr;
    ControlButton* signButton = nullptr;
    ControlButton* closeButton = nullptr;
    int count = 0;
    bool claimedToday = false;
};
