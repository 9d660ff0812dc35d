#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RecordingHost.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/KeyCode.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/PlatformApi.h"
#include "engine/store/DataFolder.h"
#include "engine/store/KeyValueStore.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "home/DDZHomeLayer.h"
#include "home/DDZHomeScene.h"
#include "home/HomeRoutes.h"
#include "home/LaunchNotices.h"
#include "home/SignClock.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "profile/ProfileService.h"
#include "table/DDZAudioMgr.h"

// A headless backend that keeps the batches of the last frame drawn, so tests can see where
// a transition draws each scene.
class FrameRecordingBackend : public HeadlessBackend {
public:
    void beginFrame(Color4 clearColour) override {
        HeadlessBackend::beginFrame(clearColour);
        lastFrame.clear();
    }
    void drawBatch(const DrawBatch& batch) override {
        HeadlessBackend::drawBatch(batch);
        lastFrame.push_back(batch);
    }
    std::vector<DrawBatch> lastFrame;
};

// The game's real assets on a headless engine with a virtual clock, a fresh store file, a
// recording host, a movable wall clock for the sign-in and a plain scene in place of the
// table. Touches are given on nodes (their centre) or in design points.
class HomeTestBench : public ::testing::Test {
protected:
    // A scene standing in for the table, so tests see that a game was started.
    class TableStandIn : public Scene {
    public:
        static RefPtr<TableStandIn> create() {
            RefPtr<TableStandIn> scene(new TableStandIn());
            if (!scene->init()) return nullptr;
            return scene;
        }
    };

