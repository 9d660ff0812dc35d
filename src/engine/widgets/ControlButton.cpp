/*
 * Shows the title, colour and background of the button's current state and turns touches into
 * press, drag and release events. The touch hooks set the highlighted flag, the base then calls
 * updateLook, and that picks the parts from the per-state maps, resizes the button and ends the
 * zoom when it is no longer pressed. Events go out after the flag and look have changed, so
 * handlers see the new state. The Normal entries must exist, as the other states fall back on
 * them.
 */
#include "engine/widgets/ControlButton.h"

#include <algorithm>

#include "engine/EngineLog.h"

namespace {

// How much a pressed button grows.
constexpr float kZoomFactor = 1.1f;
constexpr Color3 kGreyedTint{128, 128, 128};
constexpr Color3 kDisabledTitleColour{128, 128, 128};
// Room left and right / above and below the title (design points).
constexpr float kTitleMarginX = 12.0f;
constexpr float kTitleMarginY = 2.0f;

}  // namespace

RefPtr<ControlButton> ControlButton::createWithTitle(std::string_view title, std::string_view fontName,
                                                     float fontSize, RefPtr<Scale9Sprite> background) {
    RefPtr<ControlButton> button(new ControlButton());
    if (!button->initWithTitle(title, fontName, fontSize, std::move(background))) return nullptr;
    return button;
}

RefPtr<ControlButton> ControlButton::createWithBackground(RefPtr<Scale9Sprite> background) {
    // The label is made even without a text, so a title can be set later in this font. Until then
    // computeSize ignores it.
    return createWithTitle("", "Arial", 12.0f, std::move(background));
}

bool ControlButton::initWithTitle(std::string_view title, std::string_view fontName, float fontSize,
                                  RefPtr<Scale9Sprite> background) {
    if (!background) {
        EngineLog::warn("control", "button without a background");
        return false;
    }
    if (!Control::init()) return false;
    // The label must exist before the background is set: setBackgroundForState ends in updateLook,
    // which does nothing without a title and here makes the first layout.
    title_ = Label::createWithSystemFont(title, fontName, fontSize);
    if (!title_) return false;
    title_->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(title_, 1);
    titles_[ControlState::Normal] = std::string(title);
    titleColours_[ControlState::Normal] = Color3::white();
    titleColours_[ControlState::Disabled] = kDisabledTitleColour;
    setBackgroundForState(std::move(background), ControlState::Normal);
    return true;
}

void ControlButton::setTitleForState(std::string_view title, ControlState state) {
    // An empty string counts as the state's own title and does not fall back to the normal one.
    titles_[state] = std::string(title);
    updateLook();
}

std::string ControlButton::getTitleForState(ControlState state) const {
    auto it = titles_.find(state);
    if (it == titles_.end()) it = titles_.find(ControlState::Normal);
    return it == titles_.end() ? std::string() : it->second;
}

Color3 ControlButton::getTitleColourForState(ControlState state) const {
    auto it = titleColours_.find(state);
    if (it == titleColours_.end()) it = titleColours_.find(ControlState::Normal);
    return it == titleColours_.end() ? Color3::white() : it->second;
}

void ControlButton::setBackgroundForState(RefPtr<Scale9Sprite> background, ControlState state) {
    // The normal background is the fallback in getCurrentBackground, so it can be replaced but not
    // taken away.
    if (!background && state == ControlState::Normal) {
        EngineLog::warn("control", "a button's normal background cannot be removed");
        return;
    }
    auto it = backgrounds_.find(state);
    if (it != backgrounds_.end()) {
        removeChild(it->second.get());
        backgrounds_.erase(it);
    }
    if (background) {
        background->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Added to the node before the move below, which hands the pointer to the map.
        addChild(background, 0);
        backgrounds_[state] = std::move(background);
    }
    updateLook();
}

Scale9Sprite* ControlButton::getCurrentBackground() const {
    auto it = backgrounds_.find(getState());
    if (it == backgrounds_.end()) it = backgrounds_.find(ControlState::Normal);
    return it == backgrounds_.end() ? nullptr : it->second.get();
}

