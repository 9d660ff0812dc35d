// Checks the committed assets folder: the manifest against the files, every file's format,
// every sprite sheet against its texture, and the names the game loads by.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AssetFiles.h"
#include "AssetManifest.h"
#include "PlistReader.h"

namespace fs = std::filesystem;

namespace {

// The folder is fixed at compile time by the QUILLMOOR_ASSET_DIR macro, so the tests do not depend
// on the working directory.
const fs::path kAssets = QUILLMOOR_ASSET_DIR;

// Parses the manifest once and shares it, read-only, among all tests of the suite. Tests that go
// through manifest() rely on SetUp having checked the pointer.
class AssetManifestTest : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of the suite. A failed ASSERT returns early
    // and leaves manifest_ null, which SetUp then reports for each test.
    static void SetUpTestSuite() {
        auto text = AssetFiles::readFile(kAssets / "manifest.txt");
        ASSERT_TRUE(text.has_value()) << "no manifest in " << kAssets;
        std::string error;
        auto parsed = AssetManifest::parse(*text, &error);
        ASSERT_TRUE(parsed.has_value()) << error;
        manifest_ = new AssetManifest(std::move(*parsed));
    }
    static void TearDownTestSuite() {
        delete manifest_;
        manifest_ = nullptr;
    }
    // A fatal failure here makes GoogleTest skip the test body, so manifest() never dereferences
    // null.
    void SetUp() override { ASSERT_NE(manifest_, nullptr); }

    static const AssetManifest& manifest() { return *manifest_; }

private:
    // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite. It is a
    // pointer because the manifest can only exist once parsing has succeeded.
    static inline AssetManifest* manifest_ = nullptr;
};

// The pattern must hold exactly one int conversion, since the compiler cannot check a pattern
// passed at run time. "win_num%04d.png" with 1 gives "win_num0001.png". Results over 255
// characters are cut short.
std::string formatted(const char* pattern, int number) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, number);
    return buffer;
}

// A numbered run of names, such as the frames of one animation.
struct Sequence {
    // A printf pattern with one int conversion, handed to formatted().
    const char* pattern;
    int first;
    // Inclusive: first 0 and last 9 stand for ten names.
    int last;
};

// Goes from the manifest to the disk, the opposite direction to
// NoFileOnDiskIsMissingFromTheManifest. A missing or empty file ends the test at once, while a
// wrong format is noted and the loop goes on to the next file.
TEST_F(AssetManifestTest, EveryListedFileExistsAndHasItsFormat) {
    ASSERT_FALSE(manifest().files().empty());
    for (const auto& file : manifest().files()) {
        SCOPED_TRACE(file.path);
        auto bytes = AssetFiles::readFile(kAssets / file.path);
        ASSERT_TRUE(bytes.has_value()) << "missing";
        ASSERT_FALSE(bytes->empty());
        if (file.kind == "png") {
            const PngInfo info = AssetFiles::inspectPng(*bytes);
            EXPECT_TRUE(info.valid);
            // The manifest keeps -1 for a file listed without a size, so a png line has to give
            // its dimensions to pass.
            EXPECT_EQ(static_cast<int>(info.width), file.width);
            EXPECT_EQ(static_cast<int>(info.height), file.height);
            EXPECT_EQ(fs::path(file.path).extension(), ".png");
        } else if (file.kind == "mp3") {
            EXPECT_TRUE(AssetFiles::looksLikeMp3(*bytes));
            EXPECT_EQ(fs::path(file.path).extension(), ".mp3");
        } else if (file.kind == "otf") {
            // "OTTO" is the tag that opens an OpenType file with CFF outlines. The file is known
            // not to be empty here, and a shorter one simply compares unequal.
            EXPECT_EQ(bytes->substr(0, 4), "OTTO") << "an OpenType font with outlines";
            EXPECT_EQ(fs::path(file.path).extension(), ".otf");
        } else if (file.kind == "txt") {
            EXPECT_EQ(fs::path(file.path).extension(), ".txt");
        } else if (file.kind == "plist") {
            std::string error;
            EXPECT_TRUE(PlistReader::parse(*bytes, &error).has_value()) << error;
        } else {
            // The manifest parser accepts any word as a kind, so this branch is what catches a
            // misspelt one. A new kind needs a branch of its own above.
            ADD_FAILURE() << "unknown kind " << file.kind;
        }
    }
}

