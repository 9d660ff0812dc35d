/*
 * Builds an animation's list of steps and sums its length. Both factories start from an empty
 * object, and given frames go through addFrame one by one, so its checks hold for them too.
 */
#include "engine/Animation.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"

RefPtr<Animation> Animation::createWithFrames(std::vector<RefPtr<SpriteFrame>> frames, float delayPerUnit,
                                              unsigned loops) {
    RefPtr<Animation> animation(new Animation());
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    for (auto& frame : frames) animation->addFrame(std::move(frame));
    return animation;
}

RefPtr<Animation> Animation::create(float delayPerUnit) {
    RefPtr<Animation> animation(new Animation());
    animation->setDelayPerUnit(delayPerUnit);
    return animation;
}

void Animation::addFrame(RefPtr<SpriteFrame> frame, float units) {
    if (!frame) {
        EngineLog::warn("animation", "missing frame skipped");
        return;
    }
    // A length that is zero, negative or NaN becomes one unit, so each stored step adds a positive
    // length to the total.
    steps_.push_back({std::move(frame), units > 0.0f ? units : 1.0f});
}

bool Animation::addFrameWithFile(std::string_view fileName) {
    Engine* engine = Engine::current();
    if (!engine) {
        EngineLog::warn("animation", "no engine to load a frame picture");
        return false;
    }
    Texture* texture = engine->getTextureCache().addImage(fileName);
    if (!texture) return false;
    addFrame(SpriteFrame::createWithTexture(texture));
    return true;
}

// Units are relative lengths, not seconds: steps of 1, 2 and 1 give 4, which getDuration turns
// into 0.8 s at 0.1 s per unit and two loops.
float Animation::getTotalUnits() const {
    float total = 0.0f;
    for (const Step& step : steps_) total += step.units;
    return total;
}
