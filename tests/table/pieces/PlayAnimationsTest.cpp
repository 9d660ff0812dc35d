// The play animations: which play gets which, where each starts and goes, its sound, the bomb's
// vibration, and that every node an animation builds is gone once it has run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PiecesTestBench.h"
#include "engine/Sprite.h"
#include "table/DDZAudioMgr.h"
#include "table/DDZPlayAnimations.h"
#include "table/TableShake.h"

namespace {

using Kind = DDZPlayAnimations::Kind;

// The expected positions below follow from this size: x 427 is half the width, and y 260 is half
// the height plus 20.
const Size kVisible{854, 480};
const Vec2 kOrigin{0, 0};

class PlayAnimationsTest : public PiecesTest {
protected:
    // Children of the layer at the animations' drawing levels.
    std::vector<Sprite*> animationNodes() const {
        // A child at these levels that is not a Sprite is kept as null, so it still counts towards
        // the number of nodes. Callers have to check for null before using an entry.
        std::vector<Sprite*> nodes;
        for (const auto& child : layer()->getChildren())
            if (child->getLocalZOrder() >= DDZPlayAnimations::kSmokeZOrder)
                nodes.push_back(dynamic_cast<Sprite*>(child.get()));
        return nodes;
    }
    // The animation sprite showing file (its current picture), or null.
    Sprite* nodeShowing(const std::string& file) const {
        // Only direct children of the layer are searched, so the wind on the straight and the fire
        // on the rocket are not found this way. With several matches the first one wins.
        for (Sprite* sprite : animationNodes())
            if (sprite && sprite->getTexture() && sprite->getTexture()->getSourceName() == file)
                return sprite;
        return nullptr;
    }
    // A null sprite or a missing texture gives an empty string, so a comparison fails with a
    // message instead of crashing the test.
    static std::string pictureOf(const Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getSourceName() : std::string();
    }
    // For positions reached by a move, where float rounding rules out an exact comparison.
    static void expectNear(Vec2 actual, Vec2 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    }
};

TEST_F(PlayAnimationsTest, EachPlayGetsItsAnimation) {
    struct Case {
        CardComboType type;
        Kind kind;
    };
    // A run of triples gets the aircraft only with cards attached, and a bomb with cards attached
    // gets nothing, while King3 and King4 count as bombs. The value 42 stands outside the listed
    // types and must fall through to None.
    const Case cases[] = {
        {CardComboType::Single, Kind::None},
        {CardComboType::SingleStraight, Kind::Straight},
        {CardComboType::DoublePair, Kind::None},
        {CardComboType::DoubleStraight, Kind::ComboPair},
        {CardComboType::ThreePair, Kind::None},
        {CardComboType::ThreePairAttachSingle, Kind::None},
        {CardComboType::ThreePairAttachPair, Kind::None},
        {CardComboType::ThreeStraight, Kind::None},
        {CardComboType::ThreeStraightAttachSingle, Kind::Aircraft},
        {CardComboType::ThreeStraightAttachPair, Kind::Aircraft},
        {CardComboType::Bomb, Kind::Bomb},
        {CardComboType::BombStraight, Kind::Bomb},
        {CardComboType::BombAttachSingle, Kind::None},
        {CardComboType::BombAttachPair, Kind::None},
        {CardComboType::Rocket, Kind::Rocket},
        {CardComboType::King3, Kind::Bomb},
        {CardComboType::King4, Kind::Bomb},
        {CardComboType::Pass, Kind::None},
        {static_cast<CardComboType>(42), Kind::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DDZPlayAnimations::getKindForCardType(c.type), c.kind) << toInt(c.type);
}

TEST_F(PlayAnimationsTest, PlaysWithoutAnAnimationAddNothing) {
    const CardComboType quiet[] = {CardComboType::Single, CardComboType::DoublePair, CardComboType::ThreePair,
                                   CardComboType::ThreeStraight, CardComboType::Pass};
    backend().clearRecordings();
    for (CardComboType type : quiet) {
        // The return value tells the caller that no animation started; the two checks after the
        // loop confirm it on the layer and in the recorded sounds.
        EXPECT_FALSE(DDZPlayAnimations::animateWithCardType(type, layer(), kVisible, kOrigin));
    }
    EXPECT_TRUE(layer()->getChildren().empty());
    EXPECT_TRUE(playedEffects().empty());
}

TEST_F(PlayAnimationsTest, EveryAnimationRemovesWhatItBuiltOnceItHasRun) {
    struct Case {
        CardComboType type;
        float seconds;
        const char* sound;
        std::size_t nodes;
    };
    // The node count covers direct children of the layer only. The rocket has two, itself and its
    // smoke, while the wind and the fire hang below their pictures and are not counted.
    const Case cases[] = {
        {CardComboType::SingleStraight, 0.7f, "audio/effect/CardType_One_Line.mp3", 1},
        {CardComboType::DoubleStraight, 0.8f, "audio/effect/CardType_Double_Line.mp3", 1},
        {CardComboType::ThreeStraightAttachPair, 1.5f, "audio/effect/CardType_Aircraft.mp3", 1},
        {CardComboType::Bomb, 0.85f, "audio/effect/CardType_Bomb.mp3", 1},
        {CardComboType::Rocket, 1.0f, "audio/effect/CardType_Missile.mp3", 2},
    };
    for (const Case& c : cases) {
        const Kind kind = DDZPlayAnimations::getKindForCardType(c.type);
        EXPECT_FLOAT_EQ(DDZPlayAnimations::getDurationOfKind(kind), c.seconds);
        // Recordings pile up in the backend, so they are cleared per case; the sound list must
        // then hold exactly this play's one sound.
        backend().clearRecordings();
        ASSERT_TRUE(DDZPlayAnimations::animateWithCardType(c.type, layer(), kVisible, kOrigin));
        EXPECT_EQ(playedEffects(), std::vector<std::string>{c.sound}) << "the sound starts at once";
        EXPECT_EQ(animationNodes().size(), c.nodes) << toInt(c.type);
        for (Sprite* node : animationNodes()) ASSERT_NE(node, nullptr);

        // Looks 0.02 s before the end and 0.02 s after it, which pins the duration from both
        // sides: for the straight at 0.68 s and 0.72 s.
        advance(c.seconds - 0.02);
        EXPECT_EQ(animationNodes().size(), c.nodes) << toInt(c.type) << " still running";
        advance(0.04);
        EXPECT_TRUE(layer()->getChildren().empty()) << toInt(c.type) << " left a node behind";
    }
    EXPECT_EQ(newWarnings(), 0) << "every picture the animations load exists";
    // An empty layer alone would not show an action that is still registered for a node already
    // removed.
    EXPECT_FALSE(engine().getScheduler().getActionManager().hasActiveActions());
}

TEST_F(PlayAnimationsTest, StraightWindBlowsOverThePictureAndTakesItAway) {
    DDZPlayAnimations::animateWithStraight(layer(), kVisible, kOrigin);
    Sprite* straight = nodeShowing("images/anim/straight.png");
    ASSERT_NE(straight, nullptr);
    EXPECT_EQ(straight->getLocalZOrder(), DDZPlayAnimations::kAnimationZOrder);
    EXPECT_FLOAT_EQ(straight->getScale(), 0.8f);
    EXPECT_EQ(straight->getPosition(), Vec2(427, 260));
    ASSERT_EQ(straight->getChildrenCount(), 1u);
    auto* wind = dynamic_cast<Sprite*>(straight->getChildren().front().get());
    ASSERT_NE(wind, nullptr);
    // The wind's position is in the picture's own coordinates, so the centre comes from the
    // unscaled content size although the picture is shown at 0.8.
    EXPECT_EQ(wind->getPosition(),
              Vec2(straight->getContentSize().width * 0.5f, straight->getContentSize().height * 0.5f));
    EXPECT_EQ(pictureOf(wind), "images/anim/straight_wind1.png");

    // The wind changes every 0.1 s: after 0.35 s three changes have passed and the fourth picture
    // shows, after 0.65 s the seventh and last.
    advance(0.35);
    EXPECT_EQ(pictureOf(wind), "images/anim/straight_wind4.png");
    advance(0.3);
    EXPECT_EQ(pictureOf(wind), "images/anim/straight_wind7.png");
    // Both sprite pointers are plain and belong to the layer's tree, so they must not be used once
    // this step has passed 0.7 s.
    advance(0.06);
    EXPECT_TRUE(layer()->getChildren().empty()) << "the picture goes together with its wind after 0.7 s";
}

TEST_F(PlayAnimationsTest, PairsInARowRunTheirEightFramesInPlace) {
    DDZPlayAnimations::animateWithComboPair(layer(), kVisible, kOrigin);
    Sprite* pairs = nodeShowing("images/anim/anim_pair_00.png");
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(pairs->getPosition(), Vec2(427, 260));
    // At 0.1 s a frame, 0.75 s is inside the eighth, numbered 07 because the files count from 00.
    advance(0.75);
    EXPECT_EQ(pictureOf(pairs), "images/anim/anim_pair_07.png");
    EXPECT_EQ(pairs->getPosition(), Vec2(427, 260));
}

TEST_F(PlayAnimationsTest, AircraftComesInFromTheRightAndLeavesOffTheTop) {
    DDZPlayAnimations::animateWithAircraft(layer(), kVisible, kOrigin);
    Sprite* plane = nodeShowing("images/anim/plane1.png");
    ASSERT_NE(plane, nullptr);
    // The start is the right edge of the area, 30 above the centre height of 260.
    expectNear(plane->getPosition(), {854, 290}, "starts on the right edge");
    EXPECT_FLOAT_EQ(plane->getScale(), 0.3f);

    // The way in takes 0.75 s, during which the plane grows from 0.3 to full size.
    advance(0.75);
    expectNear(plane->getPosition(), {427, 260}, "arrived at the centre");
    EXPECT_NEAR(plane->getScaleX(), 1.0f, 1e-4f);
    EXPECT_NEAR(plane->getScaleY(), 1.0f, 1e-4f);
    // The second picture comes only after the arrival, hence the extra hundredth before looking.
    advance(0.01);
    EXPECT_EQ(pictureOf(plane), "images/anim/plane2.png");
    EXPECT_EQ(plane->getSpriteFrame()->getRect(), Rect(0, 0, 444, 294));
    EXPECT_EQ(plane->getContentSize(), Size(444, 294));

    // This makes 1.49 s in all, just short of the end at 1.5 s, with the plane already above the
    // 480 high area; the next 0.02 s step goes past the end.
    advance(0.73);
    EXPECT_GT(plane->getPositionY(), 600.0f);
    advance(0.02);
    EXPECT_TRUE(layer()->getChildren().empty()) << "gone 1.5 s after the play";
}

TEST_F(PlayAnimationsTest, BombDropsExplodesAndVibratesOnceAtTheEnd) {
    DDZPlayAnimations::animateWithBomb(layer(), kVisible, kOrigin);
    Sprite* bomb = nodeShowing("images/anim/bomb/bomb.png");
    ASSERT_NE(bomb, nullptr);
    // The bomb starts on the top edge of the visible area, at y 480.
    EXPECT_EQ(bomb->getPosition(), Vec2(427, 480));
    advance(0.25);
    expectNear(bomb->getPosition(), {427, 260}, "dropped to the centre");
    // The explosion's six pictures follow the 0.25 s drop at 0.1 s each: 0.30 s shows the first
    // and 0.83 s the sixth, with no vibration yet. At 0.86 s the run of 0.85 s is over.
    advance(0.05);
    EXPECT_EQ(pictureOf(bomb), "images/anim/bomb/explosion01.png");
    advance(0.53);
    EXPECT_EQ(pictureOf(bomb), "images/anim/bomb/explosion06.png");
    EXPECT_TRUE(backend().getVibrations().empty());
    advance(0.03);
    EXPECT_EQ(backend().getVibrations(), std::vector<double>{0.5}) << "500 ms, 0.25 s + 0.6 s after the play";
    EXPECT_TRUE(layer()->getChildren().empty());
    // Another second shows that the vibration does not come again.
    advance(1.0);
    EXPECT_EQ(backend().getVibrations().size(), 1u);
}

TEST_F(PlayAnimationsTest, EveryBombKindVibratesUnlessVibrationIsOff) {
    const CardComboType bombs[] = {CardComboType::Bomb, CardComboType::BombStraight, CardComboType::King3,
                                   CardComboType::King4};
    // All four start at the same moment, so each must keep its own node and its own vibration
    // instead of replacing the one before.
    for (CardComboType type : bombs) DDZPlayAnimations::animateWithCardType(type, layer(), kVisible, kOrigin);
    EXPECT_EQ(animationNodes().size(), 4u) << "plays in quick succession overlap";
    advance(0.9);
    EXPECT_EQ(backend().getVibrations().size(), 4u);
    EXPECT_TRUE(layer()->getChildren().empty());

    // The four vibrations above have to be cleared, or the check for none below could not hold.
    backend().clearRecordings();
    // The audio manager is a singleton that outlives the test; the fixture's destructor turns the
    // switch on again for the next one.
    DDZAudioMgr::getInstance()->setVibrateEnable(false);
    DDZPlayAnimations::animateWithBomb(layer(), kVisible, kOrigin);
    advance(0.9);
    EXPECT_TRUE(backend().getVibrations().empty());
    EXPECT_TRUE(layer()->getChildren().empty());
}

// Where nothing can vibrate, a bomb shakes the table instead: a few points to each side for
// 0.3 s, back where it stood; with vibration off in the settings, or a device that vibrates,
// the table stays still.
TEST_F(PlayAnimationsTest, ABombShakesTheTableWhereTheDeviceCannotVibrate) {
    struct Case {
        bool canVibrate;
        bool vibrationOn;
        bool shakes;
    };
    // The shake needs both conditions, a device that cannot vibrate and the setting switched on.
    // The case with both missing is covered by the second row, where the setting wins.
    const Case cases[] = {{false, true, true}, {false, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        backend().setCanVibrate(c.canVibrate);
        DDZAudioMgr::getInstance()->setVibrateEnable(c.vibrationOn);
        const Vec2 home = layer()->getPosition();
        DDZPlayAnimations::animateWithBomb(layer(), kVisible, kOrigin);
        // The bomb ends at 0.85 s, so this lands early in the 0.3 s shake that follows.
        advance(0.88);  // the explosion has ended
        float farthest = 0.0f;
        // Forty steps of 0.01 s reach 1.28 s, past the shake's end at about 1.15 s. Sampling in
        // small steps catches the widest swing, which a single look could miss, and the loop also
        // checks that the height never changes.
        for (int step = 0; step < 40; ++step) {
            advance(0.01);
            farthest = std::max(farthest, std::abs(layer()->getPositionX() - home.x));
            EXPECT_FLOAT_EQ(layer()->getPositionY(), home.y);
        }
        if (c.shakes) {
            EXPECT_GT(farthest, 1.0f) << "a shake the eye can see";
            // The extra 0.01 only allows for float rounding.
            EXPECT_LE(farthest, TableShake::kAmplitude + 0.01f) << "a few design points";
        } else {
            EXPECT_EQ(farthest, 0.0f) << "can vibrate " << c.canVibrate << ", on " << c.vibrationOn;
        }
        EXPECT_EQ(layer()->getPosition(), home) << "back where it stood";
        // A shake still running would move the layer during the next case, which takes its home
        // position from the same layer.
        EXPECT_EQ(layer()->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(PlayAnimationsTest, RocketRisesOverItsSmokeAndTakesItAway) {
    DDZPlayAnimations::animateWithRocket(layer(), kVisible, kOrigin);
    Sprite* rocket = nodeShowing("images/anim/rocket.png");
    Sprite* smoke = nodeShowing("images/anim/rocket_yan1.png");
    ASSERT_NE(rocket, nullptr);
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(rocket->getPosition(), Vec2(427, 0));
    EXPECT_EQ(rocket->getLocalZOrder(), 10000);
    EXPECT_EQ(smoke->getLocalZOrder(), 9500);
    // Anchored at its bottom centre, the smoke stands on the lower edge of the area. The fire
    // below is anchored at its top centre instead, so it hangs down from the rocket's tail.
    EXPECT_EQ(smoke->getAnchorPoint(), Vec2(0.5f, 0.0f));
    EXPECT_EQ(smoke->getPosition(), Vec2(427, 0));
    ASSERT_EQ(rocket->getChildrenCount(), 1u);
    auto* fire = dynamic_cast<Sprite*>(rocket->getChildren().front().get());
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(pictureOf(fire), "images/anim/rocket_fire1.png");
    EXPECT_EQ(fire->getAnchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_EQ(fire->getPosition(), Vec2(rocket->getContentSize().width * 0.5f, 0));

    // The smoke changes every 0.1 s and repeats after three pictures: at 0.45 s four changes have
    // passed, and 4 modulo 3 gives the second picture.
    advance(0.45);
    EXPECT_EQ(pictureOf(smoke), "images/anim/rocket_yan2.png") << "the smoke keeps billowing";
    advance(0.1);
    EXPECT_EQ(pictureOf(smoke), "images/anim/rocket_yan3.png");
    advance(0.1);
    EXPECT_EQ(pictureOf(smoke), "images/anim/rocket_yan1.png") << "three frames, over again";
    advance(0.33);
    // The rocket rises evenly over the height of 480 in 1 s, so after 0.98 s it stands at 0.98 *
    // 480 = 470.4. The last step goes past 1 s, when rocket and smoke are both gone.
    EXPECT_NEAR(rocket->getPositionY(), 470.4f, 0.5f);
    advance(0.04);
    EXPECT_TRUE(layer()->getChildren().empty());
}

TEST_F(PlayAnimationsTest, PositionsFollowTheVisibleArea) {
    // With this area and origin the pairs belong at x = 10 + 427 and y = 30 + 300 + 20 = 350, and
    // the bomb starts on the top edge at 30 + 600 = 630. An origin that was left out would shift
    // both.
    const Size tall{854, 600};
    const Vec2 origin{10, 30};
    DDZPlayAnimations::animateWithComboPair(layer(), tall, origin);
    DDZPlayAnimations::animateWithBomb(layer(), tall, origin);
    expectNear(nodeShowing("images/anim/anim_pair_00.png")->getPosition(), {437, 350}, "pairs");
    expectNear(nodeShowing("images/anim/bomb/bomb.png")->getPosition(), {437, 630}, "bomb");
}

TEST_F(PlayAnimationsTest, NoLayerNoAnimation) {
    backend().clearRecordings();
    DDZPlayAnimations::animateWithStraight(nullptr, kVisible, kOrigin);
    DDZPlayAnimations::animateWithComboPair(nullptr, kVisible, kOrigin);
    DDZPlayAnimations::animateWithAircraft(nullptr, kVisible, kOrigin);
    DDZPlayAnimations::animateWithBomb(nullptr, kVisible, kOrigin);
    DDZPlayAnimations::animateWithRocket(nullptr, kVisible, kOrigin);
    // Two seconds go past the moment when a bomb would vibrate, so a vibration started without a
    // layer would be seen here.
    advance(2.0);
    EXPECT_TRUE(playedEffects().empty());
    EXPECT_TRUE(backend().getVibrations().empty());
}

TEST_F(PlayAnimationsTest, LeavingTheTableMidAnimationIsSafe) {
    for (CardComboType type : {CardComboType::SingleStraight, CardComboType::Rocket, CardComboType::Bomb,
                               CardComboType::ThreeStraightAttachSingle})
        DDZPlayAnimations::animateWithCardType(type, layer(), kVisible, kOrigin);
    // The four animations are stopped part way: the bomb has only just begun to explode, and its
    // vibration would be due at 0.85 s.
    advance(0.3);
    // This takes the layer out of the scene, but the fixture still holds a reference, so the layer
    // itself lives on until the test ends.
    scene()->removeAllChildren();
    advance(2.0);
    EXPECT_TRUE(backend().getVibrations().empty()) << "a removed table vibrates no more";
}

}  // namespace
