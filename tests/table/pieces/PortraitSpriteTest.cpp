// The seat portrait: frame and head, the card-count badge on the inner side of each seat, the
// name under the frame, the count-up while the cards are dealt, and the gold display.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PiecesTestBench.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "table/DDZPortraitSprite.h"

namespace {

// Builds seat portraits through DDZPortraitSprite::create and compares their child nodes,
// positions, texts, sound and count-up timing with fixed figures. Most tests take their portrait
// from makePortrait, which hangs it on the fixture's layer, then read it through its getters or
// search its children with childShowing. shownDigits turns a number sprite back into text. The
// count-up tests call animateOnCome first and then move the clock with advance, reading the digits
// at chosen moments. Pictures are recognised by source file name, sprite frames by being the same
// object the frame cache returns.
constexpr const char* kHead = "images/head/head_w_1.png";

class PortraitSpriteTest : public PiecesTest {
protected:
    // Returns null when create fails and leaves the layer alone, so callers assert on the result
    // before using it.
    RefPtr<DDZPortraitSprite> makePortrait(PortraitPosition seat, const std::string& name = "Wren") {
        RefPtr<DDZPortraitSprite> portrait = DDZPortraitSprite::create(kHead, name, seat);
        if (portrait) layer()->addChild(portrait);
        return portrait;
    }

    // The digits a number sprite shows, left to right, read from the frames of its children.
    std::string shownDigits(const NumSprite* number) {
        // The number sprite's children run from the last digit to the first, so each match goes in
        // at the front: children showing 3 and then 1 read as "13". A null number reads as an
        // empty string.
        std::string digits;
        if (!number) return digits;
        for (const auto& child : number->getChildren()) {
            const auto* sprite = dynamic_cast<const Sprite*>(child.get());
            for (char d = '0'; d <= '9'; ++d) {
                // Making the prefix a std::string first means + joins text even if the prefix is a
                // plain character pointer.
                const std::string frame = std::string(DDZPortraitSprite::kCountDigitPrefix) + d + ".png";
                if (sprite &&
                    sprite->getSpriteFrame() == engine().getSpriteFrameCache().getSpriteFrameByName(frame))
                    digits.insert(digits.begin(), d);
            }
        }
        return digits;
    }

    // The child sprite showing the picture file, or null.
    static Sprite* childShowing(const Node& parent, const std::string& file) {
        // Direct children alone are searched and the first match wins. A picture nested deeper
        // needs a call on its own parent, as the gold test does for the coin.
        for (const auto& child : parent.getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child.get());
            if (sprite && sprite->getTexture() && sprite->getTexture()->getSourceName() == file)
                return sprite;
        }
        return nullptr;
    }
};

TEST_F(PortraitSpriteTest, FrameWithTheHeadInsideIt) {
    RefPtr<DDZPortraitSprite> portrait = makePortrait(PortraitPosition::Left);
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->getTexture()->getSourceName(), DDZPortraitSprite::kFrameFile);
    EXPECT_EQ(portrait->getFrameFile(), DDZPortraitSprite::kFrameFile);
    EXPECT_EQ(portrait->getContentSize(), Size(92, 92));
    EXPECT_EQ(portrait->getAnchorPoint(), Vec2(0.5f, 0.5f));

    Sprite* head = childShowing(*portrait, kHead);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getAnchorPoint(), Vec2(0, 0));
    // With a bottom-left anchor, (8, 8) is the inset from the frame's corner. A head 76 wide would
    // leave the same 8 on the far side: 8 + 76 + 8 = 92.
    EXPECT_EQ(head->getPosition(), Vec2(8, 8));
    EXPECT_EQ(portrait->getHeroHead(), kHead);
    EXPECT_EQ(portrait->getHeroName(), "Wren");
    // The counter holds the next value to show, so it starts at 1.
    EXPECT_EQ(portrait->getCountUp(), 1);
}

