// Every picture, sprite frame and sound that the card and portrait sprites, the result dialog and
// the play animations ask for is among the committed assets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PiecesTestBench.h"
#include "table/DDZCardSprite.h"
#include "table/DDZPlayAnimations.h"
#include "table/DDZPortraitSprite.h"
#include "table/ResultDialog.h"

namespace {

// Names are looked up in the manifest's sets, not on disk, so a name passes only if it is spelled
// exactly as listed there. The checks are EXPECT, not ASSERT, so one run reports every missing
// name of a list.
class PiecesAssetTest : public PiecesTest {
protected:
    static void expectFiles(const std::vector<std::string>& files) {
        for (const std::string& file : files)
            EXPECT_TRUE(manifest().files.count(file)) << file << " is not among the assets";
    }
    static void expectFrames(const std::vector<std::string>& frames) {
        for (const std::string& frame : frames)
            EXPECT_TRUE(manifest().frames.count(frame)) << frame << " is in no sprite sheet";
    }
};

TEST_F(PiecesAssetTest, CardSheetHoldsTheWholeGrid) {
    expectFiles({DDZCardSprite::kCardSheetFile});
    Texture* sheet = engine().getTextureCache().addImage(DDZCardSprite::kCardSheetFile);
    ASSERT_NE(sheet, nullptr);
    // 14 columns by 4 rows make 1344 x 464, just enough for the jokers' column, which starts at
    // 1248.
    EXPECT_EQ(sheet->getPixelSize(), Size(14 * 96, 4 * 116));
}

TEST_F(PiecesAssetTest, PortraitPicturesFramesAndSound) {
    expectFiles({DDZPortraitSprite::kFrameFile, DDZPortraitSprite::kGoldBackgroundFile,
                 DDZPortraitSprite::kGoldIconFile, DDZPortraitSprite::kComeInSound,
                 "images/head/head_m_1.png", "images/head/head_m_2.png", "images/head/head_w_1.png",
                 "images/head/head_w_2.png"});
    std::vector<std::string> frames = {DDZPortraitSprite::kCountBadgeFrame};
    // The count is drawn from one frame per digit, so ten names are built, from the prefix
    // followed by "0.png" up to "9.png".
    for (int digit = 0; digit <= 9; ++digit)
        frames.push_back(DDZPortraitSprite::kCountDigitPrefix + std::to_string(digit) + ".png");
    expectFrames(frames);
}

TEST_F(PiecesAssetTest, ResultDialogPicturesFramesAndSound) {
    expectFiles({ResultDialog::kHumanHeadFile, ResultDialog::kClickSound});
    expectFrames(ResultDialog::getAssetFrames());
}

TEST_F(PiecesAssetTest, PlayAnimationPicturesAndSounds) {
    expectFiles(DDZPlayAnimations::getPictureFiles());
    expectFiles(DDZPlayAnimations::getSoundFiles());
    // The aircraft shows the 444 x 294 cell from the origin of its second picture.
    Texture* plane = engine().getTextureCache().addImage("images/anim/plane2.png");
    ASSERT_NE(plane, nullptr);
    // At least this size is enough, because only the cell is cut out of the picture and the rest
    // may be larger.
    EXPECT_GE(plane->getPixelSize().width, 444);
    EXPECT_GE(plane->getPixelSize().height, 294);
}

TEST_F(PiecesAssetTest, BuildingEveryPieceLogsNoMissingAsset) {
    RefPtr<DDZPortraitSprite> portrait =
        DDZPortraitSprite::create("images/head/head_w_1.png", "Wren", PortraitPosition::Left);
    ASSERT_NE(portrait, nullptr);
    portrait->showGold(100);
    portrait->showSpokerCount(27);
    layer()->addChild(portrait);
    // One play for each of the five animations, all started together on the same layer.
    for (CardComboType type :
         {CardComboType::SingleStraight, CardComboType::DoubleStraight,
          CardComboType::ThreeStraightAttachSingle, CardComboType::Bomb, CardComboType::Rocket})
        DDZPlayAnimations::animateWithCardType(type, layer(), {854, 480}, {0, 0});
    // The longest animation runs 1.5 s, so two seconds also reach the pictures that appear late in
    // a run.
    advance(2.0);
    // The fixture takes its starting count after loading the sheets, so this covers only what the
    // test itself caused.
    EXPECT_EQ(newWarnings(), 0);
}

}  // namespace
