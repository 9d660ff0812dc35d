#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessBackend.h"

// What assets/manifest.txt lists: every file and every sprite-sheet frame.
struct PiecesManifest {
    std::set<std::string> files;
    std::set<std::string> frames;
    std::vector<std::string> sheets;
};

// A headless engine over the committed assets with every sprite sheet loaded, a running scene
// holding one layer (the table's stand-in), and a private data folder for the stored balance.
// The audio manager's switches are put back to their start values around each test.
class PiecesTest : public ::testing::Test {
protected:
    PiecesTest();
    ~PiecesTest() override;

    Engine& engine() { return engine_; }
    HeadlessBackend& backend() { return *backend_; }
    Layer* layer() const { return layer_.get(); }
    Scene* scene() const { return scene_.get(); }
    // Moves the virtual clock on by seconds, frame by frame.
    void advance(double seconds = 0.0) { engine_.advance(seconds); }
    // The effects played so far, as asset names ("audio/effect/...").
    std::vector<std::string> playedEffects() const;
    // Engine warnings written since the fixture was built (a missing picture or frame logs one).
    int newWarnings() const;

    static const PiecesManifest& manifest();
    // Fewer loop rounds under the sanitizers.
    static int scaled(int normal);

private:
    HeadlessBackend* backend_;
    Engine engine_;
    RefPtr<Scene> scene_;
    RefPtr<Layer> layer_;
    int warningsAtStart_ = 0;
};
