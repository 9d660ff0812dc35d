#include "players/DDZExpertPlayer.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

DDZExpertPlayer::DDZExpertPlayer() = default;
DDZExpertPlayer::~DDZExpertPlayer() = default;

void DDZExpertPlayer::setLevel(PlayerLevel level) {
    nextLevel.store(level);
}

PlayerLevel DDZExpertPlayer::getLevel() const {
    return nextLevel.load();
}

void DDZExpertPlayer::getHandCards() {
    playingLevel = nextLevel.load();
    DDZAIPlayer::getHandCards();
}

void DDZExpertPlayer::shotCardOwn() {
    if (playingLevel != PlayerLevel::Expert) {
        DDZAIPlayer::shotCardOwn();
        return;
    }
    const Clock::time_point start = Clock::now();
    DDZAIPlayer::shotCardOwn();
    decisionMillis.push_back(millisSince(start));
}

bool DDZExpertPlayer::followCardOwn(ShotCards& last) {
    if (playingLevel != PlayerLevel::Expert) return DDZAIPlayer::followCardOwn(last);
    const Clock::time_point start = Clock::now();
    const bool played = DDZAIPlayer::followCardOwn(last);
    decisionMillis.push_back(millisSince(start));
    return played;
}

const std::vector<double>& DDZExpertPlayer::getDecisionMillis() const {
    return decisionMillis;
}

void DDZExpertPlayer::clearDecisionMillis() {
    decisionMillis.clear();
}
