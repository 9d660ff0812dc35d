#pragma once

#include <string_view>

#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/widgets/Control.h"

// A box that a tap ticks and unticks: one picture for the empty box, one for the ticked box.
// A tap (finger down and up on the box) flips the checked flag and sends ValueChanged, then
// TouchUpInside; setChecked changes the flag without events. Its size is the empty box's.
// Disabled, it is greyed and ignores touches. Main thread only.
class ControlCheckBox : public Control {
public:
    // Main thread. A check box from cached sprite frames; null when one is absent.
    static RefPtr<ControlCheckBox> createWithFrameNames(std::string_view uncheckedFrame,
                                                        std::string_view checkedFrame);
    // Main thread. A check box over the two sprites (no parent); null (log line) if one is null.
    static RefPtr<ControlCheckBox> createWithSprites(RefPtr<Sprite> unchecked, RefPtr<Sprite> checked);

    void setChecked(bool checked);
    bool isChecked() const { return checked_; }

protected:
    ControlCheckBox() = default;
    bool initWithSprites(RefPtr<Sprite> unchecked, RefPtr<Sprite> checked);
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void updateLook() override;

private:
    RefPtr<Sprite> unchecked_;
    RefPtr<Sprite> checkedSprite_;
    bool checked_ = false;
};
