/*
 * Checks in which order the game looks for its asset folder and what it says when none fits. The
 * fixture builds a small installation in a temporary directory, and tests add asset folders to it
 * before they call the search with places of their own. A folder counts once it holds the marker
 * file, so empty and missing folders can be told from real ones. The last two tests use no
 * fixture: one works on paths alone, the other on the running test program.
 */
#include "app/AssetFolderSearch.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A temporary tree: <root>/bin/quillmoor, and asset folders made on request.
class AssetTree : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X characters, so it needs a string of its
        // own to modify. Only then is the result kept as root.
        std::string pattern = (fs::temp_directory_path() / "quillmoor-assets-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "bin");
        // Any content will do, since the tests hand over only the path of this program and never
        // run it.
        std::ofstream(root / "bin" / "quillmoor") << "program";
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a failed clean-up does not turn into
        // a failed test.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Makes folder an asset folder (it holds the card sheet) and returns it.
    fs::path makeAssets(const fs::path& folder) {
        // The images folder has to exist first, because opening a file for writing does not create
        // its parent folders. The three letters written are no picture: the search asks for the
        // file, not for a readable image.
        fs::create_directories(folder / "images");
        std::ofstream(folder / AssetFolderSearch::kMarkerFile) << "png";
        return folder;
    }
    // Must agree with what the search derives from executable(): out of bin, then
    // share/quillmoor/assets beside it.
    fs::path installed() const { return root / "share" / "quillmoor" / "assets"; }
    fs::path executable() const { return root / "bin" / "quillmoor"; }

    fs::path root;
};

// All four places hold good assets, so the order alone decides. The rows then leave out the
// strongest place one after another.
TEST_F(AssetTree, SearchOrderNamedThenInstalledThenBuildTime) {
    const fs::path named = makeAssets(root / "named");
    const fs::path fromEnvironment = makeAssets(root / "environment");
    makeAssets(installed());
    const fs::path buildTime = makeAssets(root / "source" / "assets");

    struct Case {
        std::string name;
        AssetFolderSearch::Places places;
        fs::path expected;
    };
    // The places are listed as named folder, environment, program path and build-time folder. In
    // the fourth row the program sits under root/elsewhere, where no share folder was made, so the
    // search has to move on although the program path is known.
    const Case cases[] = {
        {"--assets beats everything", {named, fromEnvironment, executable(), buildTime}, named},
        {"the environment comes next", {"", fromEnvironment, executable(), buildTime}, fromEnvironment},
        {"then the installed folder", {"", "", executable(), buildTime}, installed()},
        {"then the build-time folder",
         {"", "", root / "elsewhere" / "bin" / "quillmoor", buildTime},
         buildTime},
        {"an unknown program path skips to the build-time folder", {"", "", "", buildTime}, buildTime},
    };
    for (const Case& c : cases) {
        AssetFolderSearch::Result result = AssetFolderSearch::find(c.places);
        ASSERT_TRUE(result.folder.has_value()) << c.name << ": " << result.error;
        // Both sides are resolved before they are compared, so a temporary directory reached
        // through a symbolic link does not make equal folders look different.
        EXPECT_EQ(fs::weakly_canonical(*result.folder), fs::weakly_canonical(c.expected)) << c.name;
        EXPECT_TRUE(result.folder->is_absolute()) << c.name;
    }
}

// An installed folder that lacks the marker file is passed over quietly, unlike one the user
// named.
TEST_F(AssetTree, AFolderWithoutTheCardSheetIsNotTaken) {
    fs::create_directories(installed() / "images");  // exists, but empty
    const fs::path buildTime = makeAssets(root / "source" / "assets");
    AssetFolderSearch::Result result = AssetFolderSearch::find({"", "", executable(), buildTime});
    ASSERT_TRUE(result.folder.has_value());
    EXPECT_EQ(fs::weakly_canonical(*result.folder), fs::weakly_canonical(buildTime));
}

// A folder the user asked for must not be replaced silently by another. Good assets are installed
// here, and the search still has to fail and say which setting named the wrong folder.
TEST_F(AssetTree, AWrongNamedFolderIsAnErrorNotSkipped) {
    makeAssets(installed());
    const fs::path empty = root / "empty";
    fs::create_directories(empty);
    struct Case {
        AssetFolderSearch::Places places;
        std::string messagePart;
    };
    const Case cases[] = {
        {{empty.string(), "", executable(), ""}, "--assets names '" + empty.string() + "'"},
        {{(root / "missing").string(), "", executable(), ""}, "--assets names"},
        {{"", empty.string(), executable(), ""}, "QUILLMOOR_ASSET_DIR names '" + empty.string() + "'"},
        // --assets wins even when the environment's folder would have been right.
        {{empty.string(), makeAssets(root / "good").string(), executable(), ""}, "--assets names"},
    };
    for (const Case& c : cases) {
        AssetFolderSearch::Result result = AssetFolderSearch::find(c.places);
        EXPECT_FALSE(result.folder.has_value()) << c.messagePart;
        EXPECT_NE(result.error.find(c.messagePart), std::string::npos) << result.error;
        // The message also says which file was looked for, so the user can see why the folder was
        // refused.
        EXPECT_NE(result.error.find("images/card.png"), std::string::npos) << result.error;
    }
}

// The fixture makes a new tree for each test, so neither the installed nor the build-time folder
// exists here. Both must appear in the message, together with the option that helps.
TEST_F(AssetTree, NothingFoundNamesEveryPlaceTried) {
    AssetFolderSearch::Result result =
        AssetFolderSearch::find({"", "", executable(), (root / "source" / "assets").string()});
    ASSERT_FALSE(result.folder.has_value());
    EXPECT_NE(result.error.find(installed().string()), std::string::npos) << result.error;
    EXPECT_NE(result.error.find((root / "source" / "assets").string()), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("--assets DIR"), std::string::npos) << result.error;

    // With no place to try at all there is still an explanation.
    AssetFolderSearch::Result nowhere = AssetFolderSearch::find({});
    EXPECT_FALSE(nowhere.folder.has_value());
    EXPECT_FALSE(nowhere.error.empty());
}

// Works on the text of the path, so these folders need not exist. Dropping the program and its bin
// folder from /usr/local/bin/quillmoor leaves /usr/local. Paths compare part by part, so the
// second case passes only if the step through .. has been removed from the result.
TEST(AssetFolderSearchTest, InstalledFolderIsBesideTheProgramsFolder) {
    EXPECT_EQ(AssetFolderSearch::installedFolderFor("/usr/local/bin/quillmoor"),
              fs::path("/usr/local/share/quillmoor/assets"));
    EXPECT_EQ(AssetFolderSearch::installedFolderFor("/opt/q/bin/../bin/quillmoor"),
              fs::path("/opt/q/share/quillmoor/assets"));
    EXPECT_TRUE(AssetFolderSearch::installedFolderFor("").empty());
}

// The given folder is passed on unchanged, even though no such asset folder was made.
TEST(AssetFolderSearchTest, ThisProcessKnowsItsProgramAndTheSourceAssets) {
    AssetFolderSearch::Places places = AssetFolderSearch::placesOfThisProcess("given");
    EXPECT_EQ(places.commandLineFolder, "given");
    EXPECT_FALSE(places.executable.empty());
    EXPECT_TRUE(fs::exists(places.executable));
    // The repository's own assets are an asset folder.
    EXPECT_TRUE(AssetFolderSearch::isAssetFolder(places.buildTimeFolder)) << places.buildTimeFolder;
}

}  // namespace