// Together with the test above this makes the manifest and the folder agree: a file added without
// a manifest line fails here, and a line without a file fails there.
TEST_F(AssetManifestTest, NoFileOnDiskIsMissingFromTheManifest) {
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        if (!entry.is_regular_file()) continue;
        // Manifest paths are relative and use forward slashes. generic_string gives that form on
        // Windows as well, where the native separator would never match.
        const std::string rel = fs::relative(entry.path(), kAssets).generic_string();
        // The list itself is the one file that need not be listed.
        if (rel == "manifest.txt") continue;
        EXPECT_TRUE(manifest().hasFile(rel)) << rel << " is not in the manifest";
    }
}

// Compares three descriptions of each sheet: the plist, the PNG header of its texture, and the
// manifest's sheet and frame lines. Presence checks use ASSERT, because the lines after them
// dereference what was found.
TEST_F(AssetManifestTest, EverySheetMatchesItsTextureAndTheManifest) {
    ASSERT_FALSE(manifest().sheets().empty());
    for (const auto& [plistPath, texturePath] : manifest().sheets()) {
        SCOPED_TRACE(plistPath);
        // The parser does not ask that the two paths of a sheet line are listed as files, so that
        // is checked here.
        ASSERT_TRUE(manifest().hasFile(plistPath));
        ASSERT_TRUE(manifest().hasFile(texturePath));
        auto text = AssetFiles::readFile(kAssets / plistPath);
        ASSERT_TRUE(text.has_value());
        std::string error;
        auto root = PlistReader::parse(*text, &error);
        ASSERT_TRUE(root.has_value()) << error;

        // The texture is named relative to the plist's folder.
        const PlistValue* metadata = root->find("metadata");
        ASSERT_NE(metadata, nullptr);
        const PlistValue* textureName = metadata->find("textureFileName");
        ASSERT_NE(textureName, nullptr);
        // For "images/table/table.plist" a texture name of "table.png" becomes
        // "images/table/table.png", which is the form the manifest uses.
        EXPECT_EQ((fs::path(plistPath).parent_path() / textureName->text).generic_string(), texturePath);
        auto textureBytes = AssetFiles::readFile(kAssets / texturePath);
        ASSERT_TRUE(textureBytes.has_value());
        const PngInfo texture = AssetFiles::inspectPng(*textureBytes);
        ASSERT_TRUE(texture.valid);
        const PlistValue* size = metadata->find("size");
        ASSERT_NE(size, nullptr);
        // The size written in the plist must be the real one from the PNG header, as the frame
        // rectangles are measured in those pixels.
        EXPECT_EQ(PlistReader::parseSize(size->text),
                  std::make_pair(static_cast<int>(texture.width), static_cast<int>(texture.height)));

        const PlistValue* frames = root->find("frames");
        ASSERT_NE(frames, nullptr);
        ASSERT_EQ(frames->kind, PlistValue::Kind::Dict);
        // Collects the manifest's names for this sheet, to be compared as a whole with the plist's
        // names after the loop.
        std::set<std::string> listed;
        for (const auto& frame : manifest().frames())
            if (frame.plist == plistPath) listed.insert(frame.name);
        std::set<std::string> described;
        for (const auto& [name, frame] : frames->dict) {
            SCOPED_TRACE(name);
            described.insert(name);
            // A frame entry without a "frame" key must not be dereferenced, so the pointer is
            // tested before its text is read.
            auto rect = PlistReader::parseRect(frame.find("frame") ? frame.find("frame")->text : "");
            ASSERT_TRUE(rect.has_value());
            EXPECT_GE(rect->x, 0);
            EXPECT_GE(rect->y, 0);
            EXPECT_GT(rect->width, 0);
            EXPECT_GT(rect->height, 0);
            // The far edge may touch the border but not cross it: x 90 with width 6 just fits a
            // texture 96 wide.
            EXPECT_LE(rect->x + rect->width, static_cast<int>(texture.width));
            EXPECT_LE(rect->y + rect->height, static_cast<int>(texture.height));
            ASSERT_NE(frame.find("rotated"), nullptr);
            // Frames have to be stored upright and untrimmed: no rotation, no offset, and a source
            // size equal to the rectangle. A packer that rotates or trims would fail these checks.
            EXPECT_FALSE(frame.find("rotated")->flag);
            ASSERT_NE(frame.find("offset"), nullptr);
            // A comparison of text, not of numbers, so "{0, 0}" with a space would fail as well.
            EXPECT_EQ(frame.find("offset")->text, "{0,0}");
            ASSERT_NE(frame.find("sourceSize"), nullptr);
            EXPECT_EQ(PlistReader::parseSize(frame.find("sourceSize")->text),
                      std::make_pair(rect->width, rect->height));
            const ManifestFrame* inManifest = manifest().findFrame(name);
            ASSERT_NE(inManifest, nullptr);
            // findFrame searches all sheets by name, so a hit alone does not show that the
            // manifest puts the frame in this sheet.
            EXPECT_EQ(inManifest->plist, plistPath);
            EXPECT_EQ(inManifest->width, rect->width);
            EXPECT_EQ(inManifest->height, rect->height);
        }
        // The loop visits only what the plist describes. Comparing the sets also catches a
        // manifest frame that the plist lacks.
        EXPECT_EQ(described, listed);
    }
}

