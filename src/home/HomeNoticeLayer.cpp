/*
 * Fills the shared notice layout with a title, one paragraph and a single button that closes it.
 */
#include "home/HomeNoticeLayer.h"

namespace {

constexpr const char* kTitle = "禁赌公告";
constexpr const char* kBody =
    "为了维护游戏的健康环境，保障您的身心健康，我们郑重提醒您，本游戏严禁赌博行为。请您理性游戏，切勿沉迷赌博"
    "。"
    "感谢您的理解与支持，祝您游戏愉快!";

}  // namespace

RefPtr<HomeNoticeLayer> HomeNoticeLayer::create() {
    RefPtr<HomeNoticeLayer> layer(new HomeNoticeLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool HomeNoticeLayer::init() {
    // The empty url makes the paragraph plain text, not a link.
    return initNotice(kTitle, 30, {{kBody, ""}}, {{"知道了", kButtonBlue, [this] { onAgree(nullptr); }}});
}

void HomeNoticeLayer::onAgree(MenuItem* sender) {
    removeFromParent();
}
