#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Color3.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Scale9Sprite.h"

// A push button: a stretched background and a title, each settable per state (a state without
// its own uses the normal one; a disabled button without its own background shows the normal
// one greyed). Its size is the larger of the background picture and the title with its
// margins. While pressed it grows a little (unless zoom is turned off). Fires
// TouchDown, DragEnter/DragExit, TouchUpInside (a tap), TouchUpOutside, TouchCancel.
// Main thread only.
class ControlButton : public Control {
public:
    // Main thread. A button with title in a system font over background (which must have no
    // parent). Null, with a "control" log line, when background is null.
    static RefPtr<ControlButton> createWithTitle(std::string_view title, std::string_view fontName,
                                                 float fontSize, RefPtr<Scale9Sprite> background);
    // Main thread. A button of a background only.
    static RefPtr<ControlButton> createWithBackground(RefPtr<Scale9Sprite> background);

    // Main thread. The title shown in state (the normal one when state has none).
    void setTitleForState(std::string_view title, ControlState state);
    std::string getTitleForState(ControlState state) const;
    // Main thread. The title's colour in state (white; grey when disabled).
    Color3 getTitleColourForState(ControlState state) const;
    // Main thread. The background of state (null removes a non-normal one).
    void setBackgroundForState(RefPtr<Scale9Sprite> background, ControlState state);
    // Main thread. The background shown now (owned by the button).
    Scale9Sprite* getCurrentBackground() const;
    // Main thread. The title label (owned by the button).
    Label* getTitleLabel() const { return title_.get(); }

    void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
    bool isZoomOnTouchDown() const { return zoomOnTouchDown_; }

protected:
    ControlButton() = default;
    bool initWithTitle(std::string_view title, std::string_view fontName, float fontSize,
                       RefPtr<Scale9Sprite> background);
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void updateLook() override;

private:
    void startZoom();
    void endZoom();
    Size computeSize() const;

    RefPtr<Label> title_;
    std::map<ControlState, std::string> titles_;
    std::map<ControlState, Color3> titleColours_;
    std::map<ControlState, RefPtr<Scale9Sprite>> backgrounds_;
    bool zoomOnTouchDown_ = true;
    bool zoomed_ = false;
    float unzoomedScaleX_ = 1.0f;
    float unzoomedScaleY_ = 1.0f;
};
