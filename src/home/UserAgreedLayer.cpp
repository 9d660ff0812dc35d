/*
 * Supplies the notice's title, text runs and two buttons, with both link targets taken from
 * HomeLinks; the outcome of init decides whether create returns a layer or null.
 */
#include "home/UserAgreedLayer.h"

#include "engine/platform/PlatformApi.h"
#include "home/HomeLinks.h"
#include "profile/ProfileService.h"

namespace {

constexpr const char* kTitle = "用户协议与隐私政策";
constexpr const char* kBodyStart = "欢迎使用Quillmoor游戏，本游戏适用于18+年龄，如果您已满18+，请仔细阅读";
constexpr const char* kBodyEnd = ", 本游戏禁止任何形式的赌博行为，祝您游戏愉快!";

}  // namespace

RefPtr<UserAgreedLayer> UserAgreedLayer::create() {
    RefPtr<UserAgreedLayer> layer(new UserAgreedLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool UserAgreedLayer::init() {
    const std::vector<BodyRun> runs = {
        {kBodyStart, ""},
        {"《用户协议》", HomeLinks::getAgreementUrl()},
        {"《隐私政策》", HomeLinks::getPrivacyUrl()},
        {kBodyEnd, ""},
    };
    return initNotice(kTitle, 30, runs,
                      {{"不同意", kButtonPlain, [this] { onRefuse(nullptr); }},
                       {"同意", kButtonBlue, [this] { onAgree(nullptr); }}});
}

void UserAgreedLayer::onAgree(MenuItem* sender) {
    // The acceptance is recorded before the host is told and its login and advertising are
    // started.
    ProfileService::shared().setUserAgreed();
    PlatformApi::onUserAgreed();
    PlatformApi::login();
    PlatformApi::initAdSdk(1);
    // Kept last, because leaving the parent can drop the last reference to this layer.
    removeFromParent();
}

void UserAgreedLayer::onRefuse(MenuItem* sender) {
    PlatformApi::exitGame(1);
}
