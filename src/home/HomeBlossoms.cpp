/*
 * Keeps a small animated decoration running on a layer it does not own. start adds the leaves and
 * the first blossoms; from then on each blossom's own action sequence ends in replaceBlossom,
 * which adds the next one with the same picture. The start and landing points come from the
 * private generator, so it should be seeded before start. Actions hold a plain pointer to this
 * object, which therefore has to outlive the blossoms on the layer.
 */
#include "home/HomeBlossoms.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/OrbitTurn.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"

namespace {

// The picture for each of the five blossoms; a replacement reuses the number, so this mix stays
// the same.
constexpr int kPictures[HomeBlossoms::kBlossomCount] = {1, 2, 3, 1, 2};
constexpr int kRippleFrames = 12;
constexpr float kRippleFrameSeconds = 0.1f;
constexpr double kFallSeconds = 5.0;
constexpr double kFadeSeconds = 1.0;
constexpr double kSwaySeconds = 3.2;
constexpr float kSwayDegrees = 100.0f;
constexpr float kSwayEaseRate = 3.0f;
constexpr double kTurnSeconds = 8.0;

std::string numberedFrame(const char* format, int number) {
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

}  // namespace

HomeBlossoms::HomeBlossoms(Node& parent, float visibleWidth, float visibleHeight)
    : layer(parent), width(visibleWidth), height(visibleHeight) {}

void HomeBlossoms::start() {
    addLeaves();
    for (int k = 1; k <= kBlossomCount; ++k) addBlossom(kPictures[k - 1], static_cast<float>(k));
}

std::int64_t HomeBlossoms::draw() {
    // Masking to 31 bits keeps the value from being negative, so the remainders taken in
    // addBlossom are not negative either.
    return static_cast<std::int64_t>(random.next() & 0x7fffffffu);
}

Vec2 HomeBlossoms::getLeafPosition(int index) const {
    // In an area of 900 by 480 the leaves stand at (400, 96) and (600, 106).
    return {width / 3 + 100 + 200.0f * static_cast<float>(index),
            height / 5 + 10.0f * static_cast<float>(index)};
}

void HomeBlossoms::relayout(float visibleWidth, float visibleHeight) {
    width = visibleWidth;
    height = visibleHeight;
    for (std::size_t i = 0; i < leaves.size(); ++i)
        leaves[i]->setPosition(getLeafPosition(static_cast<int>(i)));
}

void HomeBlossoms::addLeaves() {
    Engine* engine = Engine::current();
    if (engine == nullptr) return;
    SpriteFrameCache& frames = engine->getSpriteFrameCache();
    for (int i = 0; i < 2; ++i) {
        RefPtr<Sprite> leaf = Sprite::createWithSpriteFrameName("yezi1.png");
        if (!leaf) continue;
        leaf->setPosition(getLeafPosition(i));
        layer.addChild(leaf);
        // Recorded before the ripple is tried, so a leaf without a ripple still moves in relayout.
        leaves.push_back(leaf.get());
        RefPtr<Sprite> ripple = Sprite::createWithSpriteFrameName("shuibo0001.png");
        if (!ripple) continue;
        ripple->setAnchorPoint(Vec2(0.5f, 1.0f));
        ripple->setPosition(leaf->getContentSize().width / 2, 10);
        leaf->addChild(ripple);
        RefPtr<Animation> animation = Animation::create(kRippleFrameSeconds);
        for (int n = 1; n <= kRippleFrames; ++n) {
            // Asks for shuibo0001.png to shuibo0012.png; a frame that is not found is left out and
            // the ripple runs on the rest.
            if (SpriteFrame* frame = frames.getSpriteFrameByName(numberedFrame("shuibo%04d.png", n))) {
                animation->addFrame(frame);
            }
        }
        ripple->runAction(RepeatForever::create(Animate::create(animation)));
    }
}

void HomeBlossoms::addBlossom(int picture, float waitSeconds) {
    RefPtr<Sprite> blossom = Sprite::createWithSpriteFrameName(numberedFrame("taohua%d.png", picture));
    if (!blossom) return;
    const auto startX = static_cast<float>(draw() % 200);
    // At least 1, because a height below 1 would make the remainder below divide by zero.
    const std::int64_t rows = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor(height)));
    // Starts in the upper half: for a height of 480 the whole-number halving gives 0 to 239, so
    // startY runs from 240 to 479.
    const auto startY = height / 2 + static_cast<float>((draw() % rows) / 2);
    const Vec2 landing(static_cast<float>(draw() % 450 + 300), height / 5 + 10);
    // replaceBlossom reads the picture's number back from this tag.
    blossom->setTag(picture);
    blossom->setPosition(startX, startY);
    blossom->setRotation(30.0f);
    blossom->setScale(0.8f);
    layer.addChild(blossom);

    // A plain pointer, since a counted one held by the blossom's own action would keep the blossom
    // alive through itself.
    Sprite* self = blossom.get();
    // Three actions run side by side. This one hides the blossom for its wait, drops it in 5
    // seconds, fades it in 1 and replaces it, so the first blossom lasts 7 seconds and a
    // replacement 6.
    blossom->runAction(Sequence::create({Hide::create(), DelayTime::create(waitSeconds), Show::create(),
                                         MoveTo::create(kFallSeconds, landing), FadeOut::create(kFadeSeconds),
                                         CallFunc::create([this, self] { replaceBlossom(self); })}));
    // The two eased turns cancel out, so the sway comes back to the starting 30 degrees every 6.4
    // seconds.
    blossom->runAction(RepeatForever::create(
        Sequence::create({EaseInOut::create(RotateBy::create(kSwaySeconds, -kSwayDegrees), kSwayEaseRate),
                          EaseInOut::create(RotateBy::create(kSwaySeconds, kSwayDegrees), kSwayEaseRate)})));
    blossom->runAction(RepeatForever::create(OrbitTurn::create(kTurnSeconds, 1, 0, 0, 360, 45, 0)));
}

void HomeBlossoms::replaceBlossom(Sprite* blossom) {
    // Read before the removal, which may release the sprite.
    const int picture = blossom->getTag();
    blossom->removeFromParent();
    addBlossom(picture, 0.0f);
}
