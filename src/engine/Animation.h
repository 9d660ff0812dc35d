#pragma once

#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

// A frame animation: sprite frames shown one after another, each for its number of units
// times the delay per unit (seconds), loops times over. Main thread only.
class Animation : public Ref {
public:
    // Main thread. An animation of frames, each one unit long; delay in seconds; loops >= 1.
    static RefPtr<Animation> createWithFrames(std::vector<RefPtr<SpriteFrame>> frames, float delayPerUnit,
                                              unsigned loops = 1);
    // Main thread. An empty animation; fill it with addFrame.
    static RefPtr<Animation> create(float delayPerUnit = 0.1f);

    // Main thread. Appends a frame lasting units delays (null frames are ignored with a log).
    void addFrame(RefPtr<SpriteFrame> frame, float units = 1.0f);
    // Main thread. Appends the whole picture of the file name as a frame (via the texture cache);
    // false plus a log line when it cannot be loaded.
    bool addFrameWithFile(std::string_view fileName);
    // Main thread. Seconds per unit, and how many times the frames play (at least 1).
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops == 0 ? 1 : loops; }
    unsigned getLoops() const { return loops_; }

    // One frame and its length in units.
    struct Step {
        RefPtr<SpriteFrame> frame;
        float units = 1.0f;
    };
    // Main thread. The frames in order (owned by the animation).
    const std::vector<Step>& getSteps() const { return steps_; }
    // Main thread. Sum of the units of all frames (one loop).
    float getTotalUnits() const;
    // Main thread. Seconds of one loop times loops.
    float getDuration() const { return getTotalUnits() * delayPerUnit_ * static_cast<float>(loops_); }

private:
    Animation() = default;
    std::vector<Step> steps_;
    float delayPerUnit_ = 0.1f;
    unsigned loops_ = 1;
};
