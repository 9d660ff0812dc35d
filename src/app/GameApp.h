#pragma once

#include <memory>

#include "app/SaveNotices.h"
#include "engine/Application.h"

// The application object: builds the first screen when the engine is ready and stops and
// restarts the frame loop when the window is hidden and shown again.
//
// Launch, in order: the shared sprite sheets and textures; the 854 x 480 fixed-width design;
// frames every 1/60 s; a home scene with the anti-gambling notice (z 1000) over it and, until
// the player has accepted it, the user-agreement notice (z 2000) on top; once accepted (at an
// earlier launch), the host's login and advertising start at once. The home scene then runs as
// the first scene, without a transition. Nothing is saved on the way to the background: every
// stored value is written when it changes. Main thread only.
class GameApp : public Application {
public:
    // Name of the view (the window) the game is shown in. On the desktop the program opens the
    // window with it before the engine exists, so launch always finds its view made.
    static constexpr const char* kViewName = "NewTarnwick";
    static constexpr float kDesignWidth = 854.0f;
    static constexpr float kDesignHeight = 480.0f;
    static constexpr double kFrameInterval = 1.0 / 60.0;

    bool onLaunched(Engine& engine) override;
    void onEnterBackground(Engine& engine) override;
    void onEnterForeground(Engine& engine) override;

    // Loads the sprite sheets and textures every screen shares, in their fixed order: those the
    // home screen shows at once, the others when the first table is built (SharedResources). A
    // missing file is reported by the engine (one log line) and loading goes on.
    void loadResources(Engine& engine);

private:
    // Tells the player when saving fails and works again; from the launch on (the first home
    // screen may already write).
    std::unique_ptr<SaveNotices> saveNotices;
};
