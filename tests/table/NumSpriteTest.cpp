/*
 * Checks how a number is built from one sprite per digit. The fixture fills the engine's frame
 * cache with small test frames whose widths are known, and NumSprite finds its digits there by
 * name prefix. Digits are added from the last to the first, each moved left by the width of the
 * one before, so child order runs opposite to reading order. The tests read positions and widths
 * back from the children to tell which digits were shown and where.
 */
#include "table/NumSprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/backend/headless/HeadlessBackend.h"

// Digit frames "card_0.png" ... "card_9.png", each 10 + digit wide (so widths tell digits
// apart), and "ying_num_" digits 12.5 wide (fractions are cut after each step).
class NumSpriteTest : public ::testing::Test {
protected:
    // The engine is created first, since the frames go into the cache that it holds.
    NumSpriteTest() : engine(std::make_unique<HeadlessBackend>()) {
        auto& frames = engine.getSpriteFrameCache();
        for (int digit = 0; digit <= 9; ++digit) {
            addFrame(frames, "card_" + std::to_string(digit) + ".png", 10.0f + digit);
            addFrame(frames, "ying_num_" + std::to_string(digit) + ".png", 12.5f);
        }
    }

    void addFrame(SpriteFrameCache& frames, const std::string& name, float width) {
        RefPtr<Texture> texture = makeRef<Texture>(nullptr, 0, Size(width, 20.0f), "");
        frames.addSpriteFrame(SpriteFrame::createWithTexture(texture.get()), name);
    }

    // (x position, digit told by its width) of each digit sprite, in child order.
    static std::vector<std::pair<float, int>> digitsOf(const NumSprite& number) {
        // Works only for the "card_" frames, where a width of 17 means 7. The "ying_num_" frames
        // are all 12.5 wide and cannot be told apart this way.
        std::vector<std::pair<float, int>> digits;
        for (const auto& child : number.getChildren())
            digits.emplace_back(child->getPositionX(), static_cast<int>(child->getContentSize().width) - 10);
        return digits;
    }

    Engine engine;
};

TEST_F(NumSpriteTest, DigitsGrowLeftFromTheOrigin) {
    struct Case {
        int number;
        std::vector<std::pair<float, int>> digits;  // last digit first, at x = 0
    };
    // Each step left is the width of the digit just placed: for 305 the 5 is 15 wide, so the 0
    // stands at -15, and the 0 is 10 wide, so the 3 stands at -25. A single digit other than zero
    // gets a leading zero, while zero itself stays one digit.
    const Case cases[] = {
        {0, {{0, 0}}},
        {5, {{0, 5}, {-15, 0}}},
        {27, {{0, 7}, {-17, 2}}},
        {10, {{0, 0}, {-10, 1}}},
        {305, {{0, 5}, {-15, 0}, {-25, 3}}},
    };
    for (const Case& c : cases) {
        auto number = NumSprite::createWithNumber("card_", c.number);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(digitsOf(*number), c.digits) << c.number;
        for (const auto& child : number->getChildren()) EXPECT_FLOAT_EQ(child->getPositionY(), 0.0f);
    }
}

TEST_F(NumSpriteTest, PositionsAreCutTowardZeroAfterEachStep) {
    auto number = NumSprite::createWithNumber("ying_num_", 4321);
    ASSERT_NE(number, nullptr);
    std::vector<float> xs;
    for (const auto& child : number->getChildren()) xs.push_back(child->getPositionX());
    // Cutting happens at every step: -12.5 becomes -12, then -24.5 becomes -24, then -36.5 becomes
    // -36. Cutting only at the end would give -25 and -37 for the last two.
    EXPECT_EQ(xs, (std::vector<float>{0, -12, -24, -36}));
}

TEST_F(NumSpriteTest, SettingAgainLeavesOnlyTheNewDigits) {
    auto number = NumSprite::createWithNumber("card_", 12345);
    ASSERT_NE(number, nullptr);
    // Goes from five digits to two, so any sprite left over from the old number would show up in
    // the list.
    number->setNumber("card_", 8);
    EXPECT_EQ(digitsOf(*number), (std::vector<std::pair<float, int>>{{0, 8}, {-18, 0}}));
    number->setNumber("card_", 0);
    EXPECT_EQ(number->getChildrenCount(), 1u);
}

TEST_F(NumSpriteTest, NegativeNumbersShowZeroAndMissingFramesAreLeftOut) {
    auto negative = NumSprite::createWithNumber("card_", -42);
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(digitsOf(*negative), (std::vector<std::pair<float, int>>{{0, 0}}));
    // The missing frames are expected here, so the log is silenced for this one call. It is
    // switched back before the ASSERT, which could leave the test early and keep later tests
    // quiet.
    EngineLog::setQuiet(true);
    auto missing = NumSprite::createWithNumber("nothing_", 27);
    EngineLog::setQuiet(false);
    ASSERT_NE(missing, nullptr);
    // The object is still created, only without any digits.
    EXPECT_EQ(missing->getChildrenCount(), 0u);
}

TEST_F(NumSpriteTest, LeadingZerosFillUpToTheDigitsAsked) {
    struct Case {
        int number;
        int minimumDigits;
        std::vector<int> digits;  // last digit first
    };
    const Case cases[] = {
        {0, 2, {0, 0}},      {8, 2, {8, 0}},    {27, 2, {7, 2}},
        {305, 2, {5, 0, 3}}, {4, 3, {4, 0, 0}}, {-3, 2, {0, 0}},
    };
    // One sprite serves all the cases, so each pass also shows that the digits of the pass before
    // are gone.
    auto number = NumSprite::createWithNumber("card_", 0);
    ASSERT_NE(number, nullptr);
    for (const Case& c : cases) {
        // The minimum only adds zeros and never cuts: 305 with a minimum of 2 keeps its three
        // digits, 4 with 3 becomes 004, and -3 with 2 shows 00.
        number->setNumberWithDigits("card_", c.number, c.minimumDigits);
        std::vector<int> shown;
        for (const auto& [x, digit] : digitsOf(*number)) shown.push_back(digit);
        EXPECT_EQ(shown, c.digits) << c.number << " in " << c.minimumDigits;
    }
}
