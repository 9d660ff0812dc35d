#include "home/LaunchNotices.h"

#include "engine/Scene.h"
#include "engine/platform/PlatformApi.h"
#include "home/HomeNoticeLayer.h"
#include "home/UserAgreedLayer.h"
#include "profile/ProfileService.h"

void LaunchNotices::showOn(Scene& homeScene) {
    const bool agreed = ProfileService::shared().isUserAgreed();
    RefPtr<HomeNoticeLayer> notice = HomeNoticeLayer::create();
    if (notice) homeScene.addChild(notice, kHomeNoticeZOrder);
    if (agreed) {
        PlatformApi::login();
        PlatformApi::initAdSdk(1);
        return;
    }
    if (RefPtr<UserAgreedLayer> agreement = UserAgreedLayer::create()) {
        homeScene.addChild(agreement, kUserAgreedZOrder);
        // The agreement's panel covers the notice's exactly in the first frame.
        if (notice) notice->drawPanelAfterTheFirstFrame();
    }
}
