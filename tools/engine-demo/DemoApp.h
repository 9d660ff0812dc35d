#pragma once

#include "DemoOptions.h"
#include "engine/Application.h"

class Label;
class Node;
class SdlBackend;

// Builds the demo's one scene and, if asked, takes the screenshot and quits on time.
class DemoApp : public Application {
public:
    DemoApp(const DemoOptions& options, SdlBackend& backend);

    bool onLaunched(Engine& engine) override;

private:
    void addTexts(Node& scene, float top);
    void addMovingSprite(Node& scene, float y);
    void addMenu(Node& scene, float x, float y);
    void addSliderAndCheckBox(Node& scene, float x, float y);
    void addScrollingLabel(Node& scene, float x, float y);
    void scheduleQuit(Engine& engine, Node& scene);

    DemoOptions options;
    SdlBackend& backend;
    int taps = 0;
};
