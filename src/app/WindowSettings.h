#pragma once

#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "engine/Size.h"
#include "engine/backend/sdl/SdlBackend.h"

class Engine;
class ProfileService;

// The window the game opens, and what it keeps of the window for the next start: its size as
// a window and whether it filled the screen, stored through the profile a moment after the
// last change (dragging a window's edge writes once, not at every step). Main thread only.
class WindowSettings {
public:
    // The window's title (the design's view name stays the engine's own).
    static constexpr const char* kWindowTitle = "Quillmoor";
    // The largest window opened when nobody asked for a size.
    static constexpr int kLargestDefaultWidth = 1280;
    static constexpr int kLargestDefaultHeight = 720;
    // Seconds after the last change before it is written.
    static constexpr float kSaveDelaySeconds = 1.0f;

    // The window to open: --window gives the exact size; otherwise the size stored last time,
    // kept within the display; otherwise 16:9 within 90 % of the display, at most 1280x720. Full
    // screen when --fullscreen says so or the player left it full screen. iconPath may be empty.
    static SdlWindowOptions chooseWindow(const AppOptions& options, const ProfileService& profile,
                                         const std::string& iconPath);
    // The game's icon as installed with the desktop entry (beside the installed program), else
    // the source tree's; empty when neither exists. executable: the running program's file. The
    // 48-pixel one: the window system keeps a copy of its pixels, and larger ones cost memory.
    static std::string findIcon(const std::filesystem::path& executable);

    // Listens to engine's window changes and keeps them in profile; both must outlive this
    // object. The destructor writes a change still waiting.
    WindowSettings(Engine& engine, ProfileService& profile);
    ~WindowSettings();
    WindowSettings(const WindowSettings&) = delete;
    WindowSettings& operator=(const WindowSettings&) = delete;

    // Writes the waiting change now (also done by the timer and the destructor).
    void save();

private:
    void remember(Size windowedPixels, bool fullscreen);

    Engine& engine;
    ProfileService& profile;
    Size pendingSize;
    bool pendingFullscreen = false;
    bool pending = false;
};
