/*
 * Maps a horizontal touch position to a value between a minimum and a maximum and draws that value
 * as a filled track with a thumb. The touch hooks convert the point with valueForWorldPoint and
 * hand it to setValue, which clamps and stores it, refreshes the look and sends ValueChanged.
 * placeParts does the reverse mapping from value to position. Both range setters keep the minimum
 * no greater than the maximum, which the clamping depends on.
 */
#include "engine/widgets/ControlSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineLog.h"

namespace {

constexpr Color3 kGreyedTint{128, 128, 128};

RefPtr<Sprite> spriteFromFrame(std::string_view name) {
    // An empty name gives null without a frame lookup. That leaves out the optional dragged thumb,
    // while for the other three parts initWithSprites refuses the null.
    if (name.empty()) return nullptr;
    return Sprite::createWithSpriteFrameName(name);
}

}  // namespace

RefPtr<ControlSlider> ControlSlider::createWithFrameNames(std::string_view trackFrame,
                                                          std::string_view progressFrame,
                                                          std::string_view thumbFrame,
                                                          std::string_view draggedThumbFrame) {
    return createWithSprites(spriteFromFrame(trackFrame), spriteFromFrame(progressFrame),
                             spriteFromFrame(thumbFrame), spriteFromFrame(draggedThumbFrame));
}

RefPtr<ControlSlider> ControlSlider::createWithSprites(RefPtr<Sprite> track, RefPtr<Sprite> progress,
                                                       RefPtr<Sprite> thumb, RefPtr<Sprite> draggedThumb) {
    RefPtr<ControlSlider> slider(new ControlSlider());
    if (!slider->initWithSprites(std::move(track), std::move(progress), std::move(thumb),
                                 std::move(draggedThumb))) {
        return nullptr;
    }
    return slider;
}

bool ControlSlider::initWithSprites(RefPtr<Sprite> track, RefPtr<Sprite> progress, RefPtr<Sprite> thumb,
                                    RefPtr<Sprite> draggedThumb) {
    if (!track || !progress || !thumb) {
        EngineLog::warn("control", "slider without its track, filled part or thumb");
        return false;
    }
    if (!Control::init()) return false;
    track_ = std::move(track);
    progress_ = std::move(progress);
    thumb_ = std::move(thumb);
    draggedThumb_ = std::move(draggedThumb);
    setContentSize(track_->getContentSize());

    // The filled part is cut to the value when its picture is an unrotated cell; otherwise it
    // is squeezed horizontally instead.
    if (SpriteFrame* frame = progress_->getSpriteFrame(); frame && !frame->isRotated()) {
        // The full rectangle is saved because cropProgress later changes the one in the sprite.
        progressRect_ = frame->getRect();
        progressCroppable_ = true;
    }
    track_->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Anchored at its left edge, so the filled part grows to the right from the start of the
    // track.
    progress_->setAnchorPoint(Vec2(0.0f, 0.5f));
    thumb_->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(track_, 0);
    addChild(progress_, 1);
    addChild(thumb_, 2);
    if (draggedThumb_) {
        draggedThumb_->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(draggedThumb_, 2);
    }
    updateLook();
    return true;
}

float ControlSlider::clampValue(float value) const {
    // std::clamp requires minimum_ <= maximum_.
    return std::clamp(value, minimum_, maximum_);
}

void ControlSlider::setMinimumValue(float minimum) {
    minimum_ = minimum;
    // A minimum above the maximum pulls the maximum up: with 0 to 1, a minimum of 5 makes the
    // range 5 to 5 and moves the value to 5.
    maximum_ = std::max(maximum_, minimum_);
    setValue(value_);
    // setValue returns early when the value still fits, but the thumb's place depends on the range
    // too and has to be worked out again.
    updateLook();
}

void ControlSlider::setMaximumValue(float maximum) {
    // Here the minimum wins: with a minimum of 2, asking for a maximum of 1 gives 2.
    maximum_ = std::max(maximum, minimum_);
    setValue(value_);
    updateLook();
}

void ControlSlider::setValue(float value) {
    // A value that is not a number would stick and spread to whatever listens.
    if (!std::isfinite(value)) return;
    const float clamped = clampValue(value);
    // Dragging on past an end clamps to the same value, so no further ValueChanged is sent. Calls
    // from code send the event as touches do.
    if (clamped == value_) return;
    value_ = clamped;
    updateLook();
    requestRedraw();
    sendEvents(ControlEvent::ValueChanged);
}

