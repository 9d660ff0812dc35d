#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/TouchListener.h"
#include "engine/backend/headless/HeadlessBackend.h"

// A headless backend that also keeps the batches of the last frame, so tests can look at
// clipping and texture coordinates.
class BatchRecordingBackend : public HeadlessBackend {
public:
    void beginFrame(Color4 clearColour) override {
        HeadlessBackend::beginFrame(clearColour);
        batches.clear();
    }
    void drawBatch(const DrawBatch& batch) override {
        HeadlessBackend::drawBatch(batch);
        batches.push_back(batch);
    }
    std::vector<DrawBatch> batches;
};

// A running scene on a headless engine, with pictures of chosen sizes and touches given in
// design points (the 854 x 480 window maps them one to one, y flipped).
class WidgetTestBench : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<BatchRecordingBackend>();
        backend_ = backend.get();
        engine_ = std::make_unique<Engine>(std::move(backend));
        scene_ = Scene::create();
        engine_->getDirector().runWithScene(scene_);
        engine_->advance();
    }

    void TearDown() override {
        scene_ = nullptr;
        engine_.reset();
    }

    // Registers a frame called name, a picture of size pixels (a texture of its own, with a
    // made-up backend id that nothing frees).
    SpriteFrame* addFrame(const std::string& name, Size size) {
        RefPtr<Texture> texture = makeRef<Texture>(nullptr, nextFakeTexture_++, size, name);
        engine_->getSpriteFrameCache().addSpriteFrame(SpriteFrame::createWithTexture(texture.get()), name);
        return engine_->getSpriteFrameCache().getSpriteFrameByName(name);
    }

    Vec2 toPixels(Vec2 design) const {
        return engine_->getDirector().getDesignToPixelTransform().apply(design);
    }

    void touchDown(Vec2 at, int id = 0) {
        const Vec2 p = toPixels(at);
        backend_->injectTouchDown(id, p.x, p.y);
        engine_->advance();
    }
    void touchMove(Vec2 to, int id = 0) {
        const Vec2 p = toPixels(to);
        backend_->injectTouchMove(id, p.x, p.y);
        engine_->advance();
    }
    void touchUp(Vec2 at, int id = 0) {
        const Vec2 p = toPixels(at);
        backend_->injectTouchUp(id, p.x, p.y);
        engine_->advance();
    }
    void tap(Vec2 at) {
        touchDown(at);
        touchUp(at);
    }

    // A full-screen listener behind everything that counts the touches reaching it.
    int* addBackstop() {
        RefPtr<TouchListener> listener = TouchListener::create();
        listener->onTouchBegan = [this](const Touch&) {
            ++backstopTouches_;
            return true;
        };
        scene_->addTouchListener(listener);
        return &backstopTouches_;
    }

    BatchRecordingBackend* backend_ = nullptr;
    std::unique_ptr<Engine> engine_;
    RefPtr<Scene> scene_;
    int backstopTouches_ = 0;
    TextureId nextFakeTexture_ = 50000;
};
