#pragma once

#include "engine/Animation.h"
#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Shows the frames of an Animation on a Sprite target, each for its time; targets that are not
// sprites are left alone. Duration = the animation's duration.
class Animate : public TimedAction {
public:
    // Main thread. Null if animation is null.
    static RefPtr<Animate> create(RefPtr<Animation> animation);
    void start(Node* target) override;
    void update(float progress) override;

private:
    explicit Animate(RefPtr<Animation> animation);
    RefPtr<Animation> animation_;
    int shownIndex_ = -1;
};
