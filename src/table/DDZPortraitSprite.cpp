#include "table/DDZPortraitSprite.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/SpriteFrame.h"
#include "table/DDZAudioMgr.h"

namespace {

constexpr const char* kCountUpTimer = "portrait.countUp";
constexpr Color3 kNameColour{255, 215, 0};
constexpr float kNameFontSize = 15.0f;
constexpr float kGoldFontSize = 25.0f;
constexpr float kHeadInset = 8.0f;
constexpr float kGoldGap = 6.0f;

}  // namespace

RefPtr<DDZPortraitSprite> DDZPortraitSprite::create(const std::string& heroHead, std::string heroName,
                                                    PortraitPosition position) {
    RefPtr<DDZPortraitSprite> portrait(new DDZPortraitSprite());
    if (!portrait->initWithFile(heroHead, std::move(heroName), position)) return nullptr;
    return portrait;
}

bool DDZPortraitSprite::initWithFile(const std::string& head, std::string name, PortraitPosition seat) {
    heroHead = head;
    heroName = std::move(name);
    position = seat;
    return init();
}

bool DDZPortraitSprite::init() {
    // 1. The frame is the portrait's own picture; without it there is no portrait.
    Engine* engine = Engine::current();
    Texture* frame = engine ? engine->getTextureCache().addImage(frameFile) : nullptr;
    if (!frame) return false;
    const bool initialised = initWithSpriteFrame(SpriteFrame::createWithTexture(frame).get());
    // 2.-6. The pieces inside and around the frame.
    addHeadPicture();
    setAnchorPoint({0.5f, 0.5f});
    addCountBadge();
    addNameLabel();
    // 7. The seat announces itself.
    DDZAudioMgr::getInstance()->playEffect(kComeInSound, false, 1.0f, 0.0f, 1.0f);
    return initialised;
}

void DDZPortraitSprite::addHeadPicture() {
    RefPtr<Sprite> head = Sprite::createWithFile(heroHead);
    if (!head) return;
    head->setAnchorPoint({0.0f, 0.0f});
    head->setPosition(kHeadInset, kHeadInset);
    addChild(head);
}

// The badge stands on the inner side of the seat: right of the frame, except for the right-hand
// seat, whose inner side is its left.
void DDZPortraitSprite::addCountBadge() {
    RefPtr<Sprite> badge = Sprite::createWithSpriteFrameName(kCountBadgeFrame);
    if (!badge) return;
    const Size frame = getContentSize();
    badge->setAnchorPoint({0.5f, 0.0f});
    if (position == PortraitPosition::Right)
        badge->setPosition(-20.0f, 10.0f);
    else
        badge->setPosition(frame.width * 0.5f + 60.0f, 10.0f);
    badge->setScaleX(0.45f);
    badge->setScaleY(0.6f);
    addChild(badge);
    countBadge = badge.get();

    RefPtr<NumSprite> number = NumSprite::createWithNumber(kCountDigitPrefix, 0);
    if (number) {
        const Size badgeSize = badge->getContentSize();
        number->setScaleX(2.2f);
        number->setScaleY(1.6f);
        number->setPosition(badgeSize.width * 0.5f + 10.0f, badgeSize.height * 0.5f);
        badge->addChild(number);
        countNumber = number.get();
    }
    badge->setVisible(false);
}

// The name hangs under the frame; the human's own name is not shown at the table.
void DDZPortraitSprite::addNameLabel() {
    RefPtr<Label> label = Label::createWithSystemFont(heroName, "Arial", kNameFontSize);
    if (!label) return;
    label->setColor(kNameColour);
    label->setAnchorPoint({0.5f, 1.0f});
    label->setPosition(getContentSize().width * 0.5f, 0.0f);
    if (position == PortraitPosition::Bottom) label->setVisible(false);
    addChild(label);
    nameLabel = label.get();
}

void DDZPortraitSprite::showSpokerCount(int count) {
    if (countBadge) countBadge->setVisible(true);
    // Two digits always, so a seat that is out shows "00" like the others' "08".
    if (countNumber) countNumber->setNumberWithDigits(kCountDigitPrefix, count, 2);
}

void DDZPortraitSprite::hideSpokerCount() {
    if (countBadge) countBadge->setVisible(false);
}

void DDZPortraitSprite::animateOnCome() {
    schedule(
        kCountUpTimer, [this](float dt) { updateCount(dt); }, kCountUpInterval, kCountUpCalls - 1,
        kCountUpFirstDelay);
}

void DDZPortraitSprite::updateCount(float dt) {
    showSpokerCount(countUp);
    ++countUp;
}

void DDZPortraitSprite::showGold(int gold) {
    RefPtr<Sprite> background = Sprite::createWithFile(kGoldBackgroundFile);
    if (!background) return;
    background->setScale(0.4f);
    // Beside the frame's foot, not under it: the raised cards of the hand below would cover it.
    background->setAnchorPoint({0.0f, 0.0f});
    background->setPosition(getContentSize().width + kGoldGap, 0.0f);
    const Size backgroundSize = background->getContentSize();

    if (RefPtr<Sprite> coin = Sprite::createWithFile(kGoldIconFile)) {
        coin->setAnchorPoint({0.0f, 0.5f});
        coin->setPosition(0.0f, backgroundSize.height * 0.5f);
        background->addChild(coin);
    }

    char text[16];
    std::snprintf(text, sizeof text, "%d", gold);
    if (RefPtr<Label> amount =
            Label::createWithSystemFont(text, "Verdana-Bold", kGoldFontSize, 0.0f, TextAlign::Right)) {
        amount->setAnchorPoint({1.0f, 0.5f});
        amount->setPosition(backgroundSize.width - 15.0f, backgroundSize.height * 0.5f);
        background->addChild(amount);
    }
    addChild(background);
}
