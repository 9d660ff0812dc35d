#include "home/LaunchNotices.h"

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/platform/PlatformApi.h"
#include "home/HomeNoticeLayer.h"
#include "home/UserAgreedLayer.h"
#include "profile/ProfileService.h"

namespace {

constexpr const char* kAddNoticeKey = "quillmoor.launch-notice";

void addHomeNotice(Scene& homeScene) {
    if (RefPtr<HomeNoticeLayer> notice = HomeNoticeLayer::create())
        homeScene.addChild(notice, LaunchNotices::kHomeNoticeZOrder);
}

// The agreement's panel covers the anti-gambling notice's exactly in the first frame, so the
// notice (its texts laid out and wrapped) is built after that frame and first drawn in the next.
void addHomeNoticeAfterTheFirstFrame(Scene& homeScene) {
    Scene* scene = &homeScene;
    homeScene.schedule(
        kAddNoticeKey,
        [scene](float) {
            Engine* engine = Engine::current();
            if (engine != nullptr && engine->getDirector().getFrameCount() == 0) return;
            addHomeNotice(*scene);
            scene->unschedule(kAddNoticeKey);
        },
        0.0f, kRepeatForever, 0.0f);
}

}  // namespace

void LaunchNotices::showOn(Scene& homeScene) {
    if (ProfileService::shared().isUserAgreed()) {
        addHomeNotice(homeScene);
        PlatformApi::login();
        PlatformApi::initAdSdk(1);
        return;
    }
    RefPtr<UserAgreedLayer> agreement = UserAgreedLayer::create();
    if (!agreement) {
        addHomeNotice(homeScene);
        return;
    }
    homeScene.addChild(agreement, kUserAgreedZOrder);
    addHomeNoticeAfterTheFirstFrame(homeScene);
}
