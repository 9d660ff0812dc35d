#pragma once

#include "engine/RefPtr.h"
#include "table/GLBaseLayer.h"

class MenuItem;
class ScrollView;
class Scale9Sprite;

// The help page: a title bar with a back button over a panel in which the rules scroll (by
// finger, wheel, the page keys and the arrow keys), clipped inside the panel's frame. The back
// button and the Back key return to the home screen. Main thread only.
class HelpLayer : public GLBaseLayer {
public:
    static RefPtr<HelpLayer> create();
    bool init() override;
    // The window changed size: the bar stays on top and the panel fills the rest; the text
    // keeps the line it showed at the top.
    void relayout(const Size& visibleSize) override;

    // Room between the panel's edge and the clipped text area: the frame stays clear.
    static constexpr float kFrameInsetX = 16.0f;
    static constexpr float kFrameInsetY = 16.0f;

    // Plays the click and moves a new home scene in from the left.
    void onMenuItemGoBack(MenuItem* sender);

    // The panel the text scrolls on (owned by the layer), or null when it failed to load.
    Scale9Sprite* getContentPanel() const { return contentPanel; }
    // The scroll view holding the text (owned by the layer), or null.
    ScrollView* getScrollView() const { return scrollView; }

    // The rules shown on the page.
    static const char* getHelpText();

protected:
    HelpLayer() = default;

private:
    float buildTitleBar();
    void buildContent(float titleHeight);
    void listenForBackKey();
    void placeBackground();
    Size getPanelSize() const;

    Node* background = nullptr;
    Node* titleBar = nullptr;
    float barHeight = 0.0f;
    Scale9Sprite* contentPanel = nullptr;
    ScrollView* scrollView = nullptr;
};
