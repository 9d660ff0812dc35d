#pragma once

#include "engine/RefPtr.h"
#include "table/GLBaseLayer.h"

class MenuItem;
class ScrollView;
class Scale9Sprite;

// The help page: a title bar with a back button over a panel in which the rules scroll. The
// back button and the Back key return to the home screen. Main thread only.
class HelpLayer : public GLBaseLayer {
public:
    static RefPtr<HelpLayer> create();
    bool init() override;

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
    void buildContent(float barHeight);
    void listenForBackKey();

    Scale9Sprite* contentPanel = nullptr;
    ScrollView* scrollView = nullptr;
};