TEST_F(PortraitSpriteTest, BadgeStandsOnTheInnerSideOfEachSeat) {
    struct Case {
        PortraitPosition seat;
        Vec2 badgeAt;
    };
    // The frame is 92 wide: 92 x 0.5 + 60 = 106 for every seat but the right-hand one.
    const Case cases[] = {{PortraitPosition::Left, {106, 10}},
                          {PortraitPosition::Right, {-20, 10}},
                          {PortraitPosition::Top, {106, 10}},
                          {PortraitPosition::Bottom, {106, 10}}};
    for (const Case& c : cases) {
        RefPtr<DDZPortraitSprite> portrait = makePortrait(c.seat);
        ASSERT_NE(portrait, nullptr);
        Sprite* badge = portrait->getCountBadge();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->getParent(), portrait.get());
        // On the right-hand seat the badge lies left of the frame: -20 is 66 from the middle at
        // 46, against 60 on the other side, so the two offsets are not mirror images.
        EXPECT_EQ(badge->getPosition(), c.badgeAt) << int(c.seat);
        EXPECT_EQ(badge->getAnchorPoint(), Vec2(0.5f, 0.0f));
        EXPECT_FLOAT_EQ(badge->getScaleX(), 0.45f);
        EXPECT_FLOAT_EQ(badge->getScaleY(), 0.6f);
        EXPECT_EQ(badge->getSpriteFrame(),
                  engine().getSpriteFrameCache().getSpriteFrameByName("game_headframe.png"));
        EXPECT_FALSE(badge->isVisible()) << "hidden until a count is shown";

        NumSprite* number = portrait->getCountNumber();
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getParent(), badge);
        const Size badgeSize = badge->getContentSize();
        // The number is a child of the badge, so its place is measured from the badge's size and
        // not the frame's.
        EXPECT_EQ(number->getPosition(), Vec2(badgeSize.width * 0.5f + 10, badgeSize.height * 0.5f));
        // Multiplied by the badge's own scale these give 2.2 x 0.45 = 0.99 and 1.6 x 0.6 = 0.96,
        // so the digits come out near their natural size inside the squeezed badge.
        EXPECT_FLOAT_EQ(number->getScaleX(), 2.2f);
        EXPECT_FLOAT_EQ(number->getScaleY(), 1.6f);
        // Before the first showSpokerCount the number is a single "0", not the two-digit form.
        EXPECT_EQ(shownDigits(number), "0");
        portrait->removeFromParent();
    }
}

TEST_F(PortraitSpriteTest, NameHangsUnderTheFrameExceptForTheHuman) {
    const PortraitPosition seats[] = {PortraitPosition::Left, PortraitPosition::Right, PortraitPosition::Top,
                                      PortraitPosition::Bottom};
    for (PortraitPosition seat : seats) {
        RefPtr<DDZPortraitSprite> portrait = makePortrait(seat, "柳 Ash");
        ASSERT_NE(portrait, nullptr);
        Label* name = portrait->getNameLabel();
        ASSERT_NE(name, nullptr) << "the label exists for every seat";
        EXPECT_EQ(name->getParent(), portrait.get());
        EXPECT_EQ(name->getString(), "柳 Ash");
        EXPECT_EQ(name->getFontName(), "Arial");
        EXPECT_FLOAT_EQ(name->getFontSize(), 15.0f);
        EXPECT_EQ(name->getColor(), Color3(255, 215, 0));
        EXPECT_EQ(name->getAnchorPoint(), Vec2(0.5f, 1.0f));
        // 46 is half of the 92-wide frame. The top-centre anchor at y = 0 makes the text hang down
        // from the frame's bottom edge.
        EXPECT_EQ(name->getPosition(), Vec2(46, 0));
        EXPECT_EQ(name->isVisible(), seat != PortraitPosition::Bottom) << int(seat);
    }
}

TEST_F(PortraitSpriteTest, ArrivalPlaysTheComeInSound) {
    backend().clearRecordings();
    // Nothing is advanced and animateOnCome is not called, so the sound has to be asked for while
    // the portrait is created or added to the layer.
    ASSERT_NE(makePortrait(PortraitPosition::Top), nullptr);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{DDZPortraitSprite::kComeInSound});
    const auto& call = backend().getSoundCalls().back();
    EXPECT_FALSE(call.loop);
    EXPECT_FLOAT_EQ(call.gain, 1.0f);
}

