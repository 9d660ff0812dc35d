// The window the game opens and what it keeps of it: the choice of size and full screen, the
// settings written once after a change, and the icon found where it is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppTestBench.h"
#include "app/WindowSettings.h"
#include "profile/StoredKeys.h"

namespace {

TEST(WindowSettingsTest, TheCommandLineThenTheStoredWindowThenTheDisplayChooseTheSize) {
    struct Case {
        const char* name;
        bool windowGiven;
        int storedWidth;
        int storedHeight;
        SdlWindowSizing sizing;
        int width;
        int height;
    };
    // The options hold 640 x 480 in each row, but they count only where windowGiven is true. The
    // last two rows fail on the width alone, and the stored pair is then dropped as a whole: the
    // height of 1000 is not kept.
    const Case cases[] = {
        {"--window wins", true, 1600, 1000, SdlWindowSizing::Exact, 640, 480},
        {"the size left last time", false, 1600, 1000, SdlWindowSizing::KeepOnDisplay, 1600, 1000},
        {"nothing stored", false, 0, 0, SdlWindowSizing::FitDisplay, 1280, 720},
        {"a stored size too small to be ours", false, 100, 1000, SdlWindowSizing::FitDisplay, 1280, 720},
        {"a stored size too large to be ours", false, 20000, 1000, SdlWindowSizing::FitDisplay, 1280, 720},
    };
    for (const Case& c : cases) {
        // Built afresh for each row: the third expects nothing stored, although the two before it
        // wrote a size to the shared profile.
        AppTestBench bench;
        ProfileService& profile = ProfileService::shared();
        if (c.storedWidth != 0) profile.setWindowSize(c.storedWidth, c.storedHeight);
        AppOptions options;
        options.windowGiven = c.windowGiven;
        options.windowWidth = 640;
        options.windowHeight = 480;
        const SdlWindowOptions window = WindowSettings::chooseWindow(options, profile, "icon.png");
        EXPECT_EQ(window.sizing, c.sizing) << c.name;
        EXPECT_EQ(window.width, c.width) << c.name;
        EXPECT_EQ(window.height, c.height) << c.name;
        EXPECT_EQ(window.title, "Quillmoor") << c.name;
        EXPECT_EQ(window.iconPath, "icon.png") << c.name;
        EXPECT_FALSE(window.fullscreen) << c.name;
    }
}

TEST(WindowSettingsTest, FullScreenWhenAskedOrLeftSo) {
    AppTestBench bench;
    ProfileService& profile = ProfileService::shared();
    AppOptions options;
    EXPECT_FALSE(WindowSettings::chooseWindow(options, profile, "").fullscreen);
    options.fullscreen = true;
    EXPECT_TRUE(WindowSettings::chooseWindow(options, profile, "").fullscreen);
    // Switched off again so that the last check can pass only through the stored flag.
    options.fullscreen = false;
    profile.setFullscreen(true);
    EXPECT_TRUE(WindowSettings::chooseWindow(options, profile, "").fullscreen);
}

TEST(WindowSettingsTest, ChangesAreWrittenOnceAMomentAfterTheLast) {
    AppTestBench bench({1280.0f, 720.0f});
    KeyValueStore& store = bench.profile();
    bench.backend->setDisplaySize({1920.0f, 1080.0f});
    {
        // The block ends the life of this object before the last checks, which expect its final
        // write.
        WindowSettings settings(*bench.engine, ProfileService::shared());
        // A drag across three sizes.
        for (int width : {1000, 1100, 1200}) {
            bench.backend->injectResize(width, 700);
            bench.engine->advance(0.1);
        }
        // Only 0.1 s has passed since the last size, less than the delay, so the key must not
        // exist at all. Writing at each step would have left a value here.
        EXPECT_FALSE(store.hasKey(StoredKeys::kWindowWidth)) << "not while the window still changes";
        bench.engine->advance(WindowSettings::kSaveDelaySeconds + 0.1);
        EXPECT_EQ(store.getInt(StoredKeys::kWindowWidth, 0), 1200);
        EXPECT_EQ(store.getInt(StoredKeys::kWindowHeight, 0), 700);
        EXPECT_FALSE(ProfileService::shared().isFullscreen());

        // Full screen keeps the size as a window; the state is written when the program ends.
        bench.engine->setFullscreen(true);
        bench.engine->advance(0.1);
    }
    EXPECT_TRUE(store.getBool(StoredKeys::kFullscreen, false));
    // Storing the full screen size would put the display's 1920 here and lose the size to go back
    // to.
    EXPECT_EQ(store.getInt(StoredKeys::kWindowWidth, 0), 1200);
    EXPECT_EQ(store.getInt(StoredKeys::kWindowHeight, 0), 700);
}

TEST(WindowSettingsTest, TheIconIsTheInstalledOneOrTheSourceTreesOne) {
    // The process id keeps two runs at the same time from deleting each other's files.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("quillmoor-icon-test-" + std::to_string(::getpid()));
    const std::filesystem::path icons = root / "share" / "icons" / "hicolor" / "48x48" / "apps";
    std::filesystem::create_directories(icons);
    std::filesystem::create_directories(root / "bin");
    // Only the presence of the file matters to the lookup, not its content. The temporary stream
    // closes at the end of the statement, so the file is complete before the search.
    std::ofstream(icons / "quillmoor.png") << "png";
    // The program file itself is never created: the search works from its path, going from bin to
    // the share directory beside it.
    EXPECT_EQ(WindowSettings::findIcon(root / "bin" / "quillmoor"), (icons / "quillmoor.png").string());
    // Not installed: the icon the desktop entry installs, from the source tree.
    const std::string fromSource = WindowSettings::findIcon(root / "bin" / "elsewhere" / "quillmoor");
    // Only the tail is compared, since the front depends on where the source tree lies.
    EXPECT_NE(fromSource.find("packaging/icons/quillmoor-48.png"), std::string::npos) << fromSource;
    std::error_code ignored;
    // With the error code a failed clean-up does not throw, and so does not fail the test.
    std::filesystem::remove_all(root, ignored);
}

}  // namespace
