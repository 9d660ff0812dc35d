#pragma once

#include <string_view>

#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/widgets/Control.h"

// A horizontal slider: a track, the filled part of the track from its left end to the value,
// and a thumb at the value (an optional second thumb picture shows while dragged). Its size
// is the track's. A touch on the track (or the thumb) moves the value there and drags it;
// every change of the value, from a finger or from setValue, sends ValueChanged. Disabled, it
// is greyed and ignores touches. Main thread only.
class ControlSlider : public Control {
public:
    // Main thread. A slider from cached sprite frames (draggedThumbFrame may be empty). Null
    // when a required frame is absent (the frame cache logs it).
    static RefPtr<ControlSlider> createWithFrameNames(std::string_view trackFrame,
                                                      std::string_view progressFrame,
                                                      std::string_view thumbFrame,
                                                      std::string_view draggedThumbFrame = {});
    // Main thread. A slider over the given sprites (draggedThumb may be null; none may have a
    // parent). Null, with a "control" log line, when a required sprite is null.
    static RefPtr<ControlSlider> createWithSprites(RefPtr<Sprite> track, RefPtr<Sprite> progress,
                                                   RefPtr<Sprite> thumb, RefPtr<Sprite> draggedThumb);

    // Main thread. The range; the value is clamped into it (a maximum below the minimum is
    // raised to it). Defaults 0 and 1.
    void setMinimumValue(float minimum);
    void setMaximumValue(float maximum);
    float getMinimumValue() const { return minimum_; }
    float getMaximumValue() const { return maximum_; }
    // Main thread. Sets the value, clamped into the range; sends ValueChanged when it changed.
    // A value that is not finite is ignored.
    void setValue(float value);
    float getValue() const { return value_; }

    // Main thread. The parts (owned by the slider), for their looks (opacity of the filled part...).
    Sprite* getTrackSprite() const { return track_.get(); }
    Sprite* getProgressSprite() const { return progress_.get(); }
    Sprite* getThumbSprite() const { return thumb_.get(); }
    // Main thread. The value that a finger at the world point would give.
    float valueForWorldPoint(Vec2 worldPoint) const;

protected:
    ControlSlider() = default;
    bool initWithSprites(RefPtr<Sprite> track, RefPtr<Sprite> progress, RefPtr<Sprite> thumb,
                         RefPtr<Sprite> draggedThumb);
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void updateLook() override;

private:
    float clampValue(float value) const;
    // True when the world point lies on the track or on the thumb.
    bool isOnSlider(Vec2 worldPoint) const;
    void placeParts();
    void cropProgress(float fraction);

    RefPtr<Sprite> track_;
    RefPtr<Sprite> progress_;
    RefPtr<Sprite> thumb_;
    RefPtr<Sprite> draggedThumb_;
    Rect progressRect_;
    bool progressCroppable_ = false;
    float minimum_ = 0.0f;
    float maximum_ = 1.0f;
    float value_ = 0.0f;
};
