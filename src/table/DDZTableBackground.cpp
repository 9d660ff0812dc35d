/*
 * Builds the table's backdrop from up to five sprites and lays them out in a separate step that
 * can be repeated for a new size. Each picture is optional: one that fails to load leaves its
 * pointer null, and the placing step skips it. The layer's tree keeps the sprites alive, so the
 * returned raw pointers must not be used after the layer has dropped them.
 */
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
    // Reached only by a value outside the four modes; addTo then adds no title.
    return nullptr;
}

DDZTableBackground::Parts DDZTableBackground::addTo(Node& layer, Size visibleSize, PlayMode mode) {
    Parts parts;
    if (auto gradient = Sprite::createWithFile("images/bg_gradient.png")) {
        parts.gradient = gradient.get();
        layer.addChild(gradient);
    }
    if (auto wood = Sprite::createWithFile("images/bg_wood.png")) {
        wood->setAnchorPoint({0.5f, 0.0f});
        parts.wood = wood.get();
        layer.addChild(wood);
    }
    if (auto bamboo = Sprite::createWithFile("images/bg_bamboo_right.png")) {
        bamboo->setAnchorPoint({1.0f, 1.0f});
        parts.bamboo = bamboo.get();
        layer.addChild(bamboo, 180);
    }
    if (auto words = Sprite::createWithFile("images/bg_words.png")) {
        words->setScale(0.8f);
        words->setAnchorPoint({1.0f, 1.0f});
        parts.words = words.get();
        layer.addChild(words);
    }
    const char* title = getTitleFile(mode);
    if (title) {
        if (auto titleSprite = Sprite::createWithFile(title)) {
            titleSprite->setScale(0.8f);
            titleSprite->setOpacity(50);
            parts.title = titleSprite.get();
            layer.addChild(titleSprite);
        }
    }
    place(parts, visibleSize);
    return parts;
}

// Every position is computed afresh from visibleSize and not from the current one, so repeated
// calls do not drift.
void DDZTableBackground::place(const Parts& parts, Size visibleSize) {
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    if (parts.gradient) {
        parts.gradient->setPosition(W * 0.5f, H * 0.5f);
        // Drawn for a 480-high screen; stretched to whatever height the window shows.
        parts.gradient->setScaleY(H / 480.0f);
    }
    if (parts.wood) parts.wood->setPosition(W * 0.5f, 0.0f);
    // The words hang 20 left of the bamboo: on a screen 800 wide with bamboo 120 wide, their right
    // edge is at 660. Without bamboo they move up to 20 from the screen edge.
    float bambooLeft = W;
    if (parts.bamboo) {
        parts.bamboo->setPosition(W, H);
        bambooLeft = W - parts.bamboo->getContentSize().width;
    }
    if (parts.words) parts.words->setPosition(bambooLeft - 20.0f, H);
    if (parts.title) parts.title->setPosition(W * 0.5f + 10.0f, H * 0.5f + 30.0f);
}