    void SetUp() override {
        EngineLog::setQuiet(true);
        // Before the engine exists, so switching music back on plays nothing.
        resetSingletons();
        auto backend = std::make_unique<FrameRecordingBackend>();
        backend_ = backend.get();
        engine_ = std::make_unique<Engine>(std::move(backend));
        engine_->getFiles().setAssetRoot(QUILLMOOR_TEST_ASSET_DIR);
        loadSheets();

        keepProcessStoreAway();
        static int serial = 0;
        folder_ = std::filesystem::temp_directory_path() /
                  ("quillmoor-home-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(folder_);
        openStore();

        host_ = std::make_shared<RecordingHost>();
        PlatformApi::setHost(host_);
        SignClock::setSource([this] { return now_; });
        now_ = localTime(2026, 3, 10, 12, 0);
        HomeRoutes::setTableSceneFactory([this]() -> RefPtr<Scene> {
            ++tablesBuilt_;
            return TableStandIn::create();
        });
    }

    void TearDown() override {
        engine_.reset();
        HomeRoutes::setTableSceneFactory({});
        SignClock::setSource({});
        PlatformApi::setHost(nullptr);
        closeStore();
        resetSingletons();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        EngineLog::setQuiet(false);
    }

    // The process-wide switches start as a fresh process has them.
    static void resetSingletons() {
        DDZAudioMgr* audio = DDZAudioMgr::getInstance();
        audio->setAudioEnable(true);
        audio->setMusicEnable(true);
        audio->setMuteEnable(false);
        audio->setVibrateEnable(true);
        DDZJudge::getInstance()->setPlayMode(PlayMode::Normal);
        DDZPlayerMgr::getInstance()->setShotCardSpeed(DDZPlayerMgr::kDefaultShotCardSpeed);
    }

    // Anything that still reaches the process-wide store finds it in a folder of this test
    // process, never in the user's data folder.
    static void keepProcessStoreAway() {
        struct ProcessFolder {
            std::filesystem::path path = std::filesystem::temp_directory_path() /
                                         ("quillmoor-home-test-" + std::to_string(::getpid()) + "-process");
            ~ProcessFolder() {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        };
        static ProcessFolder folder;
        DataFolder::setOverride(folder.path);
    }

    // (Re)opens the store from its file, as the next launch would, and makes the profile over it
    // the one every screen uses.
    void openStore() {
        closeStore();
        store_ = std::make_unique<KeyValueStore>(folder_ / "store.txt");
        profile_ = std::make_unique<ProfileService>(*store_);
        profileOverride_ = std::make_unique<ProfileService::ScopedOverride>(*profile_);
    }
    // Puts the previous profile back, then closes the store under this one.
    void closeStore() {
        profileOverride_.reset();
        profile_.reset();
        store_.reset();
    }

    void loadSheets() {
        static const char* const kSheets[] = {
            "images/home/room_new.plist",      "images/game_widgets.plist",  "images/game_resultplane.plist",
            "images/setting_dialog.plist",     "images/card_number.plist",   "images/base_all.plist",
            "images/sunshine_animation.plist", "images/win_animation.plist", "images/win_num.plist",
            "images/loss_animation.plist",     "images/table/table.plist",   "images/hua.plist",
        };
        for (const char* sheet : kSheets) engine_->getSpriteFrameCache().addSpriteFramesWithFile(sheet);
    }

    // Seconds since the epoch of a local calendar moment.
    static std::int64_t localTime(int year, int month, int day, int hour, int minute) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_isdst = -1;
        return static_cast<std::int64_t>(std::mktime(&tm));
    }

    // A home scene run as the first scene; with notices as at a launch.
    DDZHomeScene* runHome(bool asLaunch = false) {
        RefPtr<DDZHomeScene> scene = DDZHomeScene::create();
        if (asLaunch) LaunchNotices::showOn(*scene);
        engine_->getDirector().runWithScene(scene);
        engine_->advance();
        // A notice covered in the first frame is added in the next.
        if (asLaunch) engine_->advance(engine_->getDirector().getFrameInterval());
        return scene.get();
    }

    Scene* running() const { return engine_->getDirector().getRunningScene(); }
    DDZHomeLayer* homeLayer() const {
        auto* scene = dynamic_cast<DDZHomeScene*>(running());
        return scene != nullptr ? scene->getHomeLayer() : nullptr;
    }

    // Lets a 0.5 s transition (or anything else) finish.
    void settle(double seconds = 0.6) {
        const int steps = static_cast<int>(seconds / 0.05) + 1;
        for (int i = 0; i < steps; ++i) engine_->advance(0.05);
    }

    Vec2 toPixels(Vec2 design) const {
        return engine_->getDirector().getDesignToPixelTransform().apply(design);
    }
    static Vec2 centreOf(const Node& node) {
        const Size size = node.getContentSize();
        return node.convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
    void tapAt(Vec2 design) {
        const Vec2 p = toPixels(design);
        backend_->injectTouchDown(0, p.x, p.y);
        engine_->advance();
        backend_->injectTouchUp(0, p.x, p.y);
        engine_->advance();
    }
    void tap(const Node* node) {
        ASSERT_NE(node, nullptr);
        tapAt(centreOf(*node));
    }
    void drag(Vec2 from, Vec2 to, int steps = 5) {
        Vec2 p = toPixels(from);
        backend_->injectTouchDown(0, p.x, p.y);
        engine_->advance(0.016);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            p = toPixels(from + (to - from) * t);
            backend_->injectTouchMove(0, p.x, p.y);
            engine_->advance(0.016);
        }
        backend_->injectTouchUp(0, p.x, p.y);
        engine_->advance(0.016);
    }
    void pressBack() {
        backend_->injectKeyDown(KeyCode::Back);
        backend_->injectKeyUp(KeyCode::Back);
        engine_->advance();
    }

    // The first child of the running scene of type T, or null.
    template <class T>
    T* findOnScene() const {
        if (running() == nullptr) return nullptr;
        for (const auto& child : running()->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    int countOnScene() const {
        int count = 0;
        if (running() == nullptr) return 0;
        for (const auto& child : running()->getChildren()) count += dynamic_cast<T*>(child.get()) != nullptr;
        return count;
    }

    // Number of loop iterations to use: fewer under the sanitizers.
    static int scaled(int normal) {
        const char* sanitized = std::getenv("QUILLMOOR_SANITIZED");
        return sanitized && std::string(sanitized) == "1" ? std::max(1, normal / 5) : normal;
    }

    int clickCount() const {
        int clicks = 0;
        for (const std::string& path : backend_->getPlayedEffects()) {
            clicks += path.find("Audio_Button_Click") != std::string::npos;
        }
        return clicks;
    }

    FrameRecordingBackend* backend_ = nullptr;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<ProfileService> profile_;
    std::unique_ptr<ProfileService::ScopedOverride> profileOverride_;
    std::shared_ptr<RecordingHost> host_;
    std::filesystem::path folder_;
    std::int64_t now_ = 0;
    int tablesBuilt_ = 0;
};