// Checks for an exact set, so adding or removing a sheet means changing this list too.
TEST_F(AssetManifestTest, TheTwelveStartUpSheetsArePresent) {
    const char* sheets[] = {
        "images/home/room_new.plist",      "images/game_widgets.plist",  "images/game_resultplane.plist",
        "images/setting_dialog.plist",     "images/card_number.plist",   "images/base_all.plist",
        "images/sunshine_animation.plist", "images/win_animation.plist", "images/win_num.plist",
        "images/loss_animation.plist",     "images/table/table.plist",   "images/hua.plist",
    };
    for (const char* sheet : sheets) EXPECT_EQ(manifest().sheets().count(sheet), 1u) << sheet;
    // With every name above found and the names all different, an equal count rules out any
    // further sheet.
    EXPECT_EQ(manifest().sheets().size(), std::size(sheets));
}

// Looks frames up by name alone and does not care which sheet holds them, so a frame may move
// between sheets without a change here.
TEST_F(AssetManifestTest, EveryFrameTheScreensUseIsInASheet) {
    const char* names[] = {
        "game_start.png",
        "game_startdark.png",
        "game_starticon.png",
        "game_pass_tip.png",
        "game_pass.png",
        "game_passdark.png",
        "game_helper.png",
        "game_helperdark.png",
        "game_throw.png",
        "game_throwdark.png",
        "game_headframe.png",
        "game_quit.png",
        "game_quitlight.png",
        "game_setting.png",
        "game_settinglight.png",
        "game_result.png",
        "game_result2.png",
        "result_ok0.png",
        "result_ok1.png",
        "show_normal.png",
        "show_press.png",
        "winner.png",
        "win_single.png",
        "win_couple.png",
        "win_standoff.png",
        "loss_single.png",
        "loss_couple.png",
        "loss_standoff.png",
        "settingboard.png",
        "sliderTrack.png",
        "sliderProcess.png",
        "sliderThumb.png",
        "draglight.png",
        "silence.png",
        "silence3.png",
        "unsilence.png",
        "unsilence3.png",
        "setting_selected.png",
        "setting_unselected.png",
        "setting_close.png",
        "setting_closelight.png",
        "top_bg_half.png",
        "table_zi.png",
        "room_setting_normal.png",
        "room_setting_press.png",
        "selfinfo_bg.png",
        "room_award_normal.png",
        "room_help_normal.png",
        "yezi1.png",
        "all_topbase.png",
        "all_topcorner.png",
        "all_topline.png",
        "all_back_normal.png",
        "all_back_select.png",
        "all_dialog2.png",
    };
    for (const char* name : names) EXPECT_NE(manifest().findFrame(name), nullptr) << name;
    // The patterns differ in zero padding, which is part of the name: "card_%d.png" gives
    // card_0.png, while "loss_num%02d.png" gives loss_num01.png.
    const Sequence sequences[] = {
        {"card_%d.png", 0, 9},       {"ying_num_%d.png", 0, 9},   {"win_num%04d.png", 1, 28},
        {"loss_num%02d.png", 1, 16}, {"zhuan_num%04d.png", 1, 4}, {"shuibo%04d.png", 1, 12},
        {"taohua%d.png", 1, 3},
    };
    for (const auto& s : sequences)
        for (int n = s.first; n <= s.last; ++n)
            EXPECT_NE(manifest().findFrame(formatted(s.pattern, n)), nullptr) << formatted(s.pattern, n);
}

