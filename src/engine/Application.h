#pragma once

class Engine;

// The game's side of the engine's life cycle. The engine calls these on the main thread.
class Application {
public:
    virtual ~Application() = default;
    // Main thread. The engine is ready: build the first scene. False ends the run.
    virtual bool onLaunched(Engine& engine) = 0;
    // Main thread. The window was hidden or minimised.
    virtual void onEnterBackground(Engine& engine) {}
    // Main thread. The window is shown again.
    virtual void onEnterForeground(Engine& engine) {}
};
