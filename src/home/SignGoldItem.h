#pragma once

#include <string>

#include "engine/RefPtr.h"
#include "engine/Sprite.h"

// One reward tile of the daily sign-in: the day, a gold picture and the reward. Main thread.
class SignGoldItem : public Sprite {
public:
    // Days past the fifth pay as the fifth.
    static constexpr int kLastRewardDay = 5;

    // A tile for day 1..5 (other days are brought into that range); null when its background
    // picture cannot be loaded.
    static RefPtr<SignGoldItem> createWithDay(int day);
    bool initWithDay(int day);

    // Fills the picture file, day text and reward text of day and returns the reward's gold.
    static int getInfo(int day, std::string& picture, std::string& dayText, std::string& rewardText);

    // Marks the tile claimed: the gold picture becomes the "claimed" mark.
    void showSign();
    bool isSigned() const { return signedMark; }

    const std::string& getRewardText() const { return rewardText; }
    int getGold() const { return gold; }

protected:
    SignGoldItem() = default;

private:
    Sprite* picture = nullptr;
    std::string rewardText;
    int gold = 0;
    bool signedMark = false;
};
