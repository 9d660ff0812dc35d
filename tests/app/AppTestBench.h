#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SceneFlow.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/PlatformApi.h"
#include "engine/platform/PlatformHost.h"
#include "engine/store/DataFolder.h"
#include "engine/store/KeyValueStore.h"
#include "match/DDZJudge.h"
#include "profile/ProfileService.h"

// A host that writes down the calls the game makes into it, one word each ("login",
// "initAdSdk 1", ...), in order.
class AppRecordingHost : public PlatformHost {
public:
    std::vector<std::string> calls;

    void login() override { calls.push_back("login"); }
    void initAdSdk(int mode) override { calls.push_back("initAdSdk " + std::to_string(mode)); }
    void onUserAgreed() override { calls.push_back("onUserAgreed"); }
    void exitGame(int code) override { calls.push_back("exitGame " + std::to_string(code)); }
    void loadInterAd(int provider) override { calls.push_back("loadInterAd " + std::to_string(provider)); }
    void showInterAd(int provider) override { calls.push_back("showInterAd " + std::to_string(provider)); }
    void openBrowser(const std::string& url) override { calls.push_back("openBrowser " + url); }
    std::optional<std::string> getConfigUMParams(const std::string& key) override { return std::nullopt; }

    // The calls of the start-up and agreement flow only, without the table's advertising.
    std::vector<std::string> accountCalls() const {
        std::vector<std::string> kept;
        for (const std::string& call : calls)
            if (call == "login" || call.rfind("initAdSdk", 0) == 0 || call == "onUserAgreed" ||
                call.rfind("exitGame", 0) == 0)
                kept.push_back(call);
        return kept;
    }
};

// Which save file the home screens use in a test.
enum class ProfileChoice {
    Fresh,        // a new file of the test's own, installed as the profile every screen uses
    ProcessWide,  // the process-wide store, shared with the table, as in the program
};

// The game's start-up on a headless engine (virtual clock) over the repository's assets, with a
// recording host. The process-wide store lives in a temporary data folder of this process.
class AppTestBench {
public:
    explicit AppTestBench(Size window = {854.0f, 480.0f}, ProfileChoice profile = ProfileChoice::Fresh) {
        usePrivateDataFolder();
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-app-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
        if (profile == ProfileChoice::Fresh) {
            store = std::make_unique<KeyValueStore>(folder / "profile.txt");
            service = std::make_unique<ProfileService>(*store);
            serviceOverride = std::make_unique<ProfileService::ScopedOverride>(*service);
        }
        host = std::make_shared<AppRecordingHost>();
        PlatformApi::setHost(host);
        auto headless = std::make_unique<HeadlessBackend>(window);
        backend = headless.get();
        engine = std::make_unique<Engine>(std::move(headless));
        engine->getFiles().setAssetRoot(QUILLMOOR_TEST_ASSET_DIR);
    }
    ~AppTestBench() {
        // A deal still running stops before its table goes.
        DDZJudge::getInstance()->clean();
        engine.reset();
        DDZJudge::getInstance()->waitForDealEnd(std::chrono::milliseconds(2000));
        SceneFlow::uninstall();
        PlatformApi::setHost(nullptr);
        serviceOverride.reset();
        service.reset();
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    AppTestBench(const AppTestBench&) = delete;
    AppTestBench& operator=(const AppTestBench&) = delete;

    // Runs the engine for seconds of virtual time in frame steps.
    void advance(double seconds) { engine->advance(seconds); }
    // The store under the profile in use, read and written by key.
    KeyValueStore& profile() { return ProfileService::shared().getStore(); }

    // Points the process-wide store at a folder of this process, once, removed at exit.
    static void usePrivateDataFolder() {
        static const std::filesystem::path data = [] {
            auto path = std::filesystem::temp_directory_path() /
                        ("quillmoor-app-tests-" + std::to_string(::getpid()));
            DataFolder::setOverride(path);
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                                ("quillmoor-app-tests-" + std::to_string(::getpid())),
                                            ignored);
            });
            return path;
        }();
        (void)data;
    }

    std::filesystem::path folder;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<ProfileService> service;
    std::unique_ptr<ProfileService::ScopedOverride> serviceOverride;
    std::shared_ptr<AppRecordingHost> host;
    HeadlessBackend* backend = nullptr;
    std::unique_ptr<Engine> engine;
};

// Children of node that are of type T, in drawing order.
template <typename T>
std::vector<T*> childrenOfType(const Node& node) {
    std::vector<T*> found;
    for (const RefPtr<Node>& child : node.getChildren())
        if (T* typed = dynamic_cast<T*>(child.get())) found.push_back(typed);
    return found;
}
