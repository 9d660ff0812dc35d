#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Size.h"
#include "engine/Vec2.h"
#include "rules/CardComboType.h"

// The short full-screen animations of some plays, each with its sound effect. Every animation
// builds its nodes on the table layer (positions from the layer's visible size and origin),
// runs a fixed sequence of actions and removes its own nodes at the end; the layer keeps no
// reference, two plays in a row simply overlap, and nothing waits for them. Main thread only;
// a null layer does nothing.
class DDZPlayAnimations {
public:
    // Which animation a play gets.
    enum class Kind { None, Straight, ComboPair, Aircraft, Bomb, Rocket };

    // Timing (seconds) and drawing order of the animations.
    static constexpr float kFrameSeconds = 0.1f;
    static constexpr int kStraightFrames = 7;
    static constexpr int kComboPairFrames = 8;
    static constexpr int kExplosionFrames = 6;
    static constexpr int kRocketFireFrames = 1;
    static constexpr int kRocketSmokeFrames = 3;
    static constexpr float kAircraftLegSeconds = 0.75f;
    static constexpr float kBombDropSeconds = 0.25f;
    static constexpr float kRocketRiseSeconds = 1.0f;
    static constexpr long long kBombVibrationMilliseconds = 500;
    static constexpr int kAnimationZOrder = 10000;
    static constexpr int kSmokeZOrder = 9500;

    // The animation of a play of type (bombs of every kind share one).
    static Kind getKindForCardType(CardComboType type);
    // How long the animation of kind runs until its last node is gone (the rocket's smoke and
    // fire loop until the rocket has risen).
    static float getDurationOfKind(Kind kind);
    // Runs the animation of type; false when the type has none.
    static bool animateWithCardType(CardComboType type, Node* layer, Size visibleSize, Vec2 visibleOrigin);

    // A single straight: the straight picture with a gust of wind over it.
    static void animateWithStraight(Node* layer, Size visibleSize, Vec2 visibleOrigin);
    // Pairs in a row.
    static void animateWithComboPair(Node* layer, Size visibleSize, Vec2 visibleOrigin);
    // Triples in a row with attachments: a plane comes in from the right and flies off the top.
    static void animateWithAircraft(Node* layer, Size visibleSize, Vec2 visibleOrigin);
    // Any bomb: it drops to the centre, explodes, and the device vibrates.
    static void animateWithBomb(Node* layer, Size visibleSize, Vec2 visibleOrigin);
    // The rocket rises from the bottom edge over its smoke.
    static void animateWithRocket(Node* layer, Size visibleSize, Vec2 visibleOrigin);

    // Every picture file and sound the animations load (for asset checks).
    static std::vector<std::string> getPictureFiles();
    static std::vector<std::string> getSoundFiles();

private:
    DDZPlayAnimations() = delete;
};
