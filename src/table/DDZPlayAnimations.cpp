/*
 * Turns the type of a played combination into a short animation over the table and a sound. The
 * card type is first reduced to a kind, and the kind picks one of five routines. Each routine puts
 * sprites on the given layer and runs a sequence of actions whose last step takes them away again,
 * so nothing is kept between calls. A picture that cannot be created is left out while the sound
 * still plays; a null layer stops both. The file lists at the end use the same constants and
 * helpers as the animations, so both name the same files.
 */
#include "table/DDZPlayAnimations.h"

#include <cstdio>

#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "table/DDZAudioMgr.h"
#include "table/TableShake.h"

namespace {

// The number in a format has to match the file names: %d writes straight_wind1, while %02d pads to
// two digits, as in anim_pair_00.
constexpr const char* kStraightFile = "images/anim/straight.png";
constexpr const char* kStraightWindFormat = "images/anim/straight_wind%d.png";
constexpr const char* kComboPairFormat = "images/anim/anim_pair_%02d.png";
constexpr const char* kPlaneFile = "images/anim/plane1.png";
constexpr const char* kPlaneTurnedFile = "images/anim/plane2.png";
constexpr const char* kBombFile = "images/anim/bomb/bomb.png";
constexpr const char* kExplosionFormat = "images/anim/bomb/explosion%02d.png";
constexpr const char* kRocketFile = "images/anim/rocket.png";
constexpr const char* kRocketFireFormat = "images/anim/rocket_fire%d.png";
constexpr const char* kRocketSmokeFormat = "images/anim/rocket_yan%d.png";

constexpr const char* kStraightSound = "audio/effect/CardType_One_Line.mp3";
constexpr const char* kComboPairSound = "audio/effect/CardType_Double_Line.mp3";
constexpr const char* kAircraftSound = "audio/effect/CardType_Aircraft.mp3";
constexpr const char* kBombSound = "audio/effect/CardType_Bomb.mp3";
constexpr const char* kRocketSound = "audio/effect/CardType_Missile.mp3";

constexpr float kStraightScale = 0.8f;
// The plane enters at this scale and grows to 1.0 on its first leg.
constexpr float kPlaneStartScale = 0.3f;
// The part of the turned plane's picture that is shown once it has arrived.
constexpr Rect kPlaneTurnedCell{0.0f, 0.0f, 444.0f, 294.0f};

// The frame files first ... last of a numbered picture series.
std::vector<std::string> numberedFiles(const char* format, int first, int last) {
    // Both ends count: first 1 and last 3 give three names. A last below first gives an empty
    // list, on which the front() calls below would be undefined.
    std::vector<std::string> files;
    for (int i = first; i <= last; ++i) {
        char name[96];
        // A name longer than 95 characters would be cut off, not overflow the buffer.
        std::snprintf(name, sizeof name, format, i);
        files.emplace_back(name);
    }
    return files;
}

RefPtr<Animate> animateFiles(const std::vector<std::string>& files) {
    // One run lasts the number of files times kFrameSeconds, which getDurationOfKind counts on.
    RefPtr<Animation> animation = Animation::create(DDZPlayAnimations::kFrameSeconds);
    for (const std::string& file : files) animation->addFrameWithFile(file.c_str());
    return Animate::create(animation);
}

void playSound(const char* file) {
    DDZAudioMgr::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// The point at fractions of the visible area, shifted by a few design points.
Vec2 visiblePoint(Size size, Vec2 origin, float fx, float fy, float dx = 0.0f, float dy = 0.0f) {
    // In a visible area of 960 by 640 with its origin at (0, 0), fractions 0.5 and 0.5 with dy 20
    // give (480, 340), a little above the centre. Fractions scale with the window; dx and dy do
    // not.
    return Vec2(origin.x + size.width * fx + dx, origin.y + size.height * fy + dy);
}

std::vector<std::string> straightWindFiles() {
    return numberedFiles(kStraightWindFormat, 1, DDZPlayAnimations::kStraightFrames);
}
std::vector<std::string> comboPairFiles() {
    // This series is numbered from 00, so its last number is one below the frame count; the other
    // series start at 1 and end at their count.
    return numberedFiles(kComboPairFormat, 0, DDZPlayAnimations::kComboPairFrames - 1);
}
std::vector<std::string> explosionFiles() {
    return numberedFiles(kExplosionFormat, 1, DDZPlayAnimations::kExplosionFrames);
}
std::vector<std::string> rocketFireFiles() {
    return numberedFiles(kRocketFireFormat, 1, DDZPlayAnimations::kRocketFireFrames);
}
std::vector<std::string> rocketSmokeFiles() {
    return numberedFiles(kRocketSmokeFormat, 1, DDZPlayAnimations::kRocketSmokeFrames);
}

}  // namespace

DDZPlayAnimations::Kind DDZPlayAnimations::getKindForCardType(CardComboType type) {
    switch (type) {
        case CardComboType::SingleStraight:
            return Kind::Straight;
        case CardComboType::DoubleStraight:
            return Kind::ComboPair;
        case CardComboType::ThreeStraightAttachSingle:
        case CardComboType::ThreeStraightAttachPair:
            return Kind::Aircraft;
        // These four types share the bomb's picture and sound.
        case CardComboType::Bomb:
        case CardComboType::BombStraight:
        case CardComboType::King3:
        case CardComboType::King4:
            return Kind::Bomb;
        case CardComboType::Rocket:
            return Kind::Rocket;
        // A card type not named above gets no animation, and so no sound from here either.
        default:
            return Kind::None;
    }
}

// The lengths are worked out from the constants, not asked of the running actions, so a change to
// a sequence below has to be made here too.
float DDZPlayAnimations::getDurationOfKind(Kind kind) {
    switch (kind) {
        case Kind::Straight:
            return kStraightFrames * kFrameSeconds;
        case Kind::ComboPair:
            return kComboPairFrames * kFrameSeconds;
        case Kind::Aircraft:
            return 2.0f * kAircraftLegSeconds;
        case Kind::Bomb:
            // The fall and the explosion run one after the other, so their times add up.
            return kBombDropSeconds + kExplosionFrames * kFrameSeconds;
        // Only the rise counts: the fire and the smoke loop until the rocket's last step ends
        // them.
        case Kind::Rocket:
            return kRocketRiseSeconds;
        case Kind::None:
            break;
    }
    return 0.0f;
}

// The result tells whether the type has an animation, not whether pictures appeared: a null layer
// or a missing picture still gives true.
bool DDZPlayAnimations::animateWithCardType(CardComboType type, Node* layer, Size visibleSize,
                                            Vec2 visibleOrigin) {
    switch (getKindForCardType(type)) {
        case Kind::Straight:
            animateWithStraight(layer, visibleSize, visibleOrigin);
            return true;
        case Kind::ComboPair:
            animateWithComboPair(layer, visibleSize, visibleOrigin);
            return true;
        case Kind::Aircraft:
            animateWithAircraft(layer, visibleSize, visibleOrigin);
            return true;
        case Kind::Bomb:
            animateWithBomb(layer, visibleSize, visibleOrigin);
            return true;
        case Kind::Rocket:
            animateWithRocket(layer, visibleSize, visibleOrigin);
            return true;
        case Kind::None:
            break;
    }
    return false;
}

void DDZPlayAnimations::animateWithStraight(Node* layer, Size visibleSize, Vec2 visibleOrigin) {
    if (!layer) return;
    RefPtr<Sprite> straight = Sprite::createWithFile(kStraightFile);
    const std::vector<std::string> windFiles = straightWindFiles();
    RefPtr<Sprite> wind = Sprite::createWithFile(windFiles.front());
    // Both sprites are needed, because the end of the wind is what removes the picture; without
    // the wind it would stay on the table.
    if (straight && wind) {
        straight->setScale(kStraightScale);
        straight->setPosition(visiblePoint(visibleSize, visibleOrigin, 0.5f, 0.5f, 0.0f, 20.0f));
        layer->addChild(straight, kAnimationZOrder);
        const Size picture = straight->getContentSize();
        // The wind is a child, so its position is in the picture's own space: on a picture of 400
        // by 200 it sits at (200, 100), the middle. The picture's scale applies to it too.
        wind->setPosition(picture.width * 0.5f, picture.height * 0.5f);
        straight->addChild(wind);
        // The gust blows once; its last call takes the picture it blows over away with it.
        Sprite* gust = wind.get();
        // The parent is looked up when the gust ends, and a wind that no longer has one is
        // skipped.
        wind->runAction(Sequence::create({animateFiles(windFiles), CallFunc::create([gust] {
                                              if (Node* blownPicture = gust->getParent())
                                                  blownPicture->removeFromParent();
                                          })}));
    }
    playSound(kStraightSound);
}

void DDZPlayAnimations::animateWithComboPair(Node* layer, Size visibleSize, Vec2 visibleOrigin) {
    if (!layer) return;
    const std::vector<std::string> files = comboPairFiles();
    // The sprite starts out with the series' first file, so the list must not be empty:
    // kComboPairFrames has to be at least 1.
    if (RefPtr<Sprite> pairs = Sprite::createWithFile(files.front())) {
        pairs->setPosition(visiblePoint(visibleSize, visibleOrigin, 0.5f, 0.5f, 0.0f, 20.0f));
        layer->addChild(pairs, kAnimationZOrder);
        pairs->runAction(Sequence::create({animateFiles(files), RemoveSelf::create()}));
    }
    playSound(kComboPairSound);
}

// The plane flies two legs of equal time: from the right edge to just above the centre, growing on
// the way, then out over the top at a third of the width. Its picture is swapped between the legs.
void DDZPlayAnimations::animateWithAircraft(Node* layer, Size visibleSize, Vec2 visibleOrigin) {
    if (!layer) return;
    if (RefPtr<Sprite> plane = Sprite::createWithFile(kPlaneFile)) {
        plane->setScale(kPlaneStartScale);
        plane->setPosition(visiblePoint(visibleSize, visibleOrigin, 1.0f, 0.5f, 0.0f, 50.0f));
        layer->addChild(plane, kAnimationZOrder);
        // A plain pointer is enough: the callback is a step of the plane's own sequence and runs
        // before RemoveSelf. An owning one could let the plane hold itself through its action.
        Sprite* flying = plane.get();
        plane->runAction(Sequence::create({
            Spawn::create({MoveTo::create(kAircraftLegSeconds,
                                          visiblePoint(visibleSize, visibleOrigin, 0.5f, 0.5f, 0.0f, 20.0f)),
                           ScaleTo::create(kAircraftLegSeconds, 1.0f)}),
            CallFunc::create([flying] {
                // The cell is set only when the turned picture was taken, as it is measured for
                // that picture and would cut another one wrongly.
                if (flying->setTexture(kPlaneTurnedFile)) flying->setTextureRect(kPlaneTurnedCell);
            }),
            // Up and off the top of the screen.
            MoveTo::create(kAircraftLegSeconds,
                           visiblePoint(visibleSize, visibleOrigin, 1.0f / 3.0f, 1.0f, 0.0f, 150.0f)),
            RemoveSelf::create(),
        }));
    }
    playSound(kAircraftSound);
}

// One sprite serves for both parts: it falls from the top edge to just above the centre, then runs
// through the explosion frames. The sound starts with the fall, while the vibration and the shake
// wait for the last frame.
void DDZPlayAnimations::animateWithBomb(Node* layer, Size visibleSize, Vec2 visibleOrigin) {
    if (!layer) return;
    if (RefPtr<Sprite> bomb = Sprite::createWithFile(kBombFile)) {
        bomb->setPosition(visiblePoint(visibleSize, visibleOrigin, 0.5f, 1.0f));
        layer->addChild(bomb, kAnimationZOrder);
        Sprite* exploding = bomb.get();
        bomb->runAction(Sequence::create({
            MoveTo::create(kBombDropSeconds,
                           visiblePoint(visibleSize, visibleOrigin, 0.5f, 0.5f, 0.0f, 20.0f)),
            animateFiles(explosionFiles()),
            CallFunc::create([exploding, layer] {
                // The vibration does not depend on TableShake::isWanted, which decides on the
                // shake alone.
                DDZAudioMgr::getInstance()->vibrate(kBombVibrationMilliseconds);
                // The explosion is the layer's child: the layer is still there to shake.
                if (TableShake::isWanted()) TableShake::shake(*layer);
                // This stays last: once off the layer, the sprite may be gone, and the sequence
                // that is running this callback with it.
                exploding->removeFromParent();
            }),
        }));
    }
    playSound(kBombSound);
}

// The rocket's own sequence governs all three sprites. The fire is its child and leaves with it;
// the smoke is a child of the layer and has to be removed separately.
void DDZPlayAnimations::animateWithRocket(Node* layer, Size visibleSize, Vec2 visibleOrigin) {
    if (!layer) return;
    RefPtr<Sprite> rocket = Sprite::createWithFile(kRocketFile);
    if (rocket) {
        rocket->setPosition(visiblePoint(visibleSize, visibleOrigin, 0.5f, 0.0f));
        layer->addChild(rocket, kAnimationZOrder);

        const std::vector<std::string> fireFiles = rocketFireFiles();
        if (RefPtr<Sprite> fire = Sprite::createWithFile(fireFiles.front())) {
            // Anchored at its top edge and placed at the rocket's bottom edge, the fire hangs
            // below the rocket and rises with it.
            fire->setAnchorPoint({0.5f, 1.0f});
            fire->setPosition(rocket->getContentSize().width * 0.5f, 0.0f);
            rocket->addChild(fire);
            fire->runAction(RepeatForever::create(animateFiles(fireFiles)));
        }

        // The smoke stays at the launch point under the rocket; the rocket takes it away at the end.
        const std::vector<std::string> smokeFiles = rocketSmokeFiles();
        // Declared outside the check because the rocket's callback captures it, null or not.
        RefPtr<Sprite> smoke = Sprite::createWithFile(smokeFiles.front());
        if (smoke) {
            smoke->setAnchorPoint({0.5f, 0.0f});
            smoke->setPosition(visiblePoint(visibleSize, visibleOrigin, 0.5f, 0.0f));
            layer->addChild(smoke, kSmokeZOrder);
            smoke->runAction(RepeatForever::create(animateFiles(smokeFiles)));
        }

        Sprite* rising = rocket.get();
        // The move is relative: with a visible height of 640 the rocket's position goes from the
        // bottom edge to 640 above it, the top edge.
        rocket->runAction(Sequence::create({
            MoveBy::create(kRocketRiseSeconds, Vec2(0.0f, visibleSize.height)),
            CallFunc::create([rising, smoke] {
                // The smoke goes first, since removing the rocket may end the sequence that holds
                // this callback and its reference to the smoke.
                if (smoke) smoke->removeFromParent();
                rising->removeFromParent();
            }),
        }));
    }
    playSound(kRocketSound);
}

// Single pictures come first, then each series in frame order. A picture used by a new animation
// has to be added here by hand.
std::vector<std::string> DDZPlayAnimations::getPictureFiles() {
    std::vector<std::string> files = {kStraightFile, kPlaneFile, kPlaneTurnedFile, kBombFile, kRocketFile};
    for (const auto& series :
         {straightWindFiles(), comboPairFiles(), explosionFiles(), rocketFireFiles(), rocketSmokeFiles()})
        files.insert(files.end(), series.begin(), series.end());
    return files;
}

// One sound for each kind except None; a new kind's sound has to be added here as well.
std::vector<std::string> DDZPlayAnimations::getSoundFiles() {
    return {kStraightSound, kComboPairSound, kAircraftSound, kBombSound, kRocketSound};
}
