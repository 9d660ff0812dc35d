/*
 * Keeps a checked flag, shows one of two sprites for it and flips it when a touch is released on
 * the box. The touch hooks keep the highlighted flag up to date, but updateLook reads only the
 * checked and enabled flags, so a press does not change the picture. Flips by touch go through
 * setChecked, and onTouchEnded adds the events itself.
 */
#include "engine/widgets/ControlCheckBox.h"

#include "engine/EngineLog.h"

namespace {

constexpr Color3 kGreyedTint{128, 128, 128};

}  // namespace

RefPtr<ControlCheckBox> ControlCheckBox::createWithFrameNames(std::string_view uncheckedFrame,
                                                              std::string_view checkedFrame) {
    return createWithSprites(Sprite::createWithSpriteFrameName(uncheckedFrame),
                             Sprite::createWithSpriteFrameName(checkedFrame));
}

RefPtr<ControlCheckBox> ControlCheckBox::createWithSprites(RefPtr<Sprite> unchecked, RefPtr<Sprite> checked) {
    RefPtr<ControlCheckBox> box(new ControlCheckBox());
    if (!box->initWithSprites(std::move(unchecked), std::move(checked))) return nullptr;
    return box;
}

bool ControlCheckBox::initWithSprites(RefPtr<Sprite> unchecked, RefPtr<Sprite> checked) {
    if (!unchecked || !checked) {
        EngineLog::warn("control", "check box without both pictures");
        return false;
    }
    if (!Control::init()) return false;
    unchecked_ = std::move(unchecked);
    checkedSprite_ = std::move(checked);
    // The empty box sets the size and both pictures are centred on it. With a 40 x 40 empty box, a
    // 48 x 48 ticked picture sits at (20, 20) and stands out 4 on each side, without widening the
    // touch area.
    const Size size = unchecked_->getContentSize();
    setContentSize(size);
    for (Sprite* look : {unchecked_.get(), checkedSprite_.get()}) {
        look->setAnchorPoint(Vec2(0.5f, 0.5f));
        look->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
    addChild(unchecked_);
    addChild(checkedSprite_);
    updateLook();
    return true;
}

void ControlCheckBox::setChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    updateLook();
    requestRedraw();
}

void ControlCheckBox::updateLook() {
    // Both sprites are stored together in initWithSprites, so testing one covers the other.
    if (!unchecked_) return;
    unchecked_->setVisible(!checked_);
    checkedSprite_->setVisible(checked_);
    const Color3 tint = isEnabled() ? Color3::white() : kGreyedTint;
    unchecked_->setColor(tint);
    checkedSprite_->setColor(tint);
}

bool ControlCheckBox::onTouchBegan(const Touch& touch) {
    if (!containsWorldPoint(touch.location)) return false;
    setHighlighted(true);
    sendEvents(ControlEvent::TouchDown);
    return true;
}

void ControlCheckBox::onTouchMoved(const Touch& touch) {
    // Leaving the box does not end the touch: sliding off and back still flips it, since
    // onTouchEnded looks only at where the finger lifts.
    setHighlighted(containsWorldPoint(touch.location));
}

void ControlCheckBox::onTouchEnded(const Touch& touch) {
    const bool inside = containsWorldPoint(touch.location);
    setHighlighted(false);
    if (!inside) {
        sendEvents(ControlEvent::TouchUpOutside);
        return;
    }
    // Flipped before the events go out, so a handler that calls isChecked reads the new value.
    setChecked(!checked_);
    sendEvents(ControlEvent::ValueChanged | ControlEvent::TouchUpInside);
}

void ControlCheckBox::onTouchCancelled(const Touch& touch) {
    // A cancelled touch leaves the checked flag as it was.
    setHighlighted(false);
    sendEvents(ControlEvent::TouchCancel);
}
