#include "app/SaveNotices.h"

#include "app/SaveNoticeLayer.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "profile/ProfileService.h"

namespace {

constexpr const char* kCannotSave = "无法保存游戏进度，请检查文件夹：";
constexpr const char* kSavesAgain = "游戏进度已恢复保存：";
// Passes of the main loop a notice waits for a scene to show it on (the first one is being built).
constexpr int kSceneWaitPasses = 120;

}  // namespace

SaveNotices::SaveNotices(Engine& running) : engine(running), service(ProfileService::shared()) {
    // The service is told on the writing thread; the notice is made on the main thread.
    service.setSaveStatusListener([this](StoreWriteState state, const std::filesystem::path& folder) {
        post(textFor(state, folder), kSceneWaitPasses);
    });
}

SaveNotices::~SaveNotices() {
    *alive = false;
    service.setSaveStatusListener({});
}

std::string SaveNotices::textFor(StoreWriteState state, const std::filesystem::path& folder) {
    return std::string(state == StoreWriteState::Failing ? kCannotSave : kSavesAgain) + "\n" +
           folder.string();
}

void SaveNotices::post(std::string text, int attemptsLeft) {
    engine.getScheduler().postToMain([this, alive = alive, text = std::move(text), attemptsLeft] {
        if (*alive) show(text, attemptsLeft);
    });
}

void SaveNotices::show(const std::string& text, int attemptsLeft) {
    Scene* scene = engine.getDirector().getRunningScene();
    if (scene == nullptr) {
        if (attemptsLeft > 0) post(text, attemptsLeft - 1);
        return;
    }
    // The newer news replaces the older one.
    if (Node* earlier = scene->getChildByTag(SaveNoticeLayer::kTag)) earlier->removeFromParent();
    if (RefPtr<SaveNoticeLayer> notice = SaveNoticeLayer::create(text))
        scene->addChild(notice, SaveNoticeLayer::kZOrder, SaveNoticeLayer::kTag);
}
