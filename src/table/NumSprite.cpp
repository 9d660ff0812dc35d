/*
 * Turns a number into a row of digit sprites and measures that row. Creation and both setters end
 * in setNumberWithDigits, which throws the old children away and builds new ones from the last
 * digit leftwards. getDigitsBox then reads the children back, so its result changes with each new
 * number.
 */
#include "table/NumSprite.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Sprite.h"

RefPtr<NumSprite> NumSprite::createWithNumber(std::string prefix, int number) {
    RefPtr<NumSprite> sprite(new NumSprite());
    if (!sprite->initWithNumber(std::move(prefix), number)) return nullptr;
    return sprite;
}

bool NumSprite::initWithNumber(std::string prefix, int number) {
    if (!Node::init()) return false;
    setNumber(std::move(prefix), number);
    return true;
}

void NumSprite::setNumber(std::string prefix, int number) {
    // A single digit 1..9 gets its zero in front; 0 stays one digit.
    setNumberWithDigits(std::move(prefix), number, number > 0 ? 2 : 1);
}

void NumSprite::setNumberWithDigits(std::string prefix, int number, int minimumDigits) {
    removeAllChildren();
    if (number < 0) number = 0;
    // Digits from the last to the first, then the leading zeros.
    std::vector<int> digits;
    // For 120 this collects 0, 2, 1; for 0 it collects nothing, so the padding loop supplies the
    // single zero.
    for (int rest = number; rest > 0; rest /= 10) digits.push_back(rest % 10);
    while (digits.empty() || static_cast<int>(digits.size()) < minimumDigits) digits.push_back(0);

    float x = 0.0f;
    for (int digit : digits) {
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(prefix + std::to_string(digit) + ".png");
        // x has not moved yet, so the next digit closes the gap.
        if (!sprite) continue;
        sprite->setPosition(x, 0.0f);
        float width = sprite->getContentSize().width;
        addChild(sprite);
        // The cast cuts the fraction towards zero: from x = 0, a width of 12.5 gives -12.
        x = static_cast<float>(static_cast<int>(x - width));
    }
}

Rect NumSprite::getDigitsBox() const {
    // Without this return the extreme start values would be subtracted from each other.
    if (getChildren().empty()) return Rect();
    float left = std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float top = std::numeric_limits<float>::lowest();
    for (const auto& digit : getChildren()) {
        const Rect box = digit->getBoundingBox();
        left = std::min(left, box.getMinX());
        bottom = std::min(bottom, box.getMinY());
        right = std::max(right, box.getMaxX());
        top = std::max(top, box.getMaxY());
    }
    return Rect(left, bottom, right - left, top - bottom);
}