TEST_F(PortraitSpriteTest, NoPortraitWithoutItsFrame) {
    // The cache is emptied as well as the asset root moved, because a frame picture still in
    // memory could hide the missing file.
    engine().getTextureCache().removeAllTextures();
    engine().getFiles().setAssetRoot("/nonexistent-quillmoor-assets");
    EXPECT_EQ(DDZPortraitSprite::create(kHead, "Wren", PortraitPosition::Left), nullptr);
}

TEST_F(PortraitSpriteTest, AMissingHeadStillGivesAPortrait) {
    RefPtr<DDZPortraitSprite> portrait =
        DDZPortraitSprite::create("images/head/no_such_head.png", "Wren", PortraitPosition::Left);
    ASSERT_NE(portrait, nullptr);
    // A missing head is not fatal as a missing frame is: the parts made beside it must still be
    // there.
    EXPECT_NE(portrait->getCountBadge(), nullptr);
    EXPECT_NE(portrait->getNameLabel(), nullptr);
}

TEST_F(PortraitSpriteTest, CountShowsAndHidesTheBadge) {
    RefPtr<DDZPortraitSprite> portrait = makePortrait(PortraitPosition::Right);
    ASSERT_NE(portrait, nullptr);
    struct Case {
        int count;
        const char* digits;
    };
    // Always two digits: a seat that is out shows "00" beside the others' "08".
    const Case cases[] = {{0, "00"}, {5, "05"}, {13, "13"}, {27, "27"}, {1, "01"}};
    // One portrait serves all the cases, and the counts go down as well as up. Each call must
    // therefore replace the old digits: left-overs from 27 would spoil the "01" that follows.
    for (const Case& c : cases) {
        portrait->showSpokerCount(c.count);
        EXPECT_TRUE(portrait->getCountBadge()->isVisible());
        EXPECT_EQ(shownDigits(portrait->getCountNumber()), c.digits) << c.count;
    }
    portrait->hideSpokerCount();
    EXPECT_FALSE(portrait->getCountBadge()->isVisible());
    EXPECT_EQ(portrait->getCountUp(), 1) << "showing a count does not move the count-up";
}

TEST_F(PortraitSpriteTest, CountsUpOneToTwentySevenWhileTheCardsAreDealt) {
    RefPtr<DDZPortraitSprite> portrait = makePortrait(PortraitPosition::Left);
    ASSERT_NE(portrait, nullptr);
    portrait->animateOnCome();

    advance(0.09);
    EXPECT_FALSE(portrait->getCountBadge()->isVisible()) << "nothing before the first delay";
    advance(0.02);  // 0.01 s after the first call at 0.1 s
    EXPECT_TRUE(portrait->getCountBadge()->isVisible());
    EXPECT_EQ(shownDigits(portrait->getCountNumber()), "01");
    // Call n comes at 0.1 + 0.07 x (n - 1) seconds and each reading falls 0.01 s after one: value
    // 2 is set at 0.17 and read at 0.18, value 27 at 1.92 and 1.93. The margin keeps rounding from
    // putting a reading on the wrong side of a call.
    for (int value = 2; value <= 27; ++value) {
        advance(0.07);
        EXPECT_EQ(shownDigits(portrait->getCountNumber()), (value < 10 ? "0" : "") + std::to_string(value));
    }
    EXPECT_EQ(portrait->getCountUp(), 28);
    // One second would hold 14 more steps, so a schedule that failed to stop would show here.
    advance(1.0);
    EXPECT_EQ(shownDigits(portrait->getCountNumber()), "27") << "27 calls in all";
    EXPECT_EQ(portrait->getCountUp(), 28);
}

