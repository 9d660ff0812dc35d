/*
 * Fills the inherited notice with a fixed title, one body text and a single button; the button and
 * Back both end in onAgree, which takes the layer off its parent.
 */
#include "home/AgePromptLayer.h"

namespace {

constexpr const char* kTitle = "适龄提示";
constexpr const char* kBody =
    "1、本游戏是是一款单机升级卡牌游戏，适用于年满16周岁及以上用户，建议未成年人在家长监护下使用游戏产品。"
    "\n\n2、根据国家相关要求，游戏中有用户实名认证，未通过实名认证用户不可进入游戏。"
    "\n\n3、游戏中有弹出式广告，不存在任何虚拟货币与虚拟道具。";

}  // namespace

RefPtr<AgePromptLayer> AgePromptLayer::create() {
    RefPtr<AgePromptLayer> layer(new AgePromptLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool AgePromptLayer::init() {
    return initNotice(kTitle, 22, {{kBody, ""}}, {{"确定", kButtonBlue, [this] { onAgree(nullptr); }}});
}

// The sender is not read, so null will do.
void AgePromptLayer::onAgree(MenuItem* sender) {
    removeFromParent();
}