// Asks only whether the manifest lists these paths. That the files are there and are sound
// pictures is checked in EveryListedFileExistsAndHasItsFormat.
TEST_F(AssetManifestTest, EveryPictureFileTheScreensLoadExists) {
    const char* files[] = {
        "images/card.png",
        "images/bg_gradient.png",
        "images/bg_wood.png",
        "images/bg_bamboo_right.png",
        "images/bg_words.png",
        "images/normal_title_bg.png",
        "images/huoping_title_bg.png",
        "images/qianbian_title_bg.png",
        "images/jingbao_title_bg.png",
        "images/grade_panel.png",
        "images/room_toolbar/game_menu_n.png",
        "images/room_toolbar/game_menu_s.png",
        "images/room_toolbar/game_set_bg.png",
        "images/head/head_frame.png",
        "images/head/head_m_1.png",
        "images/head/head_m_2.png",
        "images/head/head_w_1.png",
        "images/head/head_w_2.png",
        "images/navi_bottom/numBg.png",
        "images/navi_bottom/moneyIcon.png",
        "images/shot_not_role.png",
        "images/common_bg.png",
        "images/home_bg.png",
        "images/shiling.png",
        "images/table/table_scene/table_normal.png",
        "images/table/table_scene/table_select.png",
        "images/table/table_scene/table_lesscoin.png",
        "images/sign/orange_dialog_bg.png",
        "images/sign/color_ribbon.png",
        "images/sign/back_btn_bg.png",
        "images/sign/green_btn.png",
        "images/sign/dialog_close.png",
        "images/sign/reward_item_bg.png",
        "images/sign/awarded.png",
        "images/over/short_green_btn.png",
        "images/over/short_red_btn.png",
        "images/anim/straight.png",
        "images/anim/plane1.png",
        "images/anim/plane2.png",
        "images/anim/bomb/bomb.png",
        "images/anim/rocket.png",
        "images/anim/rocket_fire1.png",
    };
    for (const char* file : files) EXPECT_TRUE(manifest().hasFile(file)) << file;
    // Some runs start at 0 and others at 1: "anim_pair_%02d.png" from 0 to 7 covers eight files,
    // anim_pair_00.png to anim_pair_07.png.
    const Sequence sequences[] = {
        {"images/anim/straight_wind%d.png", 1, 7},    {"images/anim/anim_pair_%02d.png", 0, 7},
        {"images/anim/bomb/explosion%02d.png", 1, 6}, {"images/anim/rocket_fire%d.png", 1, 1},
        {"images/anim/rocket_yan%d.png", 1, 3},       {"images/anim/win_gold_fly_%d.png", 1, 20},
        {"images/sign/market_golds%d.png", 1, 5},
    };
    for (const auto& s : sequences)
        for (int n = s.first; n <= s.last; ++n)
            EXPECT_TRUE(manifest().hasFile(formatted(s.pattern, n))) << formatted(s.pattern, n);
}

// The cropping rectangles the screens cut out of these pictures must lie inside them.
TEST_F(AssetManifestTest, PicturesHoldTheCellsCutOutOfThem) {
    // The smallest size that still holds the cells. A picture may be larger without failing.
    struct Cut {
        const char* file;
        int minWidth;
        int minHeight;
    };
    // For a grid of cells the minimum is written as a product: 14 columns of 96 and 4 rows of 116
    // need 1344 by 464 pixels.
    const Cut cuts[] = {
        {"images/card.png", 14 * 96, 4 * 116}, {"images/anim/plane2.png", 444, 294},
        {"images/sign/awarded.png", 106, 80},  {"images/sign/orange_dialog_bg.png", 110, 110},
        {"images/bg_gradient.png", 854, 100},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.file);
        auto bytes = AssetFiles::readFile(kAssets / cut.file);
        ASSERT_TRUE(bytes.has_value());
        const PngInfo info = AssetFiles::inspectPng(*bytes);
        // A file that fails the signature or IHDR check reports a size of 0 by 0, so it cannot
        // pass these minimums.
        EXPECT_GE(static_cast<int>(info.width), cut.minWidth);
        EXPECT_GE(static_cast<int>(info.height), cut.minHeight);
    }
    // The view passed to inspectPng points into a temporary string that lives until the end of
    // this statement. That is enough, because PngInfo holds only numbers.
    auto card = AssetFiles::inspectPng(AssetFiles::readFile(kAssets / "images/card.png").value_or(""));
    // The card sheet must fit its grid exactly, not just be large enough: 1344 by 464.
    EXPECT_EQ(card.width, 14u * 96u);
    EXPECT_EQ(card.height, 4u * 116u);
}