// Measures the original picture, not the preferred size set by updateLook, so an earlier stretch
// does not feed into the result. A 100 x 40 background with a 90 x 20 text gives max(100, 90 + 24)
// by max(40, 20 + 4), that is 114 x 40. Only the current state's background counts, so the size
// can change with the state.
Size ControlButton::computeSize() const {
    Size size;
    if (const Scale9Sprite* background = getCurrentBackground()) {
        size.width = std::max(size.width, background->getOriginalSize().width);
        size.height = std::max(size.height, background->getOriginalSize().height);
    }
    if (title_ && !title_->getString().empty()) {
        const Size text = title_->getContentSize();
        size.width = std::max(size.width, text.width + 2.0f * kTitleMarginX);
        size.height = std::max(size.height, text.height + 2.0f * kTitleMarginY);
    }
    return size;
}

void ControlButton::updateLook() {
    if (!title_) return;
    const ControlState state = getState();
    // The text has to be set before computeSize, which measures the label.
    title_->setString(getTitleForState(state));
    title_->setColor(getTitleColourForState(state));
    const Size size = computeSize();
    setContentSize(size);
    title_->setPosition(size.width * 0.5f, size.height * 0.5f);
    Scale9Sprite* shown = getCurrentBackground();
    const bool greyed = state == ControlState::Disabled && !backgrounds_.count(ControlState::Disabled);
    for (auto& [backgroundState, background] : backgrounds_) {
        background->setVisible(background.get() == shown);
        background->setPreferredSize(size);
        background->setPosition(size.width * 0.5f, size.height * 0.5f);
        // White undoes an earlier grey tint once the button is enabled again.
        background->setColor(greyed ? kGreyedTint : Color3::white());
    }
    // Release, dragging off, cancelling and disabling all pass through here, so the touch hooks
    // call only startZoom themselves.
    if (state != ControlState::Highlighted) endZoom();
}

void ControlButton::startZoom() {
    // A second start while zoomed would remember the enlarged scale as the normal one. From scale
    // 2 the button goes to 2.2, and endZoom puts back the stored 2.
    if (!zoomOnTouchDown_ || zoomed_) return;
    zoomed_ = true;
    unzoomedScaleX_ = getScaleX();
    unzoomedScaleY_ = getScaleY();
    setScaleX(unzoomedScaleX_ * kZoomFactor);
    setScaleY(unzoomedScaleY_ * kZoomFactor);
}

void ControlButton::endZoom() {
    // Tests zoomed_ and not zoomOnTouchDown_, so a button still shrinks back if zooming is turned
    // off during a press.
    if (!zoomed_) return;
    zoomed_ = false;
    setScaleX(unzoomedScaleX_);
    setScaleY(unzoomedScaleY_);
}

bool ControlButton::onTouchBegan(const Touch& touch) {
    if (!containsWorldPoint(touch.location)) return false;
    setHighlighted(true);
    startZoom();
    sendEvents(ControlEvent::TouchDown);
    return true;
}

void ControlButton::onTouchMoved(const Touch& touch) {
    const bool inside = containsWorldPoint(touch.location);
    // The highlighted flag remembers whether the finger was inside at the last step. Crossing the
    // edge outwards sends DragExit and then DragOutside; further moves outside send only
    // DragOutside.
    if (inside != isHighlighted()) {
        setHighlighted(inside);
        if (inside) startZoom();
        sendEvents(inside ? ControlEvent::DragEnter : ControlEvent::DragExit);
    }
    sendEvents(inside ? ControlEvent::DragInside : ControlEvent::DragOutside);
}

void ControlButton::onTouchEnded(const Touch& touch) {
    // Read before the highlight is cleared, which also resets the zoom. A finger last seen outside
    // counts as outside even if it lifts over the button.
    const bool inside = isHighlighted() && containsWorldPoint(touch.location);
    setHighlighted(false);
    sendEvents(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void ControlButton::onTouchCancelled(const Touch& touch) {
    setHighlighted(false);
    sendEvents(ControlEvent::TouchCancel);
}