TEST_F(PortraitSpriteTest, CountUpStepsAreSeventyMillisecondsApart) {
    RefPtr<DDZPortraitSprite> portrait = makePortrait(PortraitPosition::Top);
    ASSERT_NE(portrait, nullptr);
    portrait->animateOnCome();
    // This stops at 0.375 s, just short of the fifth call at 0.38. The counter started at 1, so
    // four calls leave it at 5.
    advance(0.1 + 0.07 * 4 - 0.005);
    EXPECT_EQ(portrait->getCountUp(), 5) << "four calls: at 0.1, 0.17, 0.24, 0.31";
    // The clock is now at 0.385 s, past the fifth call.
    advance(0.01);
    EXPECT_EQ(portrait->getCountUp(), 6);
}

// Beside the frame's foot rather than under it, where the hand's raised cards would cover it.
TEST_F(PortraitSpriteTest, GoldDisplayBesideTheFootOfThePortrait) {
    RefPtr<DDZPortraitSprite> portrait = makePortrait(PortraitPosition::Bottom);
    ASSERT_NE(portrait, nullptr);
    portrait->showGold(12345);
    Sprite* background = childShowing(*portrait, DDZPortraitSprite::kGoldBackgroundFile);
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(background->getScaleX(), 0.4f);
    EXPECT_FLOAT_EQ(background->getScaleY(), 0.4f);
    EXPECT_EQ(background->getAnchorPoint(), Vec2(0.0f, 0.0f));
    // For a frame 92 wide this is x = 98. With the bottom-left anchor the display stands level
    // with the frame's foot.
    EXPECT_EQ(background->getPosition(), Vec2(portrait->getContentSize().width + 6, 0));
    const Size backgroundSize = background->getContentSize();

    Sprite* coin = childShowing(*background, DDZPortraitSprite::kGoldIconFile);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getAnchorPoint(), Vec2(0.0f, 0.5f));
    EXPECT_EQ(coin->getPosition(), Vec2(0, backgroundSize.height * 0.5f));

    // The label has no getter, so it is picked out by type among the background's children.
    Label* amount = nullptr;
    for (const auto& child : background->getChildren())
        if (auto* label = dynamic_cast<Label*>(child.get())) amount = label;
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "12345");
    EXPECT_EQ(amount->getFontName(), "Verdana-Bold");
    EXPECT_FLOAT_EQ(amount->getFontSize(), 25.0f);
    EXPECT_EQ(amount->getAlignment(), TextAlign::Right);
    EXPECT_EQ(amount->getAnchorPoint(), Vec2(1.0f, 0.5f));
    // The right edge is pinned 15 inside the background, so a longer amount grows to the left.
    EXPECT_EQ(amount->getPosition(), Vec2(backgroundSize.width - 15, backgroundSize.height * 0.5f));

    // The lambda reads the child list anew at each call, so it sees displays added after it was
    // defined.
    const auto countBackgrounds = [&] {
        return std::count_if(
            portrait->getChildren().begin(), portrait->getChildren().end(), [](const auto& child) {
                auto* sprite = dynamic_cast<Sprite*>(child.get());
                return sprite && sprite->getTexture() &&
                       sprite->getTexture()->getSourceName() == DDZPortraitSprite::kGoldBackgroundFile;
            });
    };
    portrait->showGold(-40);
    EXPECT_EQ(countBackgrounds(), 2) << "each call adds a further display";
}

TEST_F(PortraitSpriteTest, ChangingTheFieldsLaterDoesNotRedraw) {
    RefPtr<DDZPortraitSprite> portrait = makePortrait(PortraitPosition::Left, "Wren");
    ASSERT_NE(portrait, nullptr);
    // The setters change the stored fields and their getters, while the label and head sprite made
    // at creation stay as they were.
    portrait->setHeroName("Rook");
    portrait->setHeroHead("images/head/head_m_2.png");
    EXPECT_EQ(portrait->getHeroName(), "Rook");
    EXPECT_EQ(portrait->getHeroHead(), "images/head/head_m_2.png");
    EXPECT_EQ(portrait->getNameLabel()->getString(), "Wren");
    EXPECT_NE(childShowing(*portrait, kHead), nullptr);
}

}  // namespace