// Large windows load a picture's 2x variant in its place: same content, twice the pixels each
// way, so every frame cut from a sheet lands on the same picture at twice its place.
TEST_F(AssetManifestTest, EveryVariantIsItsPictureAtItsScale) {
    ASSERT_FALSE(manifest().variants().empty());
    std::map<std::string, const ManifestFile*> byPath;
    // The pointers refer to elements of the shared manifest's file list, which does not change
    // while the tests run.
    for (const auto& file : manifest().files()) byPath[file.path] = &file;
    std::set<std::string> scaledPictures;
    for (const auto& variant : manifest().variants()) {
        SCOPED_TRACE(variant.scaled);
        // insert reports false for a picture seen before, so a picture with two variants fails
        // even if their scales differ.
        EXPECT_TRUE(scaledPictures.insert(variant.picture).second) << "two variants of " << variant.picture;
        // at() finds both entries, since the parser refuses a variant whose picture or scaled file
        // is not listed above it.
        const ManifestFile* plain = byPath.at(variant.picture);
        const ManifestFile* scaled = byPath.at(variant.scaled);
        ASSERT_EQ(plain->kind, "png");
        ASSERT_EQ(scaled->kind, "png");
        // At scale 2 a picture of 1344 by 464 needs a variant of 2688 by 928.
        EXPECT_EQ(scaled->width, plain->width * variant.scale);
        EXPECT_EQ(scaled->height, plain->height * variant.scale);
        // The game finds a variant by its name alone: the stem, "@<scale>x", the extension.
        const fs::path path(variant.picture);
        const std::string expected =
            (path.parent_path() / (path.stem().string() + "@" + std::to_string(variant.scale) + "x.png"))
                .generic_string();
        EXPECT_EQ(variant.scaled, expected);
        EXPECT_EQ(manifest().sheets().count(variant.scaled), 0u) << "a variant is no sheet of its own";
    }
}

// The pictures drawn large get a 2x variant; the full-screen gradients and the big animation
// sheets do not, since they are soft already and a 2x copy would cost four times their memory.
TEST_F(AssetManifestTest, LargePicturesHaveA2xVariantAndBackgroundsNone) {
    std::map<std::string, int> scaleOf;
    // Keeps one scale for each picture, which is enough because a second variant is refused in the
    // test before.
    for (const auto& variant : manifest().variants()) scaleOf[variant.picture] = variant.scale;
    const char* withVariant[] = {
        "images/card.png",           "images/head/head_m_1.png",
        "images/head/head_w_2.png",  "images/room_toolbar/game_menu_n.png",
        "images/sign/green_btn.png", "images/over/short_red_btn.png",
        "images/home/room_new.png",  "images/game_widgets.png",
        "images/table/table.png",    "images/table/table_scene/table_normal.png",
    };
    // The subscript adds a 0 for a picture without a variant, and 0 differs from 2, so the check
    // fails as wanted.
    for (const char* picture : withVariant) EXPECT_EQ(scaleOf[picture], 2) << picture;
    const char* withoutVariant[] = {
        "images/bg_gradient.png",         "images/common_bg.png",     "images/home_bg.png",
        "images/sunshine_animation.png",  "images/win_animation.png", "images/loss_animation.png",
        "images/anim/win_gold_fly_1.png",
    };
    // count is used here because a subscript would add the very entry whose absence is being
    // checked. No picture may stand in both lists, since the loop above adds entries.
    for (const char* picture : withoutVariant) EXPECT_EQ(scaleOf.count(picture), 0u) << picture;
}

