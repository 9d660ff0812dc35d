/*
 * Builds a reward tile from a fixed table: the day picks a row, and its strings and gold fill a
 * background sprite with a day label, a gift picture and a reward label. The background must load
 * or creation fails, while a child that cannot be created is simply left out. Claiming swaps the
 * gift's texture in place, so no child is added or removed.
 */
#include "home/SignGoldItem.h"

#include <algorithm>
#include <array>

#include "engine/Label.h"

namespace {

constexpr const char* kTileBackground = "images/sign/reward_item_bg.png";
constexpr const char* kSignedMark = "images/sign/awarded.png";
constexpr const char* kTextFont = "Verdana-Bold";
constexpr float kTextFontSize = 20.0f;
constexpr Color3 kYellow{255, 255, 0};

struct Reward {
    const char* picture;
    const char* dayText;
    const char* rewardText;
    int gold;
};

// Row 0 is day 1. The amount stands twice in a row, as the text shown and as the number getInfo
// returns, so change both together.
constexpr std::array<Reward, SignGoldItem::kLastRewardDay> kRewards = {{
    {"images/sign/market_golds1.png", "第一天", "1200金币", 1200},
    {"images/sign/market_golds2.png", "第二天", "1500金币", 1500},
    {"images/sign/market_golds3.png", "第三天", "1600金币", 1600},
    {"images/sign/market_golds4.png", "第四天", "2100金币", 2100},
    {"images/sign/market_golds5.png", "第五天+", "3000金币", 3000},
}};

}  // namespace

RefPtr<SignGoldItem> SignGoldItem::createWithDay(int day) {
    RefPtr<SignGoldItem> item(new SignGoldItem());
    if (!item->initWithDay(day)) return nullptr;
    return item;
}

int SignGoldItem::getInfo(int day, std::string& picture, std::string& dayText, std::string& rewardText) {
    // Clamping keeps the index inside the table: day 0 reads row 0, and day 9 becomes 5 and reads
    // row 4.
    const Reward& reward = kRewards[static_cast<std::size_t>(std::clamp(day, 1, kLastRewardDay) - 1)];
    picture = reward.picture;
    dayText = reward.dayText;
    rewardText = reward.rewardText;
    return reward.gold;
}

bool SignGoldItem::initWithDay(int day) {
    if (!Node::init()) return false;
    if (!setTexture(std::string_view(kTileBackground))) return false;
    std::string pictureFile;
    std::string dayText;
    gold = getInfo(day, pictureFile, dayText, rewardText);
    const Size size = getContentSize();

    if (RefPtr<Label> dayLabel = Label::createWithSystemFont(dayText, kTextFont, kTextFontSize)) {
        dayLabel->setPosition(size.width / 2, size.height * 9 / 10 - 5);
        addChild(dayLabel);
    }
    if (RefPtr<Sprite> gift = Sprite::createWithFile(pictureFile)) {
        gift->setScale(0.8f);
        gift->setPosition(size.width / 2, size.height / 2);
        picture = gift.get();
        addChild(gift);
    }
    if (RefPtr<Label> rewardLabel = Label::createWithSystemFont(rewardText, kTextFont, kTextFontSize)) {
        rewardLabel->setColor(kYellow);
        // Under the gold picture's box, not across its lower edge.
        const float below = picture != nullptr ? picture->getBoundingBox().getMinY() - 2.0f : size.height / 5;
        rewardLabel->setAnchorPoint({0.5f, 1.0f});
        // With the anchor at the top, y is the label's upper edge; a label 24 high is placed at 26
        // or higher, which keeps its bottom at least 2 above the tile's edge.
        rewardLabel->setPosition(size.width / 2,
                                 std::max(below, rewardLabel->getContentSize().height + 2.0f));
        addChild(rewardLabel);
    }
    return true;
}

void SignGoldItem::showSign() {
    // Set before the picture check, so a tile without a gift picture still reports itself as
    // signed.
    signedMark = true;
    if (picture == nullptr) return;
    if (picture->setTexture(std::string_view(kSignedMark))) picture->setTextureRect(Rect(0, 0, 106, 80));
}