float ControlSlider::valueForWorldPoint(Vec2 worldPoint) const {
    const float width = getContentSize().width;
    // Avoids a division by zero on an empty track. With a width of 200 and a range of 0 to 10, x =
    // 50 gives 2.5, and a point left of the track gives the minimum.
    if (width <= 0.0f) return minimum_;
    const float x = std::clamp(convertToNodeSpace(worldPoint).x, 0.0f, width);
    return minimum_ + (maximum_ - minimum_) * (x / width);
}

bool ControlSlider::isOnSlider(Vec2 worldPoint) const {
    const Size size = getContentSize();
    const Vec2 local = convertToNodeSpace(worldPoint);
    // The thumb may stand out of the track; touches on it count too.
    const Size thumb = thumb_->getContentSize();
    const float extraY = std::max(0.0f, (thumb.height - size.height) * 0.5f);
    // Half a thumb is added at each end, because the thumb's centre can reach the ends. A 200 x 10
    // track with a 30 x 30 thumb has extraY = 10, so the area starts at (-15, -10) and measures
    // 230 x 30.
    const Rect area(-thumb.width * 0.5f, -extraY, size.width + thumb.width, size.height + 2.0f * extraY);
    return area.containsPoint(local);
}

void ControlSlider::cropProgress(float fraction) {
    if (progressCroppable_) {
        Rect cut = progressRect_;
        // Cut from the saved full width, so repeated calls do not shrink it further: 120 at a
        // fraction of 0.25 gives 30.
        cut.size.width = progressRect_.size.width * fraction;
        progress_->setTextureRect(cut);
        progress_->setScaleX(1.0f);
    } else {
        progress_->setScaleX(fraction);
    }
}

void ControlSlider::placeParts() {
    const Size size = getContentSize();
    const float range = maximum_ - minimum_;
    // An empty range puts the thumb at the start instead of dividing by zero. From -10 to 10, the
    // value 5 gives 15 / 20 = 0.75, so on a 200 wide track the thumb sits at x = 150.
    const float fraction = range > 0.0f ? (value_ - minimum_) / range : 0.0f;
    const float midY = size.height * 0.5f;
    track_->setPosition(size.width * 0.5f, midY);
    progress_->setPosition(0.0f, midY);
    cropProgress(fraction);
    const Vec2 thumbAt(size.width * fraction, midY);
    thumb_->setPosition(thumbAt);
    // The hidden thumb is moved as well, so swapping the two causes no jump.
    if (draggedThumb_) draggedThumb_->setPosition(thumbAt);
}

void ControlSlider::updateLook() {
    if (!track_) return;
    placeParts();
    // Without a dragged thumb this stays false and the normal thumb remains visible during a drag.
    const bool dragged = isHighlighted() && draggedThumb_;
    thumb_->setVisible(!dragged);
    if (draggedThumb_) draggedThumb_->setVisible(dragged);
    const Color3 tint = isEnabled() ? Color3::white() : kGreyedTint;
    for (Sprite* part : {track_.get(), progress_.get(), thumb_.get(), draggedThumb_.get()}) {
        if (part) part->setColor(tint);
    }
}

bool ControlSlider::onTouchBegan(const Touch& touch) {
    if (!isOnSlider(touch.location)) return false;
    setHighlighted(true);
    // Sent before the value jumps to the finger, so listeners hear of the touch ahead of its first
    // ValueChanged.
    sendEvents(ControlEvent::TouchDown);
    setValue(valueForWorldPoint(touch.location));
    return true;
}

void ControlSlider::onTouchMoved(const Touch& touch) {
    // There is no bounds test: once claimed, the drag goes on beside the slider and only the
    // horizontal position counts.
    setValue(valueForWorldPoint(touch.location));
}

void ControlSlider::onTouchEnded(const Touch& touch) {
    setValue(valueForWorldPoint(touch.location));
    setHighlighted(false);
    updateLook();
    // Sent wherever the finger lifts, as the release ends the drag even off the slider.
    sendEvents(ControlEvent::TouchUpInside);
}

void ControlSlider::onTouchCancelled(const Touch& touch) {
    // The value reached so far is kept, not put back to where the drag began.
    setHighlighted(false);
    updateLook();
    sendEvents(ControlEvent::TouchCancel);
}
