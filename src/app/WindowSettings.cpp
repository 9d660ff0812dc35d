/*
 * Carries the window's size and full-screen state from one run to the next. chooseWindow turns the
 * command line and the stored profile into the options the window opens with. While an instance
 * lives, the engine reports each window change to remember, which holds the latest one and
 * restarts a timer; save then writes it to the profile once the changes pause, or at destruction.
 */
#include "app/WindowSettings.h"

#include <system_error>

#include "engine/Engine.h"
#include "profile/ProfileService.h"

#ifndef QUILLMOOR_SOURCE_ICON_FILE
#define QUILLMOOR_SOURCE_ICON_FILE ""
#endif

namespace {

constexpr const char* kSaveTimerKey = "window-settings.save";
// A stored size outside these is not a size the game wrote: it is ignored.
constexpr int kLeastWidth = 320;
constexpr int kLeastHeight = 240;
constexpr int kMostSide = 16384;

// Used both when reading and when storing, so a size that is refused on one side is refused on the
// other: 1024 x 200 fails because 200 is below 240.
bool isStorableSize(int width, int height) {
    return width >= kLeastWidth && height >= kLeastHeight && width <= kMostSide && height <= kMostSide;
}

bool isFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

SdlWindowOptions WindowSettings::chooseWindow(const AppOptions& options, const ProfileService& profile,
                                              const std::string& iconPath) {
    SdlWindowOptions window;
    window.title = kWindowTitle;
    window.iconPath = iconPath;
    window.renderer = options.softwareRenderer ? SdlRendererKind::Software : SdlRendererKind::Automatic;
    // Either source is enough, so the command line can turn full screen on but not off.
    window.fullscreen = options.fullscreen || profile.isFullscreen();
    const int storedWidth = profile.getWindowWidth();
    const int storedHeight = profile.getWindowHeight();
    // The size on the command line wins over the stored one, which wins over the default; `sizing`
    // records which case applied.
    if (options.windowGiven) {
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        window.sizing = SdlWindowSizing::Exact;
    } else if (isStorableSize(storedWidth, storedHeight)) {
        window.width = storedWidth;
        window.height = storedHeight;
        window.sizing = SdlWindowSizing::KeepOnDisplay;
    } else {
        window.width = kLargestDefaultWidth;
        window.height = kLargestDefaultHeight;
        window.sizing = SdlWindowSizing::FitDisplay;
    }
    return window;
}

std::string WindowSettings::findIcon(const std::filesystem::path& executable) {
    if (!executable.empty()) {
        // From /usr/bin/quillmoor, two parent steps lead to /usr, and the icon is looked for under
        // /usr/share/icons.
        const std::filesystem::path installed = executable.parent_path().parent_path() / "share" / "icons" /
                                                "hicolor" / "48x48" / "apps" / "quillmoor.png";
        if (isFile(installed)) return installed.string();
    }
    const std::filesystem::path source = QUILLMOOR_SOURCE_ICON_FILE;
    if (isFile(source)) return source.string();
    return "";
}

WindowSettings::WindowSettings(Engine& running, ProfileService& store) : engine(running), profile(store) {
    engine.setWindowObserver(
        [this](Size windowedPixels, bool fullscreen) { remember(windowedPixels, fullscreen); });
}

WindowSettings::~WindowSettings() {
    // The observer and the timer both capture `this`, so they are removed before the object goes.
    engine.setWindowObserver({});
    engine.getScheduler().unscheduleTimer(nullptr, kSaveTimerKey);
    // Writes a change whose timer had not fired yet.
    save();
}

void WindowSettings::remember(Size windowedPixels, bool fullscreen) {
    pendingSize = windowedPixels;
    pendingFullscreen = fullscreen;
    pending = true;
    // A later change before the timer fires starts the wait again.
    engine.getScheduler().scheduleTimer(
        nullptr, kSaveTimerKey, [this](float) { save(); }, 0.0f, 0, kSaveDelaySeconds);
}

void WindowSettings::save() {
    if (!pending) return;
    // Cleared so that the same change is not written again at destruction.
    pending = false;
    const int width = static_cast<int>(pendingSize.width);
    const int height = static_cast<int>(pendingSize.height);
    // A window never seen as a window (started full screen) has no size to keep yet.
    if (isStorableSize(width, height)) profile.setWindowSize(width, height);
    // Stored even when the size above was skipped.
    profile.setFullscreen(pendingFullscreen);
}
