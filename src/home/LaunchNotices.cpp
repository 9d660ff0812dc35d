#include "home/LaunchNotices.h"

#include "engine/Scene.h"
#include "engine/platform/PlatformApi.h"
#include "engine/store/KeyValueStore.h"
#include "home/HomeNoticeLayer.h"
#include "home/ProfileStore.h"
#include "home/UserAgreedLayer.h"
#include "profile/StoredKeys.h"

void LaunchNotices::showOn(Scene& homeScene) {
    if (RefPtr<HomeNoticeLayer> notice = HomeNoticeLayer::create())
        homeScene.addChild(notice, kHomeNoticeZOrder);
    if (ProfileStore::get().getBool(StoredKeys::kIsUserAgreed, StoredKeys::kIsUserAgreedDefault)) {
        PlatformApi::login();
        PlatformApi::initAdSdk(1);
        return;
    }
    if (RefPtr<UserAgreedLayer> agreement = UserAgreedLayer::create()) {
        homeScene.addChild(agreement, kUserAgreedZOrder);
    }
}
