#include "home/LaunchNotices.h"

#include "engine/Scene.h"
#include "engine/platform/PlatformApi.h"
#include "home/HomeNoticeLayer.h"
#include "home/UserAgreedLayer.h"
#include "profile/ProfileService.h"

void LaunchNotices::showOn(Scene& homeScene) {
    if (RefPtr<HomeNoticeLayer> notice = HomeNoticeLayer::create())
        homeScene.addChild(notice, kHomeNoticeZOrder);
    if (ProfileService::shared().isUserAgreed()) {
        PlatformApi::login();
        PlatformApi::initAdSdk(1);
        return;
    }
    if (RefPtr<UserAgreedLayer> agreement = UserAgreedLayer::create()) {
        homeScene.addChild(agreement, kUserAgreedZOrder);
    }
}
