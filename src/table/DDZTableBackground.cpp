#include "table/DDZTableBackground.h"

#include "engine/Sprite.h"

const char* DDZTableBackground::getTitleFile(PlayMode mode) {
    switch (mode) {
        case PlayMode::Normal:
            return "images/normal_title_bg.png";
        case PlayMode::HuoPin:
            return "images/huoping_title_bg.png";
        case PlayMode::QianBian:
            return "images/qianbian_title_bg.png";
        case PlayMode::JingBao:
            return "images/jingbao_title_bg.png";
    }
    return nullptr;
}

void DDZTableBackground::addTo(Node& layer, Size visibleSize, PlayMode mode) {
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    if (auto gradient = Sprite::createWithFile("images/bg_gradient.png")) {
        gradient->setPosition(W * 0.5f, H * 0.5f);
        // Drawn for a 480-high screen; stretched to whatever height the window shows.
        gradient->setScaleY(H / 480.0f);
        layer.addChild(gradient);
    }
    if (auto wood = Sprite::createWithFile("images/bg_wood.png")) {
        wood->setAnchorPoint({0.5f, 0.0f});
        wood->setPosition(W * 0.5f, 0.0f);
        layer.addChild(wood);
    }
    float bambooLeft = W;
    if (auto bamboo = Sprite::createWithFile("images/bg_bamboo_right.png")) {
        bamboo->setAnchorPoint({1.0f, 1.0f});
        bamboo->setPosition(W, H);
        bambooLeft = W - bamboo->getContentSize().width;
        layer.addChild(bamboo, 180);
    }
    if (auto words = Sprite::createWithFile("images/bg_words.png")) {
        words->setScale(0.8f);
        words->setAnchorPoint({1.0f, 1.0f});
        words->setPosition(bambooLeft - 20.0f, H);
        layer.addChild(words);
    }
    const char* title = getTitleFile(mode);
    if (!title) return;
    if (auto titleSprite = Sprite::createWithFile(title)) {
        titleSprite->setScale(0.8f);
        titleSprite->setOpacity(50);
        titleSprite->setPosition(W * 0.5f + 10.0f, H * 0.5f + 30.0f);
        layer.addChild(titleSprite);
    }
}