// The game's own cut of its Chinese face ships with the face's licence beside it.
TEST_F(AssetManifestTest, TheBundledFontShipsWithItsLicence) {
    ASSERT_TRUE(manifest().hasFile("fonts/QuillmoorCJK-Regular.otf"));
    ASSERT_TRUE(manifest().hasFile("fonts/QuillmoorCJK-LICENSE.txt"));
    auto licence = AssetFiles::readFile(kAssets / "fonts/QuillmoorCJK-LICENSE.txt");
    ASSERT_TRUE(licence.has_value());
    // The search is exact, so a different spelling or line break within this phrase fails.
    EXPECT_NE(licence->find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
    EXPECT_NE(licence->find("Copyright"), std::string::npos);
    auto font = AssetFiles::readFile(kAssets / "fonts/QuillmoorCJK-Regular.otf");
    ASSERT_TRUE(font.has_value());
    // The limit is 1 MiB, or 1048576 bytes, and the font must stay below it. Adding many glyphs to
    // the cut may reach it.
    EXPECT_LT(font->size(), 1024u * 1024u) << "a cut, not the whole face";
}

// Uses literal text and plain TEST, so it runs without the fixture and says nothing about the real
// manifest.
TEST(AssetManifestParse, VariantLinesNameListedFilesAndAScaleAboveOne) {
    const std::string files = "file a.png png 2x2\nfile a@2x.png png 4x4\n";
    std::string error;
    auto good = AssetManifest::parse(files + "variant a.png a@2x.png 2\n", &error);
    ASSERT_TRUE(good.has_value()) << error;
    ASSERT_EQ(good->variants().size(), 1u);
    EXPECT_EQ(good->variants()[0].picture, "a.png");
    EXPECT_EQ(good->variants()[0].scaled, "a@2x.png");
    EXPECT_EQ(good->variants()[0].scale, 2);
    // In order: a scale below 2, a scale that is no number, a file not listed, a missing word, and
    // a number with a trailing letter. The missing word ends in the unrecognised branch, since the
    // word count is part of the match.
    const char* bad[] = {
        "variant a.png a@2x.png 1\n", "variant a.png a@2x.png two\n", "variant a.png b@2x.png 2\n",
        "variant a.png a@2x.png\n",   "variant a.png a@2x.png 2x\n",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        error.clear();
        EXPECT_FALSE(AssetManifest::parse(files + line, &error).has_value());
        EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    }
}

// Builds most names from parts, as the spoken sounds exist once for each of two voices under the
// same base names.
TEST_F(AssetManifestTest, EverySoundTheGamePlaysExists) {
    const char* effects[] = {
        "audio/common/Audio_Button_Click.mp3",
        "audio/effect/Audio_Card_Click.mp3",
        "audio/effect/Special_Dispatch.mp3",
        "audio/effect/Player_Come_In.mp3",
        "audio/effect/Audio_You_Win.mp3",
        "audio/effect/Audio_You_Lose.mp3",
        "audio/effect/Audio_Get_Gold.mp3",
        "audio/effect/CardType_One_Line.mp3",
        "audio/effect/CardType_Double_Line.mp3",
        "audio/effect/CardType_Aircraft.mp3",
        "audio/effect/CardType_Bomb.mp3",
        "audio/effect/CardType_Missile.mp3",
        "audio/music/home_BG.mp3",
    };
    for (const char* file : effects) EXPECT_TRUE(manifest().hasFile(file)) << file;

    std::vector<std::string> names = {
        "Card_Straight", "Card_DoubleLine", "Card_Three", "Card_Three_Take_One", "Card_Three_Take_Double",
        "SShun",         "Card_Plane",      "Card_Bomb",  "Card_Four_Take_2",    "Card_Four_Take_2Double",
        "Card_Rocket",   "Pass2",           "Da"};
    // Adds a single and a double for each score from 3 to 15, 26 names on top of the 13 above.
    // With two voices that makes 78 files.
    for (int score = 3; score <= 15; ++score) {
        names.push_back("Card_Single_" + std::to_string(score));
        names.push_back("Card_Double_" + std::to_string(score));
    }
    struct Voice {
        const char* prefix;
        const char* letter;
    };
    for (const Voice voice : {Voice{"audio/effect/Audio", "M"}, Voice{"audio/FemaleSound/Audio", "W"}})
        for (const auto& name : names) {
            // For Card_Single_3 this gives "audio/effect/Audio_Card_Single_3_M.mp3" and
            // "audio/FemaleSound/Audio_Card_Single_3_W.mp3". Both the folder and the last letter
            // depend on the voice.
            const std::string file = std::string(voice.prefix) + "_" + name + "_" + voice.letter + ".mp3";
            EXPECT_TRUE(manifest().hasFile(file)) << file;
        }
}

// Announcements must be short so that they keep up with the plays; the music is a calm loop.
TEST_F(AssetManifestTest, SoundsLastAsLongAsTheirUse) {
    int voices = 0;
    for (const auto& file : manifest().files()) {
        if (file.kind != "mp3") continue;
        SCOPED_TRACE(file.path);
        auto bytes = AssetFiles::readFile(kAssets / file.path);
        ASSERT_TRUE(bytes.has_value());
        auto seconds = AssetFiles::mp3Duration(*bytes);
        // mp3Duration gives nothing unless every frame is whole and layer III, so this is a
        // stricter check of the data than looksLikeMp3, which reads one header.
        ASSERT_TRUE(seconds.has_value());
        // A voice is known only by its ending, _M.mp3 or _W.mp3. A sound named otherwise falls
        // under the wider limits of 0.03 to 3 seconds.
        const bool voice =
            file.path.find("_M.mp3") != std::string::npos || file.path.find("_W.mp3") != std::string::npos;
        if (file.path == "audio/music/home_BG.mp3") {
            EXPECT_GE(*seconds, 20.0);
            EXPECT_LE(*seconds, 40.0);
        } else if (voice) {
            ++voices;
            EXPECT_GE(*seconds, 0.2);
            EXPECT_LE(*seconds, 2.0);
        } else {
            EXPECT_GE(*seconds, 0.03);
            EXPECT_LE(*seconds, 3.0);
        }
    }
    // Guards the sorting itself: if the naming changed and no file counted as a voice, the tighter
    // limits would never be applied and nothing else here would show it.
    EXPECT_GT(voices, 0);
}

// A sprite swaps the frames of an animation in place, so they must not change size.
TEST_F(AssetManifestTest, FramesOfOneAnimationShareOneSize) {
    const Sequence frameRuns[] = {
        {"win_num%04d.png", 1, 28}, {"loss_num%02d.png", 1, 16}, {"zhuan_num%04d.png", 1, 4},
        {"shuibo%04d.png", 1, 12},  {"card_%d.png", 0, 9},       {"ying_num_%d.png", 0, 9},
    };
    for (const auto& run : frameRuns) {
        const ManifestFrame* first = manifest().findFrame(formatted(run.pattern, run.first));
        ASSERT_NE(first, nullptr) << run.pattern;
        // Starts one past the first frame, which is the one the others are measured against.
        for (int n = run.first + 1; n <= run.last; ++n) {
            const ManifestFrame* frame = manifest().findFrame(formatted(run.pattern, n));
            ASSERT_NE(frame, nullptr) << formatted(run.pattern, n);
            EXPECT_EQ(frame->width, first->width) << formatted(run.pattern, n);
            EXPECT_EQ(frame->height, first->height) << formatted(run.pattern, n);
        }
    }
    // These frames are files of their own, so their sizes come from the manifest's file lines and
    // not from its frame lines.
    const Sequence fileRuns[] = {
        {"images/anim/straight_wind%d.png", 1, 7},    {"images/anim/anim_pair_%02d.png", 0, 7},
        {"images/anim/bomb/explosion%02d.png", 1, 6}, {"images/anim/rocket_yan%d.png", 1, 3},
        {"images/anim/win_gold_fly_%d.png", 1, 20},
    };
    std::map<std::string, const ManifestFile*> byPath;
    for (const auto& file : manifest().files()) byPath[file.path] = &file;
    for (const auto& run : fileRuns) {
        // find is used because a subscript would add a null pointer for a missing path, which the
        // size checks would then dereference.
        const auto first = byPath.find(formatted(run.pattern, run.first));
        ASSERT_NE(first, byPath.end()) << run.pattern;
        for (int n = run.first + 1; n <= run.last; ++n) {
            const auto file = byPath.find(formatted(run.pattern, n));
            ASSERT_NE(file, byPath.end()) << formatted(run.pattern, n);
            EXPECT_EQ(file->second->width, first->second->width) << formatted(run.pattern, n);
            EXPECT_EQ(file->second->height, first->second->height) << formatted(run.pattern, n);
        }
    }
}

// Adds up the sizes on disk of the files the manifest lists. The wide unsigned type leaves ample
// room for the sum.
TEST_F(AssetManifestTest, TheAssetsFolderStaysSmall) {
    std::uintmax_t total = 0;
    for (const auto& file : manifest().files()) {
        std::error_code ec;
        total += fs::file_size(kAssets / file.path, ec);
    }
    // The limit is 20 MiB, or 20971520 bytes, for all listed files together, so one large addition
    // can use up the room of the others.
    EXPECT_LT(total, 20u * 1024u * 1024u);
}

}  // namespace
